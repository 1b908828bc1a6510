// A file replaced so that a failure never costs the user a file: the bytes go to a new file beside
// it, which takes its name only once every byte is on disk. One implementation per system, in a
// folder of its own (files/posix), chosen when the layer is built. A name is the bytes given
// (UTF-8 on Windows), used without any other conversion.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Whether anything exists at the name (a file, a folder, a link, even a broken one).
bool FileExists(const std::string& FileName);

// Why the file cannot be written (the system's reason, in its own words), or nothing when it can:
// an existing regular file that may be written, or a missing one in a folder that may be written.
// Anything else at that name (a folder, a device, a link...) is refused. Touches nothing.
std::optional<std::string> CannotWrite(const std::string& FileName);

// Why WriteFileSafely failed, and how far it got.
struct TWriteFailure {
    std::string Reason;
    // The new file is in place under the name, but the system could not make the folder's new
    // entry durable: a system crash may still bring back the old file, or none.
    bool InPlace = false;
};

// Writes the bytes to a new file beside FileName and renames it over FileName once every byte is
// on disk; where the system has nameless files (Linux), a file of a new name takes it in one step
// instead. A file that is replaced keeps its permissions; a new one gets the usual ones for the
// user. On a failure before the rename the new file is removed and FileName is left as it was. A
// program asked to end while it writes (files/HeldInterruptions.h) leaves nothing else behind.
std::optional<TWriteFailure> WriteFileSafely(const std::string& FileName, std::span<const std::uint8_t> Bytes);
