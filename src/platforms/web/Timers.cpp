// Timers on the page: the page's script keeps each one's interval, and its timer events come in
// with the user's input, by the number of the timer.
#include "platform/Platform.h"
#include "platforms/web/WebPlatform.h"

namespace Platform {

void CreateTimer(TTimer& timer)
{
    auto* peer = new TTimerPeer;
    peer->Id = WebPlatform().Timers.Add(timer);
    timer.SetPeer(peer);
}

void DestroyTimer(TTimer& timer)
{
    TTimerPeer* peer = timer.Peer();
    if (!peer)
        return;
    orthoplot_timer(peer->Id, 0, 0);
    WebPlatform().Timers.Remove(peer->Id);
    delete peer;
    timer.SetPeer(nullptr);
}

void SetTimer(TTimer& timer)
{
    orthoplot_timer(timer.Peer()->Id, static_cast<int>(timer.Interval()), timer.Enabled() ? 1 : 0);
}

} // namespace Platform
