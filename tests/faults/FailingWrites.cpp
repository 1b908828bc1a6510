// Loaded into orthoplot-render with LD_PRELOAD, this makes file output fail as a full or broken
// disk would, for regular files only unless said otherwise:
//   ORTHOPLOT_FAIL=write          a write fails with ENOSPC once ORTHOPLOT_FAIL_AFTER bytes
//                                 (default 4096) have been written, the first failing write
//                                 writing what still fits
//   ORTHOPLOT_FAIL=fsync          fsync fails with EIO
//   ORTHOPLOT_FAIL=fsync-folder   fsync of a folder fails with EIO; a regular file's succeeds
//   ORTHOPLOT_FAIL=close          close closes, then reports EIO (as a network file system may)
//   ORTHOPLOT_FAIL=rename         rename fails with EIO
//   ORTHOPLOT_FAIL=tmpfile        a nameless new file (O_TMPFILE) is refused with EOPNOTSUPP, as on
//                                 a file system without them
//   ORTHOPLOT_FAIL=link           linkat fails with ENOENT, as without /proc
// or kills the process there, as a user or the system may at any moment:
//   ORTHOPLOT_KILL=write          at the write that comes once ORTHOPLOT_FAIL_AFTER bytes (default
//                                 4096) have been written to regular files
//   ORTHOPLOT_KILL=fsync|close    at the first such call on a regular file
//   ORTHOPLOT_KILL=link|rename    at the first linkat or rename
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the setting asks for this.
bool Asked(const char* setting, const char* what)
{
    const char* mode = getenv(setting);
    return mode && strcmp(mode, what) == 0;
}

bool Failing(const char* what) { return Asked("ORTHOPLOT_FAIL", what); }
bool Killing(const char* what) { return Asked("ORTHOPLOT_KILL", what); }

bool RegularFile(int fd)
{
    struct stat status;
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

bool Folder(int fd)
{
    struct stat status;
    return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

// Ends the process at once, as SIGKILL does: no handler, no clean-up.
void KillIf(bool now)
{
    if (now)
        raise(SIGKILL);
}

size_t Room()
{
    const char* after = getenv("ORTHOPLOT_FAIL_AFTER");
    return after ? strtoul(after, nullptr, 10) : 4096;
}

template <class F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

size_t Written = 0;

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    // A failing or a killing write: what fits in the room goes through, then the write fails or
    // the process ends.
    const bool counted = (Failing("write") || Killing("write")) && RegularFile(fd);
    if (counted) {
        const size_t room = Room();
        if (Written >= room) {
            KillIf(Killing("write"));
            errno = ENOSPC;
            return -1;
        }
        if (size > room - Written)
            size = room - Written;
    }
    const ssize_t n = next(fd, data, size);
    if (n > 0 && counted)
        Written += static_cast<size_t>(n);
    return n;
}

extern "C" int fsync(int fd)
{
    static auto next = Next<int (*)(int)>("fsync");
    KillIf(Killing("fsync") && RegularFile(fd));
    if ((Failing("fsync") && RegularFile(fd)) || (Failing("fsync-folder") && Folder(fd))) {
        errno = EIO;
        return -1;
    }
    return next(fd);
}

extern "C" int close(int fd)
{
    static auto next = Next<int (*)(int)>("close");
    KillIf(Killing("close") && RegularFile(fd));
    const bool regular = Failing("close") && RegularFile(fd);
    const int result = next(fd);
    if (regular && result == 0) {
        errno = EIO;
        return -1;
    }
    return result;
}

extern "C" int rename(const char* from, const char* to)
{
    static auto next = Next<int (*)(const char*, const char*)>("rename");
    KillIf(Killing("rename"));
    if (Failing("rename")) {
        errno = EIO;
        return -1;
    }
    return next(from, to);
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    static auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    KillIf(Killing("link"));
    if (Failing("link")) {
        errno = ENOENT;
        return -1;
    }
    return next(fromFolder, from, toFolder, to, flags);
}

extern "C" int open(const char* name, int flags, ...)
{
    static auto next = Next<int (*)(const char*, int, ...)>("open");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    if (Failing("tmpfile") && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next(name, flags, mode);
}
