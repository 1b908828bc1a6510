// The pixels of a PNG file as RGB bytes, row by row, top row first: how the tests read pictures;
// with the file's colour type, bit depth and palette (RGB from the highest byte down).
#pragma once

#include <spng.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct PngPixels {
    unsigned Width = 0, Height = 0;
    std::string Rgb;
    std::string Error; // empty when the file was read
    int ColourType = -1, BitDepth = 0;
    std::vector<std::uint32_t> Palette;
};

// Decodes what the context was given to read; Where names it in an error.
inline PngPixels DecodePngContext(spng_ctx* context, const std::string& where)
{
    PngPixels png;
    spng_ihdr header{};
    std::size_t size = 0;
    int error = spng_get_ihdr(context, &header);
    spng_plte palette{};
    if (!error && header.color_type == SPNG_COLOR_TYPE_INDEXED && spng_get_plte(context, &palette) == 0)
        for (std::uint32_t i = 0; i < palette.n_entries; ++i)
            png.Palette.push_back(std::uint32_t(palette.entries[i].red) << 16 | palette.entries[i].green << 8 |
                                  palette.entries[i].blue);
    if (!error)
        error = spng_decoded_image_size(context, SPNG_FMT_RGB8, &size);
    if (!error) {
        png.Rgb.resize(size);
        error = spng_decode_image(context, png.Rgb.data(), size, SPNG_FMT_RGB8, 0);
    }
    png.Width = header.width;
    png.Height = header.height;
    png.ColourType = header.color_type;
    png.BitDepth = header.bit_depth;
    if (error)
        png.Error = where + ": " + spng_strerror(error);
    return png;
}

inline PngPixels ReadPngPixels(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        PngPixels png;
        png.Error = "cannot open " + path;
        return png;
    }
    spng_ctx* context = spng_ctx_new(0);
    spng_set_png_file(context, file);
    PngPixels png = DecodePngContext(context, path);
    spng_ctx_free(context);
    std::fclose(file);
    return png;
}

inline PngPixels DecodePngPixels(const std::vector<std::uint8_t>& bytes)
{
    spng_ctx* context = spng_ctx_new(0);
    spng_set_png_buffer(context, bytes.data(), bytes.size());
    PngPixels png = DecodePngContext(context, "a PNG in memory");
    spng_ctx_free(context);
    return png;
}
