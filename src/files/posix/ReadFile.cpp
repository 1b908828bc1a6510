// files/ReadFile.h on POSIX systems: read(2) to the end, on a descriptor of the file or on 0.
#include "files/ReadFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Returns nothing on success and the reason on failure; after a failure, bytes still holds what
// was read before it.
std::optional<std::string> ReadAll(int descriptor, std::string& bytes)
{
    bytes.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(descriptor, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::string(std::strerror(errno));
        if (n == 0)
            return std::nullopt;
        // Checked before appending, so bytes never grows past the limit; input of exactly
        // MaxReadBytes is accepted.
        if (bytes.size() + static_cast<std::size_t>(n) > MaxReadBytes)
            return std::string("larger than 16 MB");
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& FileName, std::string& Bytes)
{
    const int descriptor = open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::string(std::strerror(errno));
    // The reason is already a string here, so close cannot disturb it through errno.
    auto failure = ReadAll(descriptor, Bytes);
    close(descriptor);
    return failure;
}

// Descriptor 0 stays open afterwards.
std::optional<std::string> ReadStandardInput(std::string& Bytes) { return ReadAll(STDIN_FILENO, Bytes); }
