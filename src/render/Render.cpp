// orthoplot-render: the program's own panel, without a window: the texts typed into its fields
// and read as Start reads them, the drawing made as Start makes it, and the picture written to a
// file or to standard output; the frames of ranges of angles as one animated GIF or one file each;
// the mesh as SVG; the drawing's first N pixel writes (--steps), or the drawing as a trace
// (--trace); and many views from a list in one process (--views). The system's entry (main.cpp,
// wmain.cpp) hands the command line over.
//
// Every picture (a view, a frame) is read from the panel on this thread, in order, and then drawn
// and encoded on a thread of its own, several at once; the results are written here in order, so
// that files and messages come as they would one at a time.
#include "render/Render.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "files/PictureEncoding.h"
#include "files/ReadFile.h"
#include "files/SafeFile.h"
#include "files/StandardOutput.h"
#include "inspector/DrawingRecord.h"
#include "inspector/Trace.h"
#include "lessons/Gif.h"
#include "lessons/VectorPicture.h"
#include "numbers/Extended.h"
#include "panel/ControlPanel.h"
#include "panel/ReadParameters.h"
#include "platform/Application.h"
#include "program/Program.h"
#include "render/Request.h"
#include "render/Views.h"
#include "view/View3D.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

void Tell(const std::string& where, const std::string& message)
{
    std::fprintf(stderr, "orthoplot-render: %s%s\n", where.c_str(), message.c_str());
}

int UsageError(const std::string& where, const std::string& message)
{
    Tell(where, message + (where.empty() ? "; see 'orthoplot-render --help'" : ""));
    return 2;
}

// Writes the bytes to the file safely, or to standard output for "-"; the status of a failure. A
// file in place whose folder could not be synced is told with the status of a file not written,
// as a system crash may still lose it.
int WriteOut(const std::string& where, const std::string& name, std::span<const std::uint8_t> bytes)
{
    if (name == "-") {
        if (const auto reason = WriteStandardOutput(bytes)) {
            Tell(where, "cannot write to standard output: " + *reason);
            return 2;
        }
        return 0;
    }
    if (const auto failure = WriteFileSafely(name, bytes)) {
        Tell(where,
             failure->InPlace
                 ? "wrote '" + name + "', but cannot sync its folder (a system crash may lose it): " + failure->Reason
                 : "cannot write '" + name + "': " + failure->Reason);
        return 2;
    }
    return 0;
}

std::span<const std::uint8_t> BytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Why a request's outputs cannot be written at all, in one line; nothing when they can.
std::optional<std::string> CannotWriteOutputs(const TRenderRequest& request)
{
    if (request.Trace && *request.Trace != "-")
        if (const auto reason = CannotWrite(*request.Trace))
            return "cannot write '" + *request.Trace + "': " + *reason;
    if (request.Output.empty())
        return std::nullopt;
    if (request.ToStandardOutput()) {
        // A picture's bytes on a terminal are garbage and may upset it.
        if (StandardOutputIsTerminal())
            return std::string(
                "standard output is a terminal; redirect it to a file or a pipe, or give OUTPUT a file name");
        return std::nullopt;
    }
    const std::string first = request.Counter ? request.Counter->NameOf(0) : request.Output;
    if (const auto reason = CannotWrite(first))
        return "cannot write '" + first + "': " + *reason;
    return std::nullopt;
}

// Whether the request's pictures are frames: a range, a counter, or a GIF (an animation of one).
bool InFrames(const TRenderRequest& request)
{
    return request.Frames() > 1 || request.Counter || (request.Kind == TOutputKind::Gif && !request.Output.empty());
}

// One picture to make: the panel as read for it, and where its results go.
struct TJob {
    std::size_t Request = 0; // in the list of requests
    std::size_t Frame = 0;
    bool LastFrame = true;
    TPanelValues Values;
    std::string ReadFault; // the reading's fault, when the fields could not be read
    TPanelTexts Texts;     // the panel's texts, for the trace
    std::string Alfa, Beta;
    std::int32_t Width = 750, Height = 500;
    // The picture to draw into; none: one of the pool's.
    TBitmap* Into = nullptr;
    // The GIF frame's indices of the frame before, for an animation's frames after the first.
    std::shared_future<std::shared_ptr<const TBytes>> Previous;
    std::shared_ptr<std::promise<std::shared_ptr<const TBytes>>> Indices;
};

