// The golden pictures: a handful of panels whose finished pictures were checked by eye and against
// what the drawing must show, kept as PNG files beside this header. Every way of running a Start
// (in the program, orthoplot-render, the real program on screen) must give them bit for bit.
// When a change of the picture is intended, they are renewed on purpose:
//   build/orthoplot-render [options] tests/golden/NAME.png
#pragma once

#include <string>
#include <utility>
#include <vector>

struct GoldenPanel {
    std::string file;                                         // in tests/golden
    std::vector<std::pair<std::string, std::string>> options; // orthoplot-render's options and texts
    std::string message;                                      // what the Start ends with, or ""
};

inline const std::vector<GoldenPanel>& GoldenPanels()
{
    static const std::vector<GoldenPanel> panels = {
        {"default.png", {}, ""},
        // One angle pair from each way the horizontal angle is turned back: a quarter turn, two
        // quarter turns, and the mirror for 270 and above.
        {"alfa120-beta45.png", {{"alfa", "120"}, {"beta", "45"}}, ""},
        {"alfa200-beta30.png", {{"alfa", "200"}, {"beta", "30"}}, ""},
        {"alfa300-beta60.png", {{"alfa", "300"}, {"beta", "60"}}, ""},
        // A window of the picture plane around the peak; the upper bound follows from the others.
        {"zoomed.png", {{"x1", "-1"}, {"x2", "1"}, {"y1", "-0.5"}}, ""},
        // Reversed x limits: the first pass draws the one line x = 2.5, the second nothing.
        {"reversed-x-limits.png", {{"bound-x1", "2.5"}, {"bound-x2", "-2.5"}}, ""},
        // The first line, x = -2.5, is drawn; the lines after it lie ever farther off the picture
        // until a column leaves the 32-bit range.
        {"fault-after-a-line.png", {{"bound-x2", "6.5e8"}}, "Invalid floating point operation."},
    };
    return panels;
}

inline std::string GoldenPath(const std::string& file) { return std::string(ORTHOPLOT_GOLDEN_DIR) + "/" + file; }
