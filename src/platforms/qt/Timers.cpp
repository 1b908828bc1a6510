// Timers on the desktop: each the toolkit's own (TTimerPeer), reporting its intervals through
// TTimer::Fire.
#include <QObject>

#include "platform/Platform.h"
#include "platforms/qt/QtPlatform.h"

namespace Platform {

void CreateTimer(TTimer& timer)
{
    auto* peer = new TTimerPeer;
    QObject::connect(&peer->Timer, &QTimer::timeout, [&timer] { timer.Fire(); });
    timer.SetPeer(peer);
}

void DestroyTimer(TTimer& timer)
{
    delete timer.Peer();
    timer.SetPeer(nullptr);
}

void SetTimer(TTimer& timer)
{
    if (timer.Enabled())
        timer.Peer()->Timer.start(static_cast<int>(timer.Interval()));
    else
        timer.Peer()->Timer.stop();
}

} // namespace Platform