// What was made of it: the fault that ended the drawing, and the bytes to write.
struct TMade {
    std::string Fault;
    TBytes Picture; // the file's bytes, or an animation's frame
    std::string Trace;
};

// Pictures to draw into, kept for the next job: a new one costs the system its zeroed pages each
// time.
class TPicturePool {
public:
    std::unique_ptr<TBitmap> Take(std::int32_t width, std::int32_t height)
    {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            if (!FFree.empty()) {
                std::unique_ptr<TBitmap> picture = std::move(FFree.back());
                FFree.pop_back();
                return picture;
            }
        }
        auto picture = std::make_unique<TBitmap>();
        picture->SetPixelFormat(TPixelFormat::pf24bit);
        picture->SetWidth(width);
        picture->SetHeight(height);
        return picture;
    }
    void Give(std::unique_ptr<TBitmap> picture)
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FFree.push_back(std::move(picture));
    }

private:
    std::mutex FMutex;
    std::vector<std::unique_ptr<TBitmap>> FFree;
};

TPicturePool Pictures;

// Draws the job's picture on a white picture and encodes what its request writes. Runs on a
// thread of its own.
TMade Make(const TRenderRequest& request, const TJob& job)
{
    InitFloatEnvironment();
    TMade made;
    struct TLent {
        std::unique_ptr<TBitmap> Picture;
        ~TLent()
        {
            if (Picture)
                Pictures.Give(std::move(Picture));
        }
    } lent{job.Into ? nullptr : Pictures.Take(job.Width, job.Height)};
    TBitmap& picture = job.Into ? *job.Into : *lent.Picture;
    for (std::int32_t row = 0; row < job.Height; ++row)
        std::memset(picture.ScanLine(row), 255, 3 * static_cast<std::size_t>(job.Width));
    const TSurface surface = {&picture, job.Width, job.Height};

    std::optional<TDrawingRecord> record;
    if (request.Steps || request.Trace || request.Kind == TOutputKind::Svg)
        record = job.ReadFault.empty() ? TDrawingRecord::Of(job.Values, job.Width, job.Height)
                                       : TDrawingRecord::Unread(job.ReadFault, job.Width, job.Height);
    if (request.Steps) {
        // The first N writes; a fault among them ends the drawing there, as a Start would.
        if (record->Read())
            DrawUpTo(job.Values, *request.Steps, surface);
        made.Fault = *request.Steps >= record->Steps() ? record->Fault() : std::string();
    } else if (record) {
        made.Fault = record->Fault();
        if (request.Kind != TOutputKind::Svg && !request.Output.empty() && record->Read())
            DrawWhole(job.Values, surface);
    } else {
        made.Fault = job.ReadFault.empty() ? DrawWhole(job.Values, surface) : job.ReadFault;
    }
    if (request.Trace)
        made.Trace = DrawingTrace(job.Texts, *record);

    if (request.Output.empty())
        return made;
    if (request.Kind == TOutputKind::Svg) {
        const std::string svg = DrawingSvg(*record, SvgTitle);
        made.Picture.assign(svg.begin(), svg.end());
    } else if (request.Kind == TOutputKind::Gif && !request.Counter) {
        // A frame of the animation: its indices for the next frame, then its bytes, which take
        // the frame before's.
        auto indices = std::make_shared<const TBytes>(GifIndices(picture));
        job.Indices->set_value(indices);
        const std::shared_ptr<const TBytes> previous = job.Previous.valid() ? job.Previous.get() : nullptr;
        made.Picture = GifFrameBytes(previous.get(), *indices, job.Width, job.Height, request.Delay);
    } else if (request.Kind == TOutputKind::Gif) {
        TGifAnimation still(job.Width, job.Height, 0);
        still.AddFrame(picture);
        made.Picture = still.Finish();
    } else {
        const TPictureFileFormat format = request.Kind == TOutputKind::Bmp ? TPictureFileFormat::Bmp
            : request.Kind == TOutputKind::Ppm                             ? TPictureFileFormat::Ppm
                                                                           : TPictureFileFormat::Png;
        made.Picture = EncodePicture(picture, format);
    }
    return made;
}

