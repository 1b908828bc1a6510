// orthoplot-bench-win32: one Start on the Windows platform with both windows shown, the picture
// put on the screen after every grid line and the waiting events processed, as a click on
// "Start" in orthoplot.exe does (orthoplot-bench-start gives the drawing work alone). Run by the
// target bench-windows under Wine on an X server (cmake/WindowsBench.cmake).
#include <cstdio>

#include "Measure.h"
#include "OpenedProgram.h"
#include "RedPixels.h"
#include "panel/ControlPanel.h"
#include "panel/View3D.h"

int main(int argc, char** argv)
{
    OpenedProgram program(argc, argv);
    // The windows are shown and painted before the first Start.
    for (const auto shown = bench::Clock::now(); bench::MillisecondsSince(shown) < 1000;)
        program.App.ProcessMessages();

    std::printf("orthoplot.exe's platform (win32), both windows shown\n");
    std::printf("  %-62s %9.3f ms   (once)\n", "opening the application object and creating both forms",
                program.OpeningMs);
    const auto start = [] { Control_Panel->Start_Button->Click(); };
    bench::Time(3, start);
    bench::PrintTimings("one Start, repainted and events processed after each line", bench::Time(30, start));
    std::printf("      red pixels in the picture: %ld\n", RedPixels());

    return 0;
}
