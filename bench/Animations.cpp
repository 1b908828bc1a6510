// The turn as an animation and many views at once, as whole processes. The turn: the default
// panel's horizontal angle from 5 to 360 degrees in steps of 5 (72 frames; 0 divides by zero),
// one looping GIF, orthoplot-render against gnuplot's gif terminal drawing the same surface over
// the same angles (the script below, 51 by 51 samples). The views: the same 72 angles as PNG files,
// through one orthoplot-render with --views against 72 orthoplot-render processes one after another.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Measure.h"
#include "Processes.h"

namespace bench {
namespace {

constexpr int Runs = 5;

double Min(const std::vector<double>& ms) { return *std::min_element(ms.begin(), ms.end()); }

} // namespace

// The surface over the default panel's function limits, red lines on white, 750 x 500 pixels, a
// frame a tenth of a second, the view turning about the vertical axis from 5 to 360 degrees at 30
// degrees above the plane. gnuplot's own view leaves wide margins: scaled by 1.4 (and its
// heights by 0.6), its mesh covers about as many pixels as the default panel's (some 37,000
// against 38,500 in a frame), so that the two files hold as much drawing.
std::string GnuplotTurn(const std::string& output)
{
    return "set terminal gif animate delay 10 loop 0 size 750,500 background rgb 'white'\n"
           "set output '" +
        output +
        "'\n"
        "unset border\nunset tics\nunset key\n"
        "set samples 51,51\nset isosamples 51,51\n"
        "set xrange [-2.5:2.5]\nset yrange [-2.5:2.5]\n"
        "do for [a=5:360:5] {\n"
        "  set view 60, a, 1.4, 0.6\n"
        "  splot cos(4*x**2+2*y**2)*exp(-x**2-y**2) with lines lc rgb 'red'\n"
        "}\n";
}

void Animations(const std::string& renderPath)
{
    std::printf("7. The turn as an animated GIF (72 frames) against gnuplot, and 72 views in one process\n");
    const std::string folder = FolderForRuns(renderPath);
    if (folder.empty())
        return;
    const std::string ours = folder + "/orthoplot-turn.gif", theirs = folder + "/gnuplot-turn.gif",
                      script = folder + "/turn.gp", views = folder + "/views.txt";
    std::ofstream(script) << GnuplotTurn(theirs);
    const std::string gnuplot = Gnuplot();
    std::printf("  files in %s; %s\n", folder.c_str(),
                gnuplot.empty() ? "gnuplot is not installed (Debian package gnuplot-nox): no peer"
                                : ("peer: " + gnuplot).c_str());

    SideBySide({"orthoplot-render --alfa 5:360:5 turn.gif", {renderPath, "--alfa", "5:360:5", ours}, ours, 60'000},
               {"gnuplot, gif animate terminal, the same turn", {gnuplot, script}, theirs, 120'000}, Runs);

    // The same 72 angles as views: one process, and a process each.
    {
        std::ofstream list(views);
        for (int a = 5; a <= 360; a += 5)
            list << "--alfa " << a << " " << folder << "/view-" << a << ".png\n";
    }
    std::vector<double> oneMs, eachMs;
    std::string failure;
    for (int i = 0; i < Runs && failure.empty(); ++i) {
        if (const auto ms = TimeRun({renderPath, "--views", views}, failure, 60'000))
            oneMs.push_back(*ms);
        const auto t0 = Clock::now();
        for (int a = 5; a <= 360 && failure.empty(); a += 5)
            TimeRun({renderPath, "--alfa", std::to_string(a), folder + "/alone-" + std::to_string(a) + ".png"},
                    failure);
        if (failure.empty())
            eachMs.push_back(MillisecondsSince(t0));
    }
    if (!failure.empty())
        std::printf("  failed: %s\n", failure.c_str());
    if (!oneMs.empty() && !eachMs.empty()) {
        PrintTimingsListed("72 views, one orthoplot-render --views", oneMs);
        PrintTimingsListed("72 views, 72 orthoplot-render processes", eachMs);
        std::printf("  72 processes / one with --views, min of %d runs each: %.1f ms / %.1f ms = %.1f times faster\n",
                    Runs, Min(eachMs), Min(oneMs), Min(eachMs) / Min(oneMs));
    }
    std::filesystem::remove_all(folder);
}

} // namespace bench
