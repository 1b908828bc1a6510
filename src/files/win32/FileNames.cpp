// files/FileNames.h on Windows: a name's parts from its full path (GetFullPathNameW, which reads a
// name as the system will), an identity from the volume's serial number and the file's ID, and
// names compared in upper case, as the file systems compare them.
#include "files/FileNames.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstring>

#include "files/WideNames.h"

namespace {

// The name as a full path; the name as it is where Windows makes none of it.
std::wstring FullPathOf(const std::wstring& Name)
{
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(Name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return Name;
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length + 1);
    }
}

} // namespace

std::size_t LastPartStart(std::string_view Name)
{
    const auto separator = Name.find_last_of("\\/:");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

TNameParts NamePartsOf(const std::string& Name)
{
    const std::string full = NarrowName(FullPathOf(WideName(Name)));
    const auto separator = full.find_last_of("\\/");
    if (separator == std::string::npos) // a name Windows makes no full path of
        return {".", full};
    const std::size_t start = separator + 1;
    // The folder at a drive's root keeps its separator ("C:\").
    const bool root = separator == 0 || full.find_last_of("\\/", separator - 1) == std::string::npos ||
        (separator == 2 && full[1] == ':');
    return {full.substr(0, root ? start : start - 1), full.substr(start)};
}

std::optional<std::string> FileIdentity(const std::string& Name)
{
    // Backup semantics open a folder too; no access is asked for beyond the attributes.
    const HANDLE file = CreateFileW(WideName(Name).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    const DWORD parts[] = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
    std::string identity(sizeof parts, '\0');
    std::memcpy(identity.data(), parts, sizeof parts);
    return identity;
}

std::string FoldedName(std::string_view Last)
{
    const std::wstring wide = WideName(std::string(Last));
    if (wide.empty())
        return {};
    std::wstring upper(wide.size(), L'\0');
    const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.c_str(),
                                     static_cast<int>(wide.size()), upper.data(), static_cast<int>(upper.size()),
                                     nullptr, nullptr, 0);
    if (length <= 0)
        return std::string(Last);
    upper.resize(static_cast<std::size_t>(length));
    return NarrowName(upper);
}
