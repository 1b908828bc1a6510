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
//   ORTHOPLOT_KILL=fsync|close    at the first such call on a regular file open for writing
//   ORTHOPLOT_KILL=link|rename    at the first linkat or rename
//   ORTHOPLOT_KILL_AT=N           at the Nth such call instead of the first (not for write)
//   ORTHOPLOT_KILL_SIGNAL=TERM|INT|HUP
//                                 sends that signal to the process instead of SIGKILL, once; the
//                                 call then goes on as it would, for the program may hold the
//                                 signal back
//   ORTHOPLOT_KILL_FROM=thread    sends it from another thread of the process, one that blocks no
//                                 signal, made for it there; the call waits for that thread, which
//                                 gives the signal 50 ms to take effect
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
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

bool WrittenFile(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return RegularFile(fd) && flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// The signal that ORTHOPLOT_KILL_SIGNAL names; SIGKILL when it names none.
int Signal()
{
    const char* name = getenv("ORTHOPLOT_KILL_SIGNAL");
    if (!name)
        return SIGKILL;
    const struct {
        const char* name;
        int signal;
    } signals[] = {{"TERM", SIGTERM}, {"INT", SIGINT}, {"HUP", SIGHUP}};
    for (const auto& s : signals)
        if (strcmp(name, s.name) == 0)
            return s.signal;
    return SIGKILL;
}

void* SendFromAThreadOfItsOwn(void* signal)
{
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    kill(getpid(), *static_cast<int*>(signal));
    const struct timespec effect = {0, 50 * 1000 * 1000};
    nanosleep(&effect, nullptr);
    return nullptr;
}

bool Sent = false;

// Sends the signal to the process, as a user or the system does: SIGKILL ends it at once, with no
// handler and no clean-up; another signal is sent once, and the call goes on afterwards.
void Kill()
{
    if (Sent)
        return;
    Sent = true;
    int signal = Signal();
    pthread_t sender;
    if (Asked("ORTHOPLOT_KILL_FROM", "thread") &&
        pthread_create(&sender, nullptr, SendFromAThreadOfItsOwn, &signal) == 0)
        pthread_join(sender, nullptr);
    else
        kill(getpid(), signal);
}

// Sends the signal at the ORTHOPLOT_KILL_AT-th call that counts (the first by default).
void KillAt(bool counts, int& calls)
{
    if (!counts)
        return;
    const char* at = getenv("ORTHOPLOT_KILL_AT");
    if (++calls == (at ? atoi(at) : 1))
        Kill();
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
    // the signal is sent (and a write after it goes on).
    const bool failing = Failing("write") && RegularFile(fd);
    const bool killing = Killing("write") && !Sent && RegularFile(fd);
    const bool counted = failing || killing;
    if (counted) {
        const size_t room = Room();
        if (Written >= room) {
            if (killing)
                Kill();
            if (failing) {
                errno = ENOSPC;
                return -1;
            }
        } else if (size > room - Written) {
            size = room - Written;
        }
    }
    const ssize_t n = next(fd, data, size);
    if (n > 0 && counted)
        Written += static_cast<size_t>(n);
    return n;
}

extern "C" int fsync(int fd)
{
    static auto next = Next<int (*)(int)>("fsync");
    static int calls = 0;
    KillAt(Killing("fsync") && WrittenFile(fd), calls);
    if ((Failing("fsync") && RegularFile(fd)) || (Failing("fsync-folder") && Folder(fd))) {
        errno = EIO;
        return -1;
    }
    return next(fd);
}

extern "C" int close(int fd)
{
    static auto next = Next<int (*)(int)>("close");
    static int calls = 0;
    KillAt(Killing("close") && WrittenFile(fd), calls);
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
    static int calls = 0;
    KillAt(Killing("rename"), calls);
    if (Failing("rename")) {
        errno = EIO;
        return -1;
    }
    return next(from, to);
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    static auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    static int calls = 0;
    KillAt(Killing("link"), calls);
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
