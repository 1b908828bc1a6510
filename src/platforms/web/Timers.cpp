// Timers on the page: the page's script keeps each one's interval, and its timer events come in
// with the user's input, by the number of the timer.
#include <vector>

#include "platform/Platform.h"
#include "platforms/web/WebPlatform.h"

TTimer* TimerOfId(int id)
{
    const std::vector<TTimer*>& timers = WebPlatform().TimersById;
    return id > 0 && static_cast<std::size_t>(id) < timers.size() ? timers[static_cast<std::size_t>(id)] : nullptr;
}

namespace Platform {

void CreateTimer(TTimer& timer)
{
    std::vector<TTimer*>& timers = WebPlatform().TimersById;
    auto* peer = new TTimerPeer;
    peer->Id = static_cast<int>(timers.size());
    timers.push_back(&timer);
    timer.SetPeer(peer);
}

void DestroyTimer(TTimer& timer)
{
    TTimerPeer* peer = timer.Peer();
    if (!peer)
        return;
    orthoplot_timer(peer->Id, 0, 0);
    WebPlatform().TimersById[static_cast<std::size_t>(peer->Id)] = nullptr;
    delete peer;
    timer.SetPeer(nullptr);
}

void SetTimer(TTimer& timer)
{
    orthoplot_timer(timer.Peer()->Id, static_cast<int>(timer.Interval()), timer.Enabled() ? 1 : 0);
}

} // namespace Platform