// A request as it goes: where its messages say it comes from, its status, whether a fault or a
// failed write stopped its frames, and its animation.
struct TRun {
    std::string Where;
    int Status = 0;
    bool Stopped = false;
    std::unique_ptr<TGifAnimation> Animation;
};

// Takes what was made of the job, in order: tells its fault, writes its files.
void Take(const TRenderRequest& request, const TJob& job, TMade made, TRun& run)
{
    if (run.Stopped)
        return;
    const bool frames = InFrames(request);
    if (!made.Fault.empty()) {
        run.Status = std::max(run.Status, 1);
        if (frames) {
            // The frames end here: the animation is not written, the files before are kept.
            Tell(run.Where,
                 "frame " + std::to_string(job.Frame) + " (alfa \"" + job.Alfa + "\", beta \"" + job.Beta +
                     "\"): " + made.Fault);
            run.Stopped = true;
            return;
        }
        Tell(run.Where, made.Fault);
    }
    if (request.Counter) {
        if (const int written = WriteOut(run.Where, request.Counter->NameOf(job.Frame), made.Picture)) {
            run.Status = std::max(run.Status, written);
            run.Stopped = true;
        }
        return;
    }
    if (frames) {
        if (!run.Animation)
            run.Animation = std::make_unique<TGifAnimation>(job.Width, job.Height, request.Delay);
        run.Animation->AddFrameBytes(made.Picture);
        if (job.LastFrame)
            run.Status = std::max(run.Status, WriteOut(run.Where, request.Output, run.Animation->Finish()));
        return;
    }
    if (!request.Output.empty())
        run.Status = std::max(run.Status, WriteOut(run.Where, request.Output, made.Picture));
    if (request.Trace)
        run.Status = std::max(run.Status, WriteOut(run.Where, *request.Trace, BytesOf(made.Trace)));
}

