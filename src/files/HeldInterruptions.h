// Interruptions that a program can answer, held back while a file of the program's own stands
// beside the one it replaces. They are SIGTERM, SIGINT and SIGHUP on POSIX systems, and on Windows
// Ctrl+C, Ctrl+Break and the closing of the console. While a THeldInterruptions lives, in any
// thread, such an interruption waits in every thread of the process. When the last one ends, the
// process ends as the interruption would have ended it: killed by the signal, as a shell sees it,
// or ended by the system as a console program. Before and after, an interruption ends the process
// at once, as it always did.
//
// The safe replacement (SafeFile.h) holds them for the short last step from naming the complete
// new file beside its target to putting it in place (or removing it). So a program that is asked
// to end while it writes never leaves a file behind. What no program can answer (SIGKILL, the task
// manager's end, a power cut) may still leave the new file there, hidden and whole.
//
// An interruption that the process ignores (nohup's SIGHUP; Ctrl+C in a process started in a
// console group of its own) stays ignored. One that the program answers with a handler of its own
// stays answered by that handler.
//
// The files layer puts this in force itself, as the first THeldInterruptions begins, so that every
// program that writes through it has it without its entry having to ask: orthoplot-render, and the
// desktops' "Save Picture As…". That loses nothing: before the first write there is nothing of
// ours to leave behind, and a signal handler or console handler reaches every thread of the
// process, whenever that thread was made.
#pragma once

class THeldInterruptions {
public:
    THeldInterruptions();
    ~THeldInterruptions();
    THeldInterruptions(const THeldInterruptions&) = delete;
    THeldInterruptions& operator=(const THeldInterruptions&) = delete;

private:
    // The answered signals that this thread was holding back already: still held once this ends.
    unsigned FHeldBefore = 0;
};
