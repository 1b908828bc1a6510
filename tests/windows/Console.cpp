#include "Console.h"

namespace {

BOOL WINAPI KeepGoing(DWORD) { return TRUE; }

} // namespace

bool OwnConsole()
{
    static const bool own = [] {
        // Detached from the console of whatever started the tests, so that the event reaches no one
        // else.
        FreeConsole();
        if (!AllocConsole())
            return false;
        SetConsoleCtrlHandler(nullptr, FALSE);
        SetConsoleCtrlHandler(KeepGoing, TRUE);
        return true;
    }();
    return own;
}

bool Press(DWORD Event) { return GenerateConsoleCtrlEvent(Event, 0) != 0; }