// Runs the requests, each from the panel's stored texts when there are several (a list of views,
// Where naming each one's line), as if each were drawn by a process of its own. The highest
// status of them.
int RunAll(const std::vector<TRenderRequest>& requests, const std::vector<std::string>& where)
{
    std::vector<std::pair<const PanelOption*, std::string>> stored;
    for (const auto& [name, text] : PanelTexts())
        stored.emplace_back(FindPanelOption(name), text);
    const std::int32_t width = Draw3D->Image->Width(), height = Draw3D->Image->Height();
    std::vector<TRun> runs(requests.size());
    for (std::size_t r = 0; r < requests.size(); ++r)
        runs[r].Where = where[r];

    // As many pictures under way as the processor has threads, and one more being taken.
    const std::size_t window = std::clamp<std::size_t>(std::thread::hardware_concurrency() + 1, 2, 17);
    const bool alone = requests.size() == 1 && requests.front().Frames() == 1;
    std::deque<std::pair<TJob, std::future<TMade>>> underWay;
    const auto takeFirst = [&] {
        auto [job, made] = std::move(underWay.front());
        underWay.pop_front();
        TRun& run = runs[job.Request];
        try {
            Take(requests[job.Request], job, made.get(), run);
        } catch (const std::exception& error) { // out of memory, or an encoder's own failure
            if (!run.Stopped)
                Tell(run.Where, error.what());
            run.Status = 2;
            run.Stopped = true;
        }
    };

    for (std::size_t r = 0; r < requests.size(); ++r) {
        const TRenderRequest& request = requests[r];
        if (const auto reason = CannotWriteOutputs(request)) {
            // Told after what the requests before it tell.
            while (!underWay.empty())
                takeFirst();
            Tell(where[r], *reason);
            runs[r].Status = 2;
            continue;
        }
        TypeIntoPanel(stored);
        TypeIntoPanel(request.Texts);
        std::shared_future<std::shared_ptr<const TBytes>> previous;
        for (std::size_t i = 0; i < request.Frames() && !runs[r].Stopped; ++i) {
            std::vector<std::pair<const PanelOption*, std::string>> angles;
            if (!request.AlfaFrames.empty())
                angles.emplace_back(FindPanelOption("alfa"), request.AlfaFrames[i]);
            if (!request.BetaFrames.empty())
                angles.emplace_back(FindPanelOption("beta"), request.BetaFrames[i]);
            if (!angles.empty())
                TypeIntoPanel(angles);
            TJob job;
            job.Request = r;
            job.Frame = i;
            job.LastFrame = i + 1 == request.Frames();
            job.Width = width;
            job.Height = height;
            // A single picture is drawn into the view's own, made here when it is taken.
            job.Into = alone ? Draw3D->Image->Picture()->Bitmap() : nullptr;
            try {
                ReadParameters(*Control_Panel, job.Values);
            } catch (const std::exception& error) {
                job.ReadFault = TApplication::DisplayedMessage(error.what());
            }
            if (request.Trace)
                job.Texts = PanelTexts();
            job.Alfa = Control_Panel->EditAlfa->Text();
            job.Beta = Control_Panel->EditBeta->Text();
            job.Previous = previous;
            job.Indices = std::make_shared<std::promise<std::shared_ptr<const TBytes>>>();
            previous = job.Indices->get_future().share();
            while (underWay.size() >= window)
                takeFirst();
            const auto make = [&request, job] { return Make(request, job); };
            std::future<TMade> made;
            try {
                made = std::async(alone ? std::launch::deferred : std::launch::async, make);
            } catch (const std::system_error&) { // no thread to be had: made here when taken
                made = std::async(std::launch::deferred, make);
            }
            underWay.emplace_back(std::move(job), std::move(made));
        }
    }
    while (!underWay.empty())
        takeFirst();
    int status = 0;
    for (const TRun& run : runs)
        status = std::max(status, run.Status);
    return status;
}

// The views of a list: every line read first, one that cannot be read stops them all before
// anything is drawn.
int RunViews(const std::string& list, TPanelTextOf panelText)
{
    std::string text;
    const auto failure = list == "-" ? ReadStandardInput(text) : ReadWholeFile(list, text);
    const std::string shownList = list == "-" ? "standard input" : list;
    if (failure) {
        Tell("", "cannot read '" + shownList + "': " + *failure);
        return 2;
    }
    std::vector<TViewLine> lines;
    int bad = 0;
    if (const auto reason = SplitViews(text, lines, bad))
        return UsageError(shownList + ":" + std::to_string(bad) + ": ", *reason);
    std::vector<TRenderRequest> views;
    std::vector<std::string> where;
    for (const TViewLine& line : lines) {
        where.push_back(shownList + ":" + std::to_string(line.Number) + ": ");
        TParseResult parsed = ParseRequest(line.Words, panelText, true);
        if (!parsed.Request)
            return UsageError(where.back(), parsed.Error);
        views.push_back(std::move(*parsed.Request));
    }
    return RunAll(views, where);
}

} // namespace

int RenderMain(int argc, char** argv, TPanelTextOf panelText)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    TParseResult parsed = ParseRequest(arguments, panelText, false);
    if (!parsed.Request) {
        if (!parsed.Error.empty())
            return UsageError("", parsed.Error);
        std::fputs(parsed.Print.c_str(), stdout);
        return parsed.Status;
    }

    TApplication application(argc, argv);
    StartProgram(application);
    const int status = parsed.Request->Views ? RunViews(*parsed.Request->Views, panelText)
                                             : RunAll({std::move(*parsed.Request)}, {""});
    // Nothing is left to keep: end without taking the forms and the toolkit apart.
    std::fflush(nullptr);
    std::_Exit(status);
}
