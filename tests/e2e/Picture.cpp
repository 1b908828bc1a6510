/*
 * Reads binary PPM and PNG files into a Picture and writes PPM back. ReadPpm loads the whole file,
 * lets HeaderReader walk the text header with one shared position, and takes the rest as raw RGB
 * bytes. The reader's calls must follow the header's order: magic, width, height, maxval, start of
 * the pixels. A failed read is thrown as Failure, while a failed write comes back as false.
 */
#include "Picture.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "PngPixels.h"
#include "Processes.h"

namespace {

// The header of a PPM: "P6", width, height and maxval as decimal numbers separated by white
// space, comments from '#' to the end of a line, then exactly one white-space character.
class HeaderReader {
public:
    HeaderReader(const std::string& data, const std::string& path) : FData(data), FPath(path) {}

    int Number(const char* what)
    {
        SkipSpaceAndComments();
        long value = 0;
        const std::size_t start = FPos;
        // Stopping once the value reaches 1000000 keeps it below 10000000, so it fits an int
        // however many digits the file holds.
        while (FPos < FData.size() && std::isdigit(static_cast<unsigned char>(FData[FPos])) && value < 1000000)
            value = value * 10 + (FData[FPos++] - '0');
        // Compares positions, not the value, so a written 0 still counts as a number.
        if (FPos == start)
            throw Failure(FPath + ": not a binary PPM (no " + what + " in the header)");
        return static_cast<int>(value);
    }

    void Magic()
    {
        if (FData.compare(0, 2, "P6") != 0)
            throw Failure(FPath + ": not a binary PPM (it does not begin with \"P6\")");
        FPos = 2;
    }

    // The single white-space character after maxval; the pixels begin after it.
    std::size_t PixelsStart()
    {
        if (FPos >= FData.size() || !std::isspace(static_cast<unsigned char>(FData[FPos])))
            throw Failure(FPath + ": not a binary PPM (no white space after maxval)");
        // Skips just one character: a first pixel byte of 10 or 32 would look like white space
        // too.
        return FPos + 1;
    }

private:
    void SkipSpaceAndComments()
    {
        while (FPos < FData.size()) {
            if (std::isspace(static_cast<unsigned char>(FData[FPos])))
                ++FPos;
            else if (FData[FPos] == '#')
                while (FPos < FData.size() && FData[FPos] != '\n')
                    ++FPos;
            else
                break;
        }
    }

    // Held by reference, so both strings must outlive the reader.
    const std::string& FData;
    const std::string& FPath;
    std::size_t FPos = 0;
};

} // namespace

Picture ReadPpm(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Failure("cannot open " + path);
    const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    HeaderReader header(data, path);
    header.Magic();
    const int width = header.Number("width");
    const int height = header.Number("height");
    const int maxval = header.Number("maxval");
    if (maxval != 255)
        throw Failure(path + ": maxval is " + std::to_string(maxval) + ", expected 255");
    const std::size_t start = header.PixelsStart();
    // The cast comes first so that the product is computed in size_t; 750 x 500 needs 1125000
    // bytes.
    const std::size_t needed = static_cast<std::size_t>(width) * height * 3;
    // PixelsStart found a character just before start, so the subtraction cannot wrap. Surplus
    // bytes are refused as well as missing ones.
    if (data.size() - start != needed)
        throw Failure(path + ": " + std::to_string(data.size() - start) + " bytes of pixels, expected " +
                      std::to_string(needed) + " for " + std::to_string(width) + " x " + std::to_string(height));

    Picture picture(width, height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = {static_cast<std::uint8_t>(data[start + 3 * i]),
                             static_cast<std::uint8_t>(data[start + 3 * i + 1]),
                             static_cast<std::uint8_t>(data[start + 3 * i + 2])};
    return picture;
}

bool WritePpm(const std::string& path, const Picture& picture)
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    for (const Rgb& pixel : picture.pixels)
        file.put(static_cast<char>(pixel.r)).put(static_cast<char>(pixel.g)).put(static_cast<char>(pixel.b));
    // Flushing brings out errors still hidden by the buffer; a failed open leaves the stream
    // failed and gives false too.
    return static_cast<bool>(file.flush());
}

std::string Describe(Rgb colour)
{
    return "(" + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b) + ")";
}

Picture ReadPng(const std::string& path)
{
    // The memcpy below needs pixels without padding.
    static_assert(sizeof(Rgb) == 3, "a picture's pixels are RGB bytes");
    const PngPixels png = ReadPngPixels(path);
    if (!png.Error.empty())
        throw Failure(png.Error);
    Picture picture(static_cast<int>(png.Width), static_cast<int>(png.Height));
    std::memcpy(picture.pixels.data(), png.Rgb.data(), png.Rgb.size());
    return picture;
}
