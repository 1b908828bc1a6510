// The picture as PNG through libspng, where the build has it (not on the page, whose browser
// makes its own PNG of the canvas).
#include <spng.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "files/EightPixels.h"
#include "files/PictureEncoding.h"

namespace {

// The picture as PNG pixel rows.
struct PngRows {
    spng_ihdr Header{};
    spng_plte Palette{};
    std::vector<std::uint8_t> Bytes;
};

// A pixel's colour as one number: blue, green, red from the lowest byte up.
std::uint32_t ColourKey(const std::uint8_t* Pixel) { return Pixel[0] | Pixel[1] << 8 | std::uint32_t(Pixel[2]) << 16; }

// The palette entry of a colour, added when new; -1 when the palette is full.
int PaletteIndex(spng_plte& Palette, std::uint32_t Key)
{
    const std::uint8_t blue = Key & 0xFF, green = Key >> 8 & 0xFF, red = Key >> 16 & 0xFF;
    for (std::uint32_t i = 0; i < Palette.n_entries; ++i) {
        const spng_plte_entry& e = Palette.entries[i];
        if (e.blue == blue && e.green == green && e.red == red)
            return static_cast<int>(i);
    }
    if (Palette.n_entries == 256)
        return -1;
    Palette.entries[Palette.n_entries] = {red, green, blue, 255};
    return static_cast<int>(Palette.n_entries++);
}

// A row's byte of eight pixels of one bit each, the first pixel the highest bit, for each set
// of them as TEightPixels tells them (bit i: pixel i).
constexpr auto RowByte = [] {
    std::array<std::uint8_t, 256> bytes{};
    for (unsigned pixels = 0; pixels < 256; ++pixels)
        for (unsigned i = 0; i < 8; ++i)
            if (pixels >> i & 1)
                bytes[pixels] |= static_cast<std::uint8_t>(0x80 >> i);
    return bytes;
}();

// The first pixel of the picture in another colour than the first pixel's, that colour's key;
// the first pixel's own key when there is none.
std::uint32_t SecondColour(const TBitmap& Bitmap, const TEightPixels& Background, std::uint32_t First)
{
    const std::int32_t width = Bitmap.Width();
    for (std::int32_t r = 0; r < Bitmap.Height(); ++r) {
        const std::uint8_t* row = Bitmap.ScanLine(r);
        std::int32_t c = 0;
        while (c + 8 <= width && Background.Matches(row + 3 * c))
            c += 8;
        for (; c < width; ++c)
            if (ColourKey(row + 3 * c) != First)
                return ColourKey(row + 3 * c);
    }
    return First;
}

// The rows of a picture of at most two colours, one bit a pixel: the first pixel's colour is
// index 0, the first other one index 1. Most of such a picture is its first colour, passed over
// eight pixels (one byte of the row) at a time; the other bytes are worked out without a branch
// on their pixels. False, and nothing kept, for a picture of more colours.
bool TwoColourRows(const TBitmap& Bitmap, PngRows& Png)
{
    const std::int32_t width = Bitmap.Width(), height = Bitmap.Height();
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    const std::uint32_t first = ColourKey(Bitmap.ScanLine(0));
    const TEightPixels background(first);
    const std::uint32_t second = SecondColour(Bitmap, background, first);
    const TEightPixels foreground(second);
    Png.Bytes.assign(rowBytes * static_cast<std::size_t>(height), 0);
    bool other = false; // a pixel of neither colour
    for (std::int32_t r = 0; r < height; ++r) {
        const std::uint8_t* row = Bitmap.ScanLine(r);
        std::uint8_t* out = &Png.Bytes[rowBytes * static_cast<std::size_t>(r)];
        for (std::int32_t c = 0; c < width; c += 8) {
            if (c + 8 <= width) {
                if (background.Matches(row + 3 * c))
                    continue;
                const unsigned pixels = background.Differing(row + 3 * c);
                other |= (pixels & foreground.Differing(row + 3 * c)) != 0;
                out[c / 8] = RowByte[pixels];
                continue;
            }
            const std::int32_t count = std::min(width - c, 8);
            unsigned bits = 0;
            for (std::int32_t i = 0; i < count; ++i) {
                const std::uint32_t key = ColourKey(row + 3 * (c + i));
                bits |= unsigned(key != first) << (7 - i);
                other |= key != first && key != second;
            }
            out[c / 8] = static_cast<std::uint8_t>(bits);
        }
    }
    if (other) {
        Png.Bytes.clear();
        return false;
    }
    Png.Palette.n_entries = 0;
    PaletteIndex(Png.Palette, first);
    if (second != first)
        PaletteIndex(Png.Palette, second);
    Png.Header.color_type = SPNG_COLOR_TYPE_INDEXED;
    Png.Header.bit_depth = 1;
    return true;
}

// The rows of any other picture: each pixel its palette index in the order the colours appear,
// in the fewest bits that hold them all, packed from the most significant bit; plain RGB beyond
// 256 colours.
void ManyColourRows(const TBitmap& Bitmap, PngRows& Png)
{
    const std::int32_t width = Bitmap.Width(), height = Bitmap.Height();
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The last colour met, with its entry: a picture of a few colours has long runs of one.
    std::uint32_t lastKey = 0;
    int last = -1;
    for (std::int32_t r = 0; r < height; ++r) {
        const std::uint8_t* row = Bitmap.ScanLine(r);
        for (std::int32_t c = 0; c < width; ++c) {
            const std::uint32_t key = ColourKey(row + 3 * c);
            if (key != lastKey || last < 0) {
                lastKey = key;
                last = PaletteIndex(Png.Palette, key);
            }
            if (last < 0) {
                Png.Header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
                Png.Bytes.clear();
                Png.Bytes.reserve(3 * indices.size());
                for (std::int32_t rgb = 0; rgb < height; ++rgb)
                    AppendRgb(Png.Bytes, Bitmap.ScanLine(rgb), width);
                return;
            }
            indices[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(last);
        }
    }
    const std::uint32_t colours = Png.Palette.n_entries;
    const int depth = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    Png.Header.color_type = SPNG_COLOR_TYPE_INDEXED;
    Png.Header.bit_depth = static_cast<std::uint8_t>(depth);
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * depth + 7) / 8;
    Png.Bytes.assign(rowBytes * static_cast<std::size_t>(height), 0);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::size_t r = i / static_cast<std::size_t>(width), c = i % static_cast<std::size_t>(width);
        const std::size_t bit = c * static_cast<std::size_t>(depth);
        Png.Bytes[rowBytes * r + bit / 8] |= static_cast<std::uint8_t>(indices[i] << (8 - depth - bit % 8));
    }
}

