// files/StandardOutput.h on Windows: WriteFile on the standard output handle, whatever it is (a
// pipe, a file the shell opened); a console is a terminal.
#include "files/StandardOutput.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "files/WideNames.h"

bool StandardOutputIsTerminal()
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return output != INVALID_HANDLE_VALUE && output && GetFileType(output) == FILE_TYPE_CHAR &&
        GetConsoleMode(output, &mode);
}

std::optional<std::string> WriteStandardOutput(std::span<const std::uint8_t> Bytes)
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == INVALID_HANDLE_VALUE || !output)
        return SystemReason(output ? GetLastError() : ERROR_INVALID_HANDLE);
    const std::uint8_t* data = Bytes.data();
    std::size_t size = Bytes.size();
    while (size > 0) {
        const DWORD chunk = size > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(output, data, chunk, &written, nullptr))
            return SystemReason(GetLastError());
        if (written == 0) // no progress and no reason: take it as a full device
            return SystemReason(ERROR_DISK_FULL);
        data += written;
        size -= written;
    }
    return std::nullopt;
}
