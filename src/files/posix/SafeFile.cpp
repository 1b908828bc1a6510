// files/SafeFile.h on POSIX systems: a new file beside the target, written, given its permissions
// and synced, then renamed over the target, and the folder synced. Where the system has them
// (Linux), the new file is made without a name (O_TMPFILE) and named only once it is complete, just
// before the rename, so that a process killed while writing leaves nothing behind; elsewhere it is
// a hidden file made with O_EXCL.
#include "files/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace {

std::string Reason(int Error) { return std::strerror(Error); }

// The folder part of a name: "." for a bare name, "/" for one at the root.
std::string FolderOf(const std::string& FileName)
{
    const auto slash = FileName.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : FileName.substr(0, slash);
}

bool WriteAll(int Descriptor, const std::uint8_t* Data, std::size_t Size)
{
    while (Size > 0) {
        const ssize_t n = write(Descriptor, Data, Size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) { // no progress and no reason: take it as a full device
            errno = ENOSPC;
            return false;
        }
        Data += n;
        Size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Tries names of our own beside the target until Make(name) makes one (true), fails for another
// reason than an existing name (false, errno set), or 100 names were taken. A name starts with a
// dot and is never that of an existing file.
template <class TMake>
bool MakeHiddenName(const std::string& Folder, std::string& Name, TMake Make)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    std::mt19937 pick(entropy() ^ static_cast<unsigned>(getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        Name = Folder + "/.orthoplot-";
        for (int i = 0; i < 10; ++i)
            Name += letters[pick() % (sizeof letters - 1)];
        if (Make(Name))
            return true;
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

// A new file of our own beside the target, open for writing; -1 with errno set when none can be
// made. It has no name yet when that may be and the system allows it (Name empty), and a hidden
// one otherwise.
int CreateTemporary(const std::string& Folder, mode_t Mode, bool MayBeNameless, std::string& Name)
{
    Name.clear();
#ifdef O_TMPFILE
    // A file system or kernel without nameless files refuses (EOPNOTSUPP, EISDIR, EINVAL); the
    // named file then tells the real reason when there is one.
    if (MayBeNameless) {
        const int nameless = open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, Mode);
        if (nameless >= 0)
            return nameless;
    }
#else
    (void)MayBeNameless;
#endif
    int descriptor = -1;
    MakeHiddenName(Folder, Name, [&](const std::string& name) {
        descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
        return descriptor >= 0;
    });
    return descriptor;
}

// Gives a nameless new file a hidden name beside the target, through the process's own view of
// its open files; false with errno set and Name empty when it cannot (no /proc mounted, say).
bool NameTemporary(int Descriptor, const std::string& Folder, std::string& Name)
{
    const std::string open = "/proc/self/fd/" + std::to_string(Descriptor);
    const bool named = MakeHiddenName(Folder, Name, [&](const std::string& name) {
        return linkat(AT_FDCWD, open.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
    if (!named)
        Name.clear();
    return named;
}

// Makes the folder's new entry durable. A file system that cannot sync a folder says so with
// EINVAL; there is nothing more to be done then.
bool SyncFolder(const std::string& Folder)
{
    const int descriptor = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
    const int error = errno;
    close(descriptor);
    errno = error;
    return synced;
}

// Writes the bytes to a new file beside the target and renames it over the target; the new file
// nameless until then when that may be.
std::optional<TWriteFailure> Replace(const std::string& FileName, std::span<const std::uint8_t> Bytes,
                                     bool MayBeNameless)
{
    const std::string folder = FolderOf(FileName);
    // A file that is replaced keeps its permissions; a new one gets 0666 less the umask, as a file
    // that any program creates.
    mode_t mode = 0666;
    struct stat status {};
    const bool replacing = lstat(FileName.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    if (replacing)
        mode = status.st_mode & 07777;

    std::string temporary;
    const int descriptor = CreateTemporary(folder, 0600, MayBeNameless, temporary);
    if (descriptor < 0)
        return TWriteFailure{Reason(errno)};
    bool written = WriteAll(descriptor, Bytes.data(), Bytes.size());
    if (written && replacing)
        written = fchmod(descriptor, mode) == 0;
    else if (written) {
        const mode_t mask = umask(0);
        umask(mask);
        written = fchmod(descriptor, mode & ~mask) == 0;
    }
    written = written && fsync(descriptor) == 0;
    // The name goes on before the file is closed: it is reached through the open descriptor. A
    // complete nameless file that the system would not name: a named one instead.
    if (written && temporary.empty() && !NameTemporary(descriptor, folder, temporary)) {
        close(descriptor);
        return Replace(FileName, Bytes, false);
    }
    int error = errno;
    if (close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && rename(temporary.c_str(), FileName.c_str()) != 0) {
        written = false;
        error = errno;
    }
    // Only a named new file is left to remove; a nameless one goes with its descriptor.
    if (!written) {
        if (!temporary.empty())
            unlink(temporary.c_str());
        return TWriteFailure{Reason(error)};
    }
    if (!SyncFolder(folder))
        return TWriteFailure{Reason(errno), true};
    return std::nullopt;
}

} // namespace

bool FileExists(const std::string& FileName)
{
    struct stat status {};
    return lstat(FileName.c_str(), &status) == 0;
}

std::optional<std::string> CannotWrite(const std::string& FileName)
{
    struct stat status {};
    if (lstat(FileName.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return Reason(EISDIR);
        if (!S_ISREG(status.st_mode))
            return std::string("not a regular file");
        if (access(FileName.c_str(), W_OK) != 0)
            return Reason(errno);
        return std::nullopt;
    }
    if (errno != ENOENT)
        return Reason(errno);
    const std::string folder = FolderOf(FileName);
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return Reason(errno);
    return std::nullopt;
}

std::optional<TWriteFailure> WriteFileSafely(const std::string& FileName, std::span<const std::uint8_t> Bytes)
{
    return Replace(FileName, Bytes, true);
}
