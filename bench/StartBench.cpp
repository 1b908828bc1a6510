// orthoplot-bench-start: one Start on the headless platform, where the repaint after each grid line
// does nothing and there are no events to process: the drawing work alone, and what else
// orthoplot-render does in its process.
#include <cstdio>
#include <functional>
#include <vector>

#include "Application.h"
#include "ControlPanel.h"
#include "Extended.h"
#include "Measure.h"
#include "PictureFile.h"
#include "View3D.h"

namespace {

std::vector<double> Time(int runs, const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = bench::Clock::now();
        work();
        ms.push_back(bench::MillisecondsSince(t0));
    }
    return ms;
}

long RedPixels()
{
    const TBitmap* bitmap = Draw3D->Image->Picture()->Bitmap();
    long red = 0;
    for (int r = 0; r < bitmap->Height(); ++r) {
        const std::uint8_t* row = bitmap->ScanLine(r);
        for (int c = 0; c < bitmap->Width(); ++c)
            red += row[3 * c] == 0 && row[3 * c + 1] == 0 && row[3 * c + 2] == 255;
    }
    return red;
}

} // namespace

int main(int argc, char** argv)
{
    const auto opening = bench::Clock::now();
    TApplication application(argc, argv);
    InitFloatEnvironment();
    application.Initialize();
    application.CreateForm(Control_Panel);
    const double openingMs = bench::MillisecondsSince(opening);
    application.OnException = [](const std::string& message) { std::printf("  a Start reported: %s\n", message.c_str()); };
    const auto start = [] { Control_Panel->Start_Button->Click(); };

    std::printf("1. One Start without repaints and event processing (headless platform)\n");
    Time(5, start);
    bench::PrintTimings("one Start (read panel, clear, window, projection, 100 lines)", Time(500, start));
    std::printf("      red pixels in the picture: %ld\n", RedPixels());
    std::printf("  the rest of what orthoplot-render does, in this process:\n");
    std::printf("  %-58s %9.3f ms   (once)\n", "    opening the application object and creating both forms", openingMs);
    std::size_t size = 0;
    bench::PrintTimings("    encoding the picture as PNG in memory", Time(20, [&] {
                            size = EncodePicture(*Draw3D->Image->Picture()->Bitmap(), TPictureFileFormat::Png).size();
                        }));
    std::printf("      PNG of %zu bytes\n", size);
    return 0;
}
