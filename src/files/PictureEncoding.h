// The picture encoded in memory as PNG, Windows bitmap or binary portable pixmap: the whole file,
// the same bytes on every system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "raster/Bitmap.h"

enum class TPictureFileFormat { Png, Bmp, Ppm };

// The format that a file name's extension asks for (.png, .bmp, .ppm, in any case).
std::optional<TPictureFileFormat> FormatOfName(const std::string& FileName);
// The format that its short name asks for (png, bmp, ppm, in any case): the extension without the
// dot.
std::optional<TPictureFileFormat> FormatNamed(const std::string& Name);

// The bitmap as a Windows device-independent bitmap: the information header and the rows, bottom
// row first, as a BMP file holds them after its own header and as Windows' clipboard takes them.
std::vector<std::uint8_t> EncodeDeviceIndependentBitmap(const TBitmap& Bitmap);

// The whole file for the bitmap's columns and rows.
std::vector<std::uint8_t> EncodePicture(const TBitmap& Bitmap, TPictureFileFormat Format);
