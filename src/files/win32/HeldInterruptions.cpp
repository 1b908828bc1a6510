// files/HeldInterruptions.h on Windows. A console program hears Ctrl+C, Ctrl+Break, the closing
// of its console, a log-off and a shutdown in a thread that the system starts for the purpose. That
// thread calls the console handlers, the one added last first, and ends the process once every
// handler has passed. Ours notes that the process is ending and waits there for the steps under
// way, then passes the event on. A step that would begin after that waits for the end instead. If
// a handler added before ours keeps the process going (it takes the event), the system's thread
// ends without ending the process, and the waiting steps go on. A program without a console hears
// none of these, and there ours is never called.
#include "files/HeldInterruptions.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <atomic>

namespace {

// The steps under way in the process. Ending holds the system's thread that ends the process
// (a handle to wait on until that thread has ended), or nothing before any event. They are ordered
// sequentially: the handler names its thread and then looks at the steps, and a step counts itself
// and then looks at Ending, so at least one of the two sees the other.
std::atomic<long> Steps{0};
std::atomic<HANDLE> Ending{nullptr};

BOOL WINAPI Interrupted(DWORD)
{
    HANDLE thread = nullptr;
    // Without a handle of its own thread (which the system always gives), the steps wait on the
    // process itself: for its end, whatever the handlers do.
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &thread, SYNCHRONIZE, FALSE, 0))
        thread = GetCurrentProcess();
    HANDLE none = nullptr;
    // A second event while the first is being handled: the steps already wait on the first thread.
    if (!Ending.compare_exchange_strong(none, thread))
        CloseHandle(thread);
    while (Steps.load() > 0)
        Sleep(1);
    return FALSE;
}

} // namespace

// The step keeps GetLastError's code as it was, for a caller that has still to read it.
THeldInterruptions::THeldInterruptions()
{
    const DWORD error = GetLastError();
    static const bool answering = SetConsoleCtrlHandler(Interrupted, TRUE) != 0;
    (void)answering;
    for (;;) {
        Steps.fetch_add(1);
        const HANDLE ending = Ending.load();
        if (!ending) {
            SetLastError(error);
            return;
        }
        Steps.fetch_sub(1);
        WaitForSingleObject(ending, INFINITE);
        // The process outlived the event. The first step that sees this takes the waiting away.
        HANDLE waited = ending;
        if (Ending.compare_exchange_strong(waited, nullptr))
            CloseHandle(ending);
    }
}

THeldInterruptions::~THeldInterruptions() { Steps.fetch_sub(1); }
