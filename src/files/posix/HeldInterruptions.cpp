// files/HeldInterruptions.h on POSIX systems. A handler of ours takes SIGTERM, SIGINT and SIGHUP
// where they would end the process (their default action). A signal meant for the process reaches
// whichever of its threads does not block it. Orthoplot-render draws on several threads at once,
// so blocking the signals in the writing thread alone would not be enough. The handler, in
// whatever thread it runs, notes the signal. It ends the process there and then, unless a step is
// under way; if one is, the thread that ends the last step ends the process. Ending means the
// default action back in place and the signal raised again, so the process ends as that signal
// ends it. The writing thread blocks the signals for the step as well, so that none of them cuts
// into its system calls.
#include "files/HeldInterruptions.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iterator>
#include <mutex>

namespace {

constexpr int Answered[] = {SIGHUP, SIGINT, SIGTERM};

// The steps under way in the process, and the signal that came, if any, or 0 if none has. Both are
// read and written in the handler, so they must be lock-free. They are ordered sequentially: a
// handler notes the signal and then looks at the steps, and a step counts itself and then looks at
// the signal, so at least one of the two sees the other.
std::atomic<int> Steps{0};
std::atomic<int> Arrived{0};
static_assert(std::atomic<int>::is_always_lock_free);

sigset_t AnsweredSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : Answered)
        sigaddset(&set, signal);
    return set;
}

// Ends the process as the signal ends it. The default action is put back and the signal unblocked
// in this thread, then raised at this thread, so it ends the process before raise returns. Every
// call here is async-signal-safe.
[[noreturn]] void EndAs(int Signal)
{
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(Signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, Signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(Signal);
    _exit(128 + Signal); // not reached: the default action of every answered signal ends the process
}

void Interrupted(int Signal)
{
    Arrived.store(Signal);
    if (Steps.load() == 0)
        EndAs(Signal);
}

// The handler goes only where the signal would end the process. An ignored signal stays ignored,
// and a handler that the program installed stays in force. Its calls restart where they can, so
// a signal held back costs the other threads nothing.
void Answer()
{
    struct sigaction ours {};
    ours.sa_handler = Interrupted;
    ours.sa_mask = AnsweredSet();
    ours.sa_flags = SA_RESTART;
    for (const int signal : Answered) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
            current.sa_handler == SIG_DFL)
            sigaction(signal, &ours, nullptr);
    }
}

// A step ended: the last one ends the process if a signal came meanwhile.
void EndStep()
{
    if (Steps.fetch_sub(1) == 1)
        if (const int signal = Arrived.load())
            EndAs(signal);
}

} // namespace

THeldInterruptions::THeldInterruptions()
{
    static std::once_flag answering;
    std::call_once(answering, Answer);
    const sigset_t answered = AnsweredSet();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &answered, &before);
    for (unsigned i = 0; i < std::size(Answered); ++i)
        if (sigismember(&before, Answered[i]) == 1)
            FHeldBefore |= 1u << i;
    Steps.fetch_add(1);
    // If a signal came first, the process is ending: this step must not begin. It ends the process
    // itself if no other step is under way; otherwise the last of those ends it, and this thread
    // waits for that with the signals blocked.
    if (Arrived.load() != 0) {
        EndStep();
        for (;;)
            pause();
    }
}

THeldInterruptions::~THeldInterruptions()
{
    EndStep();
    sigset_t release;
    sigemptyset(&release);
    for (unsigned i = 0; i < std::size(Answered); ++i)
        if (!(FHeldBefore & 1u << i))
            sigaddset(&release, Answered[i]);
    pthread_sigmask(SIG_UNBLOCK, &release, nullptr);
}
