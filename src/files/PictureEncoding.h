// The picture encoded in memory as PNG, Windows bitmap or binary portable pixmap: the whole file,
// the same bytes on every system.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/Bitmap.h"

// Indexed with the fewest bits per pixel that hold its colours (a mesh on white: one bit), or plain
// RGB beyond 256 colours; where the build has libspng.
std::vector<std::uint8_t> EncodePng(const TBitmap& Bitmap);
// 24 bits per pixel, rows bottom up.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& Bitmap);
// Binary portable pixmap: red, green, blue per pixel, top row first.
std::vector<std::uint8_t> EncodePpm(const TBitmap& Bitmap);

// The bitmap as a Windows device-independent bitmap: the information header and the rows, bottom
// row first, as a BMP file holds them after its own header and as Windows' clipboard takes them.
std::vector<std::uint8_t> EncodeDeviceIndependentBitmap(const TBitmap& Bitmap);

// Appends a row's pixels as red, green, blue, the order of a pixmap and of a PNG: the reverse of
// the bitmap's.
void AppendRgb(std::vector<std::uint8_t>& Out, const std::uint8_t* Row, std::int32_t Width);
