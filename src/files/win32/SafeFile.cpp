// The safe replacement of a file on Windows: a new file in the target's folder, marked for deletion
// while it is written (so that a process ended part-way leaves nothing behind: the system deletes
// it as it closes the process's handles), every byte flushed to the disk, unmarked, given the
// replaced file's attributes, then renamed over the target by MoveFileExW, writing through. Between
// the file's making and its mark, and from the unmarking until it is in place or removed, it would
// outlive the process: the interruptions that a program can answer wait then
// (files/HeldInterruptions.h). (ReplaceFileW would also carry over the replaced file's own
// permissions, but Wine's is no single rename: it leaves files of its own behind when two renders
// replace the same file, and takes no relative names.) Names are UTF-8 as the entry hands them over
// (files/WideNames.h), reasons the system's own words.
#include "files/SafeFile.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <random>
#include <string_view>

#include "files/HeldInterruptions.h"
#include "files/WideNames.h"

namespace {

// Refusals of the program's own, worded as on other systems.
const std::string IsAFolder = "Is a directory";
const std::string NotARegularFile = "not a regular file";

// The folder part of a name: up to its last '\', '/' or drive colon ("." for a bare name).
std::wstring FolderOf(const std::wstring& Name)
{
    const auto separator = Name.find_last_of(L"\\/:");
    if (separator == std::wstring::npos)
        return L".";
    if (Name[separator] == L':')
        return Name.substr(0, separator + 1) + L".";
    return separator == 0 || (separator == 2 && Name[1] == L':') ? Name.substr(0, separator + 1)
                                                                 : Name.substr(0, separator);
}

std::wstring Joined(const std::wstring& Folder, const std::wstring& Name)
{
    if (!Folder.empty() && (Folder.back() == L'\\' || Folder.back() == L'/'))
        return Folder + Name;
    return Folder + L"\\" + Name;
}

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    bool Close()
    {
        const bool closed = !valid() || CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        return closed;
    }
    // Takes h in place of the handle held, keeping the error that made h invalid for GetLastError.
    void Reset(HANDLE h)
    {
        const DWORD error = GetLastError();
        Close();
        h_ = h;
        SetLastError(error);
    }

private:
    HANDLE h_;
};

// Another program may hold the target open for a moment (an indexer, a virus scanner, another
// render replacing the same file): the check and the replacement are tried again for up to a
// second then, 50 times 20 ms. A file that is being replaced may also refuse access for that moment.
bool Held(DWORD Error) { return Error == ERROR_SHARING_VIOLATION || Error == ERROR_LOCK_VIOLATION; }
bool Busy(DWORD Error) { return Held(Error) || Error == ERROR_ACCESS_DENIED; }

// Runs Try (true when it succeeded, GetLastError telling why not) until it succeeds, fails for a
// reason that Again does not take for a passing one, or has been tried 50 times, 20 ms apart.
// Whether it succeeded; GetLastError then tells Try's last reason.
template <class TTry>
bool TriedWhile(bool (*Again)(DWORD), TTry Try)
{
    for (int attempt = 0;; ++attempt) {
        if (attempt > 0)
            Sleep(20);
        if (Try())
            return true;
        if (attempt + 1 == 50 || !Again(GetLastError()))
            return false;
    }
}

