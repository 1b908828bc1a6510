// The Start inside one process on the desktop's platform, on the program's own forms: on Qt's
// offscreen platform or a real X server (where each repaint paints the picture into the window's
// backing store), and a long run of Starts watching the resident memory.
#include "InProcess.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <memory>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Measure.h"
#include "RedPixels.h"
#include "panel/ControlPanel.h"
#include "panel/Inspector.h"
#include "panel/Program.h"
#include "panel/View3D.h"
#include "platform/Application.h"

namespace bench {
namespace {

// Counts the paint events that reach any widget: shows whether a repaint really painted.
class PaintCounter : public QObject {
public:
    long paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The program's application object and both forms, as the program sets them up.
struct Program {
    TApplication application;
    PaintCounter counter;
    std::unique_ptr<TProgram> shell;

    Program(int& argc, char** argv) : application(argc, argv)
    {
        shell = StartProgram(application);
        application.OnException = [](const std::string& message) {
            std::printf("  a Start reported an error: %s\n", message.c_str());
        };
        qApp->installEventFilter(&counter);
        // Let the windows be shown and exposed before anything is timed.
        for (int i = 0; i < 10; ++i)
            application.ProcessMessages();
    }
    ~Program() { qApp->removeEventFilter(&counter); }

    static void Start() { Control_Panel->Start_Button->Click(); }
};

// The repaint and event processing that follow each of the 100 grid lines, without the lines.
void HundredProgressSteps(bool repaint, bool process)
{
    for (int i = 0; i < 100; ++i) {
        if (repaint)
            Draw3D->Image->Repaint();
        if (process)
            Application->ProcessMessages();
    }
}

QWidget* ViewWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowTitle() == QLatin1String("Orthographic Projection of z=f(x,y)"))
            return widget;
    return nullptr;
}

const char* FormatName(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32: return "RGB32";
    case QImage::Format_ARGB32: return "ARGB32";
    case QImage::Format_ARGB32_Premultiplied: return "ARGB32_Premultiplied";
    case QImage::Format_BGR888: return "BGR888";
    case QImage::Format_RGB888: return "RGB888";
    default: return "another format";
    }
}

// What drawing the 750 x 500 picture costs by its pixel format: the painter's work of one full
// repaint, into an image of the backing store's own format.
void CompareImageFormats(QImage::Format target)
{
    TBitmap* bitmap = Draw3D->Image->Picture()->Bitmap();
    const QImage picture(bitmap->ScanLine(0), bitmap->Width(), bitmap->Height(), bitmap->BytesPerLine(),
                         QImage::Format_BGR888);
    const QImage rgb32 = picture.convertToFormat(QImage::Format_RGB32);
    QImage surface(picture.size(), target);
    surface.fill(Qt::black);
    constexpr int runs = 200;

    std::printf("  the picture drawn once into a %dx%d %s image (as a repaint's painter does):\n", picture.width(),
                picture.height(), FormatName(target));
    PrintTimings("    from the 24-bit BGR888 picture", Time(runs, [&] {
                     QPainter painter(&surface);
                     painter.drawImage(0, 0, picture);
                 }));
    PrintTimings("    from an RGB32 copy of it", Time(runs, [&] {
                     QPainter painter(&surface);
                     painter.drawImage(0, 0, rgb32);
                 }));
    PrintTimings("    converting the whole picture BGR888 -> RGB32", Time(runs, [&] {
                     const QImage copy = picture.convertToFormat(QImage::Format_RGB32);
                     (void)copy.constBits();
                 }));
}

// The pure red pixels that the view window shows on the screen now; -1 where the platform cannot
// take a screenshot of a window.
long RedPixelsShown()
{
    QWidget* view = ViewWindow();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!view || !screen || QGuiApplication::platformName() != QLatin1String("xcb"))
        return -1;
    const QImage shot = screen->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    long red = 0;
    for (int r = 0; r < shot.height(); ++r) {
        const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(r));
        for (int c = 0; c < shot.width(); ++c)
            red += (row[c] & 0xffffff) == 0xff0000;
    }
    return red;
}

// A private runtime folder while there is none, which keeps the toolkit from warning about it.
class PrivateRuntime {
public:
    PrivateRuntime() : FOwn(!std::getenv("XDG_RUNTIME_DIR") && mkdtemp(FPath))
    {
        if (FOwn)
            setenv("XDG_RUNTIME_DIR", FPath, 1);
    }
    ~PrivateRuntime()
    {
        if (FOwn)
            rmdir(FPath);
    }
    PrivateRuntime(const PrivateRuntime&) = delete;
    PrivateRuntime& operator=(const PrivateRuntime&) = delete;

private:
    char FPath[40] = "/tmp/orthoplot-bench-runtime-XXXXXX";
    bool FOwn;
};

} // namespace

