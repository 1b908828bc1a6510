// files/SafeFile.h on POSIX systems. Where the system has them (Linux), the new file is made
// without a name (O_TMPFILE), then written, given its permissions and synced, so that a process
// killed while writing leaves nothing behind. A new file then takes the target's name in one step.
// A replacement first gets a hidden name beside the target and is then renamed over it.
// Elsewhere the new file is a hidden file made with O_EXCL. The folder is synced after. From the
// hidden name to the rename, the interruptions that a program can answer wait
// (files/HeldInterruptions.h).
#include "files/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "files/HeldInterruptions.h"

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

// Fills the new file: every byte, then its permissions (those of the file it replaces, or 0666
// less the umask for a new one, as for a file that any program creates), then a sync to the disk.
// False with errno set when any of it fails.
bool Fill(int Descriptor, std::span<const std::uint8_t> Bytes, std::optional<mode_t> ReplacedMode)
{
    if (!WriteAll(Descriptor, Bytes.data(), Bytes.size()))
        return false;
    mode_t mode = 0;
    if (ReplacedMode) {
        mode = *ReplacedMode;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    return fchmod(Descriptor, mode) == 0 && fsync(Descriptor) == 0;
}

// Gives an open nameless file the name, through the process's own view of its open files. It
// fails when something already has that name (EEXIST), or when /proc is not mounted.
bool LinkAs(int Descriptor, const std::string& Name)
{
    const std::string open = "/proc/self/fd/" + std::to_string(Descriptor);
    return linkat(AT_FDCWD, open.c_str(), AT_FDCWD, Name.c_str(), AT_SYMLINK_FOLLOW) == 0;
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

// The last step of a replacement, with interruptions held back. The new file is still open as
// Descriptor and named Temporary beside the target; it is complete when Written (errno says why
// not). It is closed, then renamed over the target, or removed if anything failed. The name goes
// on before the file is closed, because a nameless file is reached only through its descriptor.
std::optional<TWriteFailure> PutInPlace(int Descriptor, bool Written, const std::string& Temporary,
                                        const std::string& FileName)
{
    int error = errno;
    if (close(Descriptor) != 0 && Written) {
        Written = false;
        error = errno;
    }
    if (Written && rename(Temporary.c_str(), FileName.c_str()) != 0) {
        Written = false;
        error = errno;
    }
    if (Written)
        return std::nullopt;
    unlink(Temporary.c_str());
    return TWriteFailure{Reason(error)};
}

// A new file that took the target's own name, closed. A close that fails (a network file system's
// late word on a write) takes the name away again while it is still this file's, so that a failure
// leaves the folder as it was.
std::optional<TWriteFailure> CloseNamed(int Descriptor, const std::string& FileName)
{
    struct stat own {};
    const bool known = fstat(Descriptor, &own) == 0;
    if (close(Descriptor) == 0)
        return std::nullopt;
    const int error = errno;
    struct stat now {};
    if (known && lstat(FileName.c_str(), &now) == 0 && now.st_dev == own.st_dev && now.st_ino == own.st_ino)
        unlink(FileName.c_str());
    return TWriteFailure{Reason(error)};
}

// Writes the bytes through a nameless new file. Returns false when the system makes none in the
// folder or cannot name one; the named way is taken then. Otherwise Failure tells how it went.
bool WriteNameless(const std::string& FileName, const std::string& Folder, std::span<const std::uint8_t> Bytes,
                   std::optional<mode_t> ReplacedMode, std::optional<TWriteFailure>& Failure)
{
#ifdef O_TMPFILE
    // A file system or kernel without nameless files refuses (EOPNOTSUPP, EISDIR, EINVAL); the
    // named file then tells the real reason if there is one.
    const int descriptor = open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    if (!Fill(descriptor, Bytes, ReplacedMode)) {
        Failure = TWriteFailure{Reason(errno)};
        close(descriptor);
        return true;
    }
    // A new file takes the target's name complete, in one step, and leaves nothing behind at any
    // moment.
    if (!ReplacedMode && LinkAs(descriptor, FileName)) {
        Failure = CloseNamed(descriptor, FileName);
        return true;
    }
    // A replacement, or a file that took the name meanwhile (EEXIST): a hidden name first, then the
    // rename.
    const THeldInterruptions held;
    std::string temporary;
    if (!MakeHiddenName(Folder, temporary, [&](const std::string& name) { return LinkAs(descriptor, name); })) {
        close(descriptor);
        return false;
    }
    Failure = PutInPlace(descriptor, true, temporary, FileName);
    return true;
#else
    (void)FileName, (void)Folder, (void)Bytes, (void)ReplacedMode, (void)Failure;
    return false;
#endif
}

// Writes the bytes through a hidden file that has its name from the start. Interruptions are held
// back for the whole write, since the name is there from the first byte.
std::optional<TWriteFailure> WriteNamed(const std::string& FileName, const std::string& Folder,
                                        std::span<const std::uint8_t> Bytes, std::optional<mode_t> ReplacedMode)
{
    const THeldInterruptions held;
    std::string temporary;
    int descriptor = -1;
    const bool made = MakeHiddenName(Folder, temporary, [&](const std::string& name) {
        descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return descriptor >= 0;
    });
    if (!made)
        return TWriteFailure{Reason(errno)};
    const bool written = Fill(descriptor, Bytes, ReplacedMode);
    return PutInPlace(descriptor, written, temporary, FileName);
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
    const std::string folder = FolderOf(FileName);
    struct stat status {};
    std::optional<mode_t> replacedMode;
    if (lstat(FileName.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        replacedMode = status.st_mode & 07777;
    std::optional<TWriteFailure> failure;
    if (!WriteNameless(FileName, folder, Bytes, replacedMode, failure))
        failure = WriteNamed(FileName, folder, Bytes, replacedMode);
    if (failure)
        return failure;
    if (!SyncFolder(folder))
        return TWriteFailure{Reason(errno), true};
    return std::nullopt;
}
