// Figures of the programs as whole processes, started by the bench.
#pragma once

#include <functional>
#include <string>

namespace bench {

// orthoplot-render to a PNG, 20 times: wall time from fork/exec to its end.
void RenderProcess(const std::string& renderPath);
// orthoplot under a private virtual X server, 10 times: time from fork/exec until the view
// window's picture area shows its first painted (white) pixels. Skipped without Xvfb.
void FirstPaint(const std::string& guiPath);

// Runs the work with a private virtual X server (Xvfb) started for it; false, with the reason, when
// none could be started.
bool UnderPrivateServer(const std::function<void(const std::string& display)>& work, std::string& failure);

} // namespace bench
