// A whole file read into memory, or all of standard input, by the calls of the system the program
// is built for (files/posix, files/win32): for the lists of views that orthoplot-render reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The most bytes read: a list of views is a few lines a view.
inline constexpr std::size_t MaxReadBytes = 16u << 20;

// Reads the file's bytes into Bytes; the system's reason when that fails (or "larger than 16 MB").
std::optional<std::string> ReadWholeFile(const std::string& FileName, std::string& Bytes);

// Reads standard input to its end into Bytes; the reason when that fails.
std::optional<std::string> ReadStandardInput(std::string& Bytes);