PngRows MakePngRows(const TBitmap& Bitmap)
{
    PngRows png;
    png.Header.width = static_cast<std::uint32_t>(Bitmap.Width());
    png.Header.height = static_cast<std::uint32_t>(Bitmap.Height());
    png.Header.bit_depth = 8;
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0 || !TwoColourRows(Bitmap, png))
        ManyColourRows(Bitmap, png);
    return png;
}

} // namespace

std::vector<std::uint8_t> EncodePng(const TBitmap& Bitmap)
{
    PngRows rows = MakePngRows(Bitmap);
    spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!context)
        throw std::bad_alloc();
    // The fastest settings that still give a small file: the rows are few colours and long runs.
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(context, SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(context, SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING);
    int error = spng_set_ihdr(context, &rows.Header);
    if (!error && rows.Header.color_type == SPNG_COLOR_TYPE_INDEXED)
        error = spng_set_plte(context, &rows.Palette);
    if (!error)
        error = spng_encode_image(context, rows.Bytes.data(), rows.Bytes.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    void* buffer = error ? nullptr : spng_get_png_buffer(context, &size, &error);
    spng_ctx_free(context);
    if (!buffer)
        throw std::runtime_error(std::string("cannot encode PNG: ") + spng_strerror(error));
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::vector<std::uint8_t> out(bytes, bytes + size);
    std::free(buffer);
    return out;
}
