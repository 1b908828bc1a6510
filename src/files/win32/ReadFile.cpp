// files/ReadFile.h on Windows: ReadFile to the end, on the file opened by its UTF-16 name or on
// the standard input handle (a pipe's writer that went away ends it).
#include "files/ReadFile.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "files/WideNames.h"

namespace {

// An empty result means success. On failure the text is the reason, and bytes keeps the chunks
// that arrived before it.
std::optional<std::string> ReadAll(HANDLE handle, std::string& bytes)
{
    bytes.clear();
    char chunk[65536];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(handle, chunk, sizeof chunk, &read, nullptr)) {
            const DWORD error = GetLastError();
            // For a pipe, the end of input arrives as a failed call, not as a read of zero bytes,
            // so it must count as success.
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
                return std::nullopt;
            return SystemReason(error);
        }
        if (read == 0)
            return std::nullopt;
        if (bytes.size() + read > MaxReadBytes)
            return std::string("larger than 16 MB");
        bytes.append(chunk, read);
    }
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& FileName, std::string& Bytes)
{
    // A file that another program has open for writing can still be read, if that program shares
    // reading. Deleting or renaming it is refused while this handle is open.
    const HANDLE file = CreateFileW(WideName(FileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SystemReason(GetLastError());
    auto failure = ReadAll(file, Bytes);
    CloseHandle(file);
    return failure;
}

std::optional<std::string> ReadStandardInput(std::string& Bytes)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // A null handle means the process has no standard input; GetStdHandle sets no error code then,
    // so one is supplied.
    if (input == INVALID_HANDLE_VALUE || !input)
        return SystemReason(input ? GetLastError() : ERROR_INVALID_HANDLE);
    return ReadAll(input, Bytes);
}
