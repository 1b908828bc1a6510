// The picture files of orthoplot-render: the bitmap encoded in memory as PNG, Windows bitmap or
// binary portable pixmap, and written so that a failure never costs the user a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Graphics.h"

enum class TPictureFileFormat { Png, Bmp, Ppm };

// The format that a file name's extension asks for (.png, .bmp, .ppm, in any case).
std::optional<TPictureFileFormat> FormatOfName(const std::string& FileName);

// The whole file for the bitmap's columns and rows.
std::vector<std::uint8_t> EncodePicture(const TBitmap& Bitmap, TPictureFileFormat Format);

// Why the file cannot be written (the system's reason, as strerror gives it), or nothing when it
// can: an existing regular file that may be written, or a missing one in a folder that may be
// written. Anything else at that name (a folder, a device, a link...) is refused. Touches nothing.
std::optional<std::string> CannotWrite(const std::string& FileName);

// Writes the bytes to a new file beside FileName and renames it over FileName once every byte is
// on disk. On failure the new file is removed and FileName is left as it was; the result is the
// reason. The name is used as the bytes given, without any conversion.
std::optional<std::string> WriteFileSafely(const std::string& FileName, const std::vector<std::uint8_t>& Bytes);