int StartOffscreen(int argc, char** argv)
{
    // Offscreen unless a platform is asked for (QT_QPA_PLATFORM=xcb with DISPLAY set measures a
    // real X server, such as Xvfb).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const PrivateRuntime runtime;
    Program program(argc, argv);
    constexpr int warmUp = 3, runs = 50;

    std::printf("2. One Start with its repaints and event processing (%s platform, view shown)\n",
                std::getenv("QT_QPA_PLATFORM"));
    Time(warmUp, Program::Start);
    const long paintsBefore = program.counter.paints;
    const std::vector<double> starts = Time(runs, Program::Start);
    PrintTimings("one Start with 100 repaints + event processing", starts);
    std::printf(
        "      paint events per Start: %.1f (none where the picture goes straight to the X window); red pixels in the "
        "picture: %ld, on the screen: %ld\n",
        static_cast<double>(program.counter.paints - paintsBefore) / runs, RedPixels(), RedPixelsShown());

    std::printf("  the progress steps alone, without drawing any line:\n");
    PrintTimings("    100 x (repaint + event processing)", Time(runs, [] { HundredProgressSteps(true, true); }));
    PrintTimings("    100 x repaint", Time(runs, [] { HundredProgressSteps(true, false); }));
    PrintTimings("    100 x event processing", Time(runs, [] { HundredProgressSteps(false, true); }));

    QImage::Format target = QImage::Format_RGB32;
    if (QWidget* view = ViewWindow())
        if (QBackingStore* store = view->backingStore())
            if (auto* image = dynamic_cast<QImage*>(store->paintDevice()))
                target = image->format();
    CompareImageFormats(target);
    std::fflush(stdout);
    return 0;
}

int InspectorJumps(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const PrivateRuntime runtime;
    Program program(argc, argv);
    constexpr int runs = 50;

    std::printf("6. The drawing inspector on the default panel (%s platform, windows shown)\n",
                std::getenv("QT_QPA_PLATFORM"));
    Program::Start();
    const auto open = Clock::now();
    OpenInspector(*program.shell);
    TInspector* const Inspector = program.shell->Inspector;
    program.application.ProcessMessages();
    std::printf("  opening it after a Start (the drawing recorded, the last step shown): %.3f ms\n",
                MillisecondsSince(open));
    const TDrawingRecord& record = Inspector->Inspection().Record();
    const std::int64_t last = record.Steps();
    std::printf("      steps: %lld, segments: %zu\n", static_cast<long long>(last), record.Segments().size());

    // A jump recomputes the picture up to k, writes the cards, draws the zoom and repaints both
    // images, on the screen once the events are processed. The worst k is the last, where the
    // whole drawing is drawn again. Each jump is a step typed into the field, then Go.
    const auto goTo = [&](std::int64_t k) {
        Inspector->StepField->SetText(std::to_string(k));
        Inspector->GoButton->Click();
    };
    const auto jumps = [&](std::int64_t from, std::int64_t to) {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            goTo(from);
            program.application.ProcessMessages();
            const auto t0 = Clock::now();
            goTo(to);
            program.application.ProcessMessages();
            ms.push_back(MillisecondsSince(t0));
        }
        return ms;
    };
    PrintTimings("jump 0 -> last step, shown", jumps(0, last));
    PrintTimings("jump last -> 1, shown", jumps(last, 1));
    PrintTimings("jump 1 -> middle step, shown", jumps(1, last / 2));
    PrintTimings("next pixel to the last step, shown", jumps(last - 1, last));
    std::fflush(stdout);
    return 0;
}

int Soak(int argc, char** argv)
{
    // Offscreen unless a platform is asked for: the soak needs no screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Program program(argc, argv);
    constexpr int runs = 1000;

    std::printf("5. Soak: %d Starts in one process\n", runs);
    const long before = ResidentKiB();
    std::vector<double> starts;
    starts.reserve(runs);
    long afterFirst = 0, afterTen = 0;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        Program::Start();
        starts.push_back(MillisecondsSince(t0));
        if (i == 0)
            afterFirst = ResidentKiB();
        if (i == 9)
            afterTen = ResidentKiB();
    }
    const long after = ResidentKiB();
    PrintTimings("per Start", starts);
    double total = 0;
    for (double ms : starts)
        total += ms;
    std::printf("      all %d Starts: %.1f ms\n", runs, total);
    std::printf("      VmRSS before the first Start: %ld KiB; after 1: %ld KiB; after 10: %ld KiB; after %d: %ld KiB"
                " (growth from 10 to %d: %ld KiB)\n",
                before, afterFirst, afterTen, runs, after, runs, after - afterTen);
    std::fflush(stdout);
    return 0;
}

} // namespace bench