// What stands at the name: why a picture cannot take its place, or nothing for a regular file
// that may be written. Opening it for writing, and closing it at once, changes nothing in it.
std::optional<std::string> RefusedExisting(const std::wstring& Name, DWORD Attributes)
{
    if (Attributes & FILE_ATTRIBUTE_DIRECTORY)
        return IsAFolder;
    if (Attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return NotARegularFile;
    // Windows refuses to write a read-only file; Wine, run by root, would not.
    if (Attributes & FILE_ATTRIBUTE_READONLY)
        return SystemReason(ERROR_ACCESS_DENIED);
    const auto open = [&] {
        return CreateFileW(Name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    };
    Handle file(INVALID_HANDLE_VALUE);
    TriedWhile(Held, [&] {
        file.Reset(open());
        return file.valid();
    });
    if (!file.valid() && GetLastError() == ERROR_FILE_NOT_FOUND)
        return std::nullopt; // replaced by another program just now: a new file takes its place
    if (!file.valid())
        return SystemReason(GetLastError());
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return NotARegularFile;
    return std::nullopt;
}

// The name as a full path; as it is where Windows cannot make one of it.
std::wstring FullPath(const std::wstring& Name)
{
    const DWORD length = GetFullPathNameW(Name.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return Name;
    std::vector<wchar_t> full(length + 1, L'\0');
    const DWORD written = GetFullPathNameW(Name.c_str(), length + 1, full.data(), nullptr);
    return written == 0 || written > length ? Name : std::wstring(full.data(), written);
}

// A device has a name of its own in every folder ("nul.png" where such names reach a device): it is
// no file, whether or not Windows reports attributes for it. Its full name is the device's alone
// ("\\.\nul"); a file's name through the devices goes on with its path ("\\.\C:\w\mesh.png").
bool NamesADevice(const std::wstring& Name)
{
    const std::wstring full = FullPath(Name);
    const std::wstring_view devices = L"\\\\.\\";
    return std::wstring_view(full).substr(0, devices.size()) == devices &&
        full.find_first_of(L"\\/", devices.size()) == std::wstring::npos;
}

// Marks the open file to be deleted when its last handle closes, or takes the mark away.
bool MarkForDeletion(HANDLE File, bool Delete)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = Delete ? TRUE : FALSE;
    return SetFileInformationByHandle(File, FileDispositionInfo, &disposition, sizeof disposition);
}

// A new file of our own in the folder, open for writing and for marking it for deletion, its name
// never that of an existing file.
HANDLE CreateTemporary(const std::wstring& Folder, std::wstring& Name)
{
    static const wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::mt19937 pick(entropy() ^ static_cast<unsigned>(GetCurrentProcessId()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring file = L".orthoplot-";
        for (int i = 0; i < 10; ++i)
            file += letters[pick() % (sizeof letters / sizeof letters[0] - 1)];
        Name = Joined(Folder, file);
        const HANDLE handle = CreateFileW(Name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return handle;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE File, const std::uint8_t* Data, std::size_t Size)
{
    while (Size > 0) {
        const DWORD chunk = Size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(Size);
        DWORD written = 0;
        if (!WriteFile(File, Data, chunk, &written, nullptr))
            return false;
        if (written == 0) { // no progress and no reason: take it as a full disk
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        Data += written;
        Size -= written;
    }
    return true;
}

// The attributes that a file may be given.
constexpr DWORD SettableAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM |
    FILE_ATTRIBUTE_TEMPORARY;

// Puts the flushed new file in the target's place, with the attributes of the file it replaces
// (a new file's as it is made), in one rename.
bool PutInPlace(const std::wstring& Temporary, const std::wstring& Name)
{
    return TriedWhile(Busy, [&] {
        const DWORD replaced = GetFileAttributesW(Name.c_str());
        const DWORD kept = replaced == INVALID_FILE_ATTRIBUTES ? 0 : replaced & SettableAttributes;
        SetFileAttributesW(Temporary.c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL);
        return MoveFileExW(Temporary.c_str(), Name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
}

} // namespace

bool FileExists(const std::string& FileName)
{
    return GetFileAttributesW(WideName(FileName).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> CannotWrite(const std::string& FileName)
{
    const std::wstring name = WideName(FileName);
    if (NamesADevice(name))
        return NotARegularFile;
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return RefusedExisting(name, attributes);
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND)
        return SystemReason(error);
    const std::wstring folder = FolderOf(name);
    const DWORD folderAttributes = GetFileAttributesW(folder.c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES)
        return SystemReason(GetLastError());
    if (!(folderAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return SystemReason(ERROR_DIRECTORY);
    return std::nullopt;
}

// MoveFileExW's write-through makes the new name durable with the rename itself: there is no
// folder to sync apart, so a failure is always one that leaves the target as it was.
std::optional<TWriteFailure> WriteFileSafely(const std::string& FileName, std::span<const std::uint8_t> Bytes)
{
    const std::wstring name = FullPath(WideName(FileName));
    std::wstring temporary;
    std::optional<THeldInterruptions> held(std::in_place);
    Handle file(CreateTemporary(FolderOf(name), temporary));
    if (!file.valid())
        return TWriteFailure{SystemReason(GetLastError())};
    const bool marked = MarkForDeletion(file.get(), true);
    // Marked, the file goes with the process while it is written; unmarked, it is held throughout.
    if (marked)
        held.reset();
    bool written = WriteAll(file.get(), Bytes.data(), Bytes.size()) && FlushFileBuffers(file.get());
    if (!held)
        held.emplace();
    // Complete: the file is kept from now on.
    written = written && (!marked || MarkForDeletion(file.get(), false));
    DWORD error = GetLastError();
    if (!file.Close() && written) {
        written = false;
        error = GetLastError();
    }
    if (written) {
        if (!PutInPlace(temporary, name)) {
            written = false;
            error = GetLastError();
        }
    }
    if (!written) {
        DeleteFileW(temporary.c_str());
        return TWriteFailure{SystemReason(error)};
    }
    return std::nullopt;
}
