// Figures of the programs as whole processes, started by the bench.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// orthoplot-render to a PNG, 20 times: wall time from fork/exec to its end.
void RenderProcess(const std::string& renderPath);
// orthoplot under a private virtual X server, 10 times: time from fork/exec until the view
// window's picture area shows its first painted (white) pixels. Skipped without Xvfb.
void FirstPaint(const std::string& guiPath);

// The turn of the default panel as a 72-frame animated GIF, orthoplot-render against gnuplot's
// gif terminal, and 72 views drawn by one orthoplot-render (--views) against 72 processes.
void Animations(const std::string& renderPath);

// Every kind of picture as a whole process on one core beside the BMP and a bare program
// (barePath), the turn as a GIF on one core and with every core beside gnuplot's, each figure
// beside its limit.
void OutputSpeed(const std::string& renderPath, const std::string& barePath);

// gnuplot's script for the default panel's turn (72 views, as orthoplot-render --alfa 5:360:5
// draws them) as an animated GIF written to output.
std::string GnuplotTurn(const std::string& output);

// One run of a command, in milliseconds from fork to exit; nothing, with the reason, when it
// failed or took more than Limit milliseconds.
std::optional<double> TimeRun(const std::vector<std::string>& command, std::string& failure, double limit = 10'000);

// A new folder for orthoplot-render's runs, memory-backed where there is such a place (/dev/shm), so
// that the figures are the programs' own work and not the disk's; empty, with the figure's
// "skipped" line printed, when there is no orthoplot-render at renderPath or no folder could be made.
std::string FolderForRuns(const std::string& renderPath);

// A command timed as a whole process: what it is called in the figures, its arguments (the first
// the program, empty when there is none), the file it writes, and how long it may take.
struct TTimedCommand {
    std::string Label;
    std::vector<std::string> Command;
    std::string Output;
    double Limit = 10'000;
};

// Runs ours and theirs in turn, Runs times each, and prints the timings of each, the size of the
// file each wrote, and how many times faster and smaller ours is.
void SideBySide(const TTimedCommand& Ours, const TTimedCommand& Theirs, int Runs);

// The size of a file in bytes; -1 when there is none.
long long FileSize(const std::string& path);

// The gnuplot to run beside orthoplot-render (ORTHOPLOT_GNUPLOT, else /usr/bin/gnuplot), or empty
// when it is not installed.
std::string Gnuplot();

// Runs the work with a private virtual X server (Xvfb) started for it; false, with the reason, when
// none could be started.
bool UnderPrivateServer(const std::function<void(const std::string& display)>& work, std::string& failure);

} // namespace bench
