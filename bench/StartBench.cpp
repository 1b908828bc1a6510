// orthoplot-bench-start: one Start on the headless platform, where the repaint after each grid line
// does nothing and there are no events to process: the drawing work alone, and what else
// orthoplot-render does in its process.
#include <cstdio>
#include <functional>
#include <vector>

#include "Measure.h"
#include "OpenedProgram.h"
#include "RedPixels.h"
#include "files/PictureEncoding.h"
#include "panel/ControlPanel.h"
#include "panel/View3D.h"

int main(int argc, char** argv)
{
    OpenedProgram program(argc, argv);
    const auto start = [] { Control_Panel->Start_Button->Click(); };

    std::printf("1. One Start without repaints and event processing (headless platform)\n");
    bench::Time(5, start);
    bench::PrintTimings("one Start (read panel, clear, window, projection, 100 lines)", bench::Time(500, start));
    std::printf("      red pixels in the picture: %ld\n", RedPixels());
    std::printf("  the rest of what orthoplot-render does, in this process:\n");
    std::printf("  %-58s %9.3f ms   (once)\n", "    opening the application object and creating both forms",
                program.OpeningMs);
    std::size_t size = 0;
    bench::PrintTimings("    encoding the picture as PNG in memory",
                        bench::Time(20, [&] { size = EncodePng(*Draw3D->Image->Picture()->Bitmap()).size(); }));
    std::printf("      PNG of %zu bytes\n", size);
    return 0;
}
