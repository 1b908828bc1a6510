// files/StandardOutput.h on POSIX systems: write(2) on descriptor 1, with SIGPIPE ignored while it
// writes, so that a closed pipe gives EPIPE instead of ending the process.
#include "files/StandardOutput.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

std::optional<std::string> WriteStandardOutput(std::span<const std::uint8_t> Bytes)
{
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous);
    const std::uint8_t* data = Bytes.data();
    std::size_t size = Bytes.size();
    int error = 0;
    while (size > 0) {
        const ssize_t n = write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) { // no progress and no reason: take it as a full device
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    sigaction(SIGPIPE, &previous, nullptr);
    if (error)
        return std::string(std::strerror(error));
    return std::nullopt;
}
