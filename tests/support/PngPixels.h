// The pixels of a PNG file as RGB bytes, row by row, top row first: how the tests read pictures.
#pragma once

#include <spng.h>

#include <cstdio>
#include <string>

struct PngPixels {
    unsigned Width = 0, Height = 0;
    std::string Rgb;
    std::string Error; // empty when the file was read
};

inline PngPixels ReadPngPixels(const std::string& path)
{
    PngPixels png;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        png.Error = "cannot open " + path;
        return png;
    }
    spng_ctx* context = spng_ctx_new(0);
    spng_set_png_file(context, file);
    spng_ihdr header{};
    std::size_t size = 0;
    int error = spng_get_ihdr(context, &header);
    if (!error)
        error = spng_decoded_image_size(context, SPNG_FMT_RGB8, &size);
    if (!error) {
        png.Rgb.resize(size);
        error = spng_decode_image(context, png.Rgb.data(), size, SPNG_FMT_RGB8, 0);
    }
    spng_ctx_free(context);
    std::fclose(file);
    png.Width = header.width;
    png.Height = header.height;
    if (error)
        png.Error = path + ": " + spng_strerror(error);
    return png;
}
