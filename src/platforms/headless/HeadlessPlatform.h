// The headless platform, where nothing is shown: orthoplot-render and the core's tests. The
// smallest complete platform: no events to wait for or process, windows without a frame, and an
// error told on the program's error stream unless the program takes it.
//
// It makes no counterparts (a control's and a timer's Peer() stay null) and has no state of its
// own: the object model keeps the texts, bounds, visibility, tab order and pixels, and nothing
// more is there to keep. A platform that shows something defines TControlPeer and TTimerPeer in
// this header and keeps its state in one struct here (TQtPlatform, TWin32Platform, TWebPlatform).
#pragma once

#include "platform/Application.h"
#include "platform/Platform.h"
