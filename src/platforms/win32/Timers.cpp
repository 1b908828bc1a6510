// Timers on Windows: the system's (TTimerPeer), each WM_TIMER dispatched to TimerProc, which finds
// the timer by the system's number for it.
#include <stdexcept>

#include "files/WideNames.h"
#include "platform/Platform.h"
#include "platforms/win32/Win32Platform.h"

namespace {

void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    const std::map<UINT_PTR, TTimer*>& timers = Win32Platform().RunningTimers;
    const auto found = timers.find(id);
    if (found != timers.end())
        found->second->Fire();
}

void StopTimer(TTimer& timer)
{
    TTimerPeer* peer = timer.Peer();
    if (!peer || !peer->Id)
        return;
    KillTimer(nullptr, peer->Id);
    Win32Platform().RunningTimers.erase(peer->Id);
    peer->Id = 0;
}

} // namespace

namespace Platform {

void CreateTimer(TTimer& timer) { timer.SetPeer(new TTimerPeer); }

void DestroyTimer(TTimer& timer)
{
    StopTimer(timer);
    delete timer.Peer();
    timer.SetPeer(nullptr);
}

void SetTimer(TTimer& timer)
{
    StopTimer(timer);
    if (!timer.Enabled())
        return;
    const UINT_PTR id = ::SetTimer(nullptr, 0, timer.Interval(), TimerProc);
    if (!id)
        throw std::runtime_error("Cannot start a timer: " + SystemReason(GetLastError()));
    timer.Peer()->Id = id;
    Win32Platform().RunningTimers[id] = &timer;
}

} // namespace Platform
