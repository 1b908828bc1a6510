// Loaded into orthoplot-render with LD_PRELOAD, this makes file output fail as a full or broken
// disk would, for regular files only unless said otherwise:
//   ORTHOPLOT_FAIL=write          a write fails with ENOSPC once ORTHOPLOT_FAIL_AFTER bytes
//                                 (default 4096) have been written, the first failing write
//                                 writing what still fits
//   ORTHOPLOT_FAIL=fsync          fsync fails with EIO
//   ORTHOPLOT_FAIL=fsync-folder   fsync of a folder fails with EIO; a regular file's succeeds
//   ORTHOPLOT_FAIL=close          close closes, then reports EIO (as a network file system may)
//   ORTHOPLOT_FAIL=rename         rename fails with EIO
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Failing(const char* what)
{
    const char* mode = getenv("ORTHOPLOT_FAIL");
    return mode && strcmp(mode, what) == 0;
}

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
    if (Failing("write") && RegularFile(fd)) {
        const char* after = getenv("ORTHOPLOT_FAIL_AFTER");
        const size_t room = after ? strtoul(after, nullptr, 10) : 4096;
        if (Written >= room) {
            errno = ENOSPC;
            return -1;
        }
        if (size > room - Written)
            size = room - Written;
    }
    const ssize_t n = next(fd, data, size);
    if (n > 0 && Failing("write") && RegularFile(fd))
        Written += static_cast<size_t>(n);
    return n;
}

extern "C" int fsync(int fd)
{
    static auto next = Next<int (*)(int)>("fsync");
    if ((Failing("fsync") && RegularFile(fd)) || (Failing("fsync-folder") && Folder(fd))) {
        errno = EIO;
        return -1;
    }
    return next(fd);
}

extern "C" int close(int fd)
{
    static auto next = Next<int (*)(int)>("close");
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
    if (Failing("rename")) {
        errno = EIO;
        return -1;
    }
    return next(from, to);
}
