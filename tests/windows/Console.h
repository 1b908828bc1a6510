// A console of this test program's own, for the tests that press Ctrl+C: the programs it starts
// from then on share it, and GenerateConsoleCtrlEvent sends the event to all of them. This program
// keeps going when the event comes, and its children take Ctrl+C (they are not told to ignore it).
#pragma once

#include <windows.h>

// Whether the console is there (made at the first call). Where Windows gives none, there is
// nobody to send Ctrl+C to.
bool OwnConsole();

// Sends the event (CTRL_C_EVENT or CTRL_BREAK_EVENT) to every program on the console. Returns
// false, with the system's code in GetLastError, where it cannot (Wine sends no Ctrl+Break).
bool Press(DWORD Event);
