// orthoplot-render: the drawing without a window, as a straight pipe: the command line (or each
// line of a list of views) read into a request, the request's texts read into the panel's values
// as a Start reads the panel, the drawing made as a Start makes it, and its picture, animation,
// vector graphics or trace written to a file or to standard output. The system's entry (main.cpp,
// wmain.cpp) hands the command line over.
//
// Every picture (a view, a frame) is read on this thread, in order, and then drawn and encoded on
// a thread of its own, several at once; the results are written here in order, so that files and
// messages come as they would one at a time.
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

#include "drawing/DrawingRecord.h"
#include "drawing/PanelValues.h"
#include "drawing/PictureSize.h"
#include "drawing/WindowProportions.h"
#include "files/FileKinds.h"
#include "files/Gif.h"
#include "files/ReadFile.h"
#include "files/SafeFile.h"
#include "files/StandardOutput.h"
#include "numbers/Exceptions.h"
#include "numbers/Extended.h"
#include "render/Request.h"
#include "render/Views.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

void Report(const std::string& where, const std::string& message)
{
    std::fprintf(stderr, "orthoplot-render: %s%s\n", where.c_str(), message.c_str());
}

int UsageError(const std::string& where, const std::string& message)
{
    Report(where, message + (where.empty() ? "; see 'orthoplot-render --help'" : ""));
    return 2;
}

// Writes the bytes to the file safely, or to standard output for "-"; the status of a failure. A
// file in place whose folder could not be synced is told with the status of a file not written,
// as a system crash may still lose it.
int WriteOut(const std::string& where, const std::string& name, std::span<const std::uint8_t> bytes)
{
    if (name == "-") {
        if (const auto reason = WriteStandardOutput(bytes)) {
            Report(where, "cannot write to standard output: " + *reason);
            return 2;
        }
        return 0;
    }
    if (const auto failure = WriteFileSafely(name, bytes)) {
        Report(where,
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
    return request.Frames() > 1 || request.Counter || (request.ToGif() && !request.Output.empty());
}

// One picture to draw: the panel's texts and values as read for it, and where its results go.
struct TPictureJob {
    std::size_t Request = 0; // in the list of requests
    std::size_t Frame = 0;
    bool LastFrame = true;
    TPanelTexts Texts;
    TPanelValues Values;
    std::string ReadFault; // the reading's fault, when the texts could not be read
    std::int32_t Width = PictureWidth, Height = PictureHeight;
    // The GIF frame's indices of the frame before, for an animation's frames after the first.
    std::shared_future<std::shared_ptr<const TBytes>> Previous;
    std::shared_ptr<std::promise<std::shared_ptr<const TBytes>>> Indices;
};

// What was drawn: the fault that ended the drawing, and the bytes to write.
struct TDrawnPicture {
    std::string Fault;
    TBytes Picture; // the file's bytes, or an animation's frame
    std::string Trace;
};

// Pictures to draw into, kept for the next job: a new one costs the system its zeroed pages each
// time.
class TPicturePool {
public:
    std::unique_ptr<TBitmap> Lend(std::int32_t width, std::int32_t height)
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
    void Return(std::unique_ptr<TBitmap> picture)
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FFree.push_back(std::move(picture));
    }

private:
    std::mutex FMutex;
    std::vector<std::unique_ptr<TBitmap>> FFree;
};

// Draws the job's picture on a white picture of the pool's and encodes what its request writes.
// Runs on a thread of its own.
TDrawnPicture DrawAndEncode(const TRenderRequest& request, const TPictureJob& job, TPicturePool& pictures)
{
    InitFloatEnvironment();
    TDrawnPicture made;
    struct TBorrowed {
        TPicturePool& Pool;
        std::unique_ptr<TBitmap> Picture;
        ~TBorrowed() { Pool.Return(std::move(Picture)); }
    } borrowed{pictures, pictures.Lend(job.Width, job.Height)};
    TBitmap& picture = *borrowed.Picture;
    for (std::int32_t row = 0; row < job.Height; ++row)
        std::memset(picture.ScanLine(row), 255, 3 * static_cast<std::size_t>(job.Width));
    const TSurface surface = {&picture, job.Width, job.Height};

    std::optional<TDrawingRecord> record;
    if (request.Steps || request.Trace || request.ToVector())
        record = job.ReadFault.empty() ? TDrawingRecord::Of(job.Values, job.Width, job.Height)
                                       : TDrawingRecord::Unread(job.ReadFault, job.Width, job.Height);
    if (request.Steps) {
        // The first N writes; a fault among them ends the drawing there, as a Start would.
        if (record->Read())
            DrawUpTo(job.Values, *request.Steps, surface);
        made.Fault = *request.Steps >= record->Steps() ? record->Fault() : std::string();
    } else if (record) {
        made.Fault = record->Fault();
        if (!request.ToVector() && !request.Output.empty() && record->Read())
            DrawWhole(job.Values, surface);
    } else {
        made.Fault = job.ReadFault.empty() ? DrawWhole(job.Values, surface) : job.ReadFault;
    }
    if (request.Trace)
        made.Trace = TraceKind().EncodeTrace(job.Texts, *record);

    if (request.Output.empty())
        return made;
    if (request.ToVector()) {
        const std::string vector = request.Kind->EncodeVector(*record);
        made.Picture.assign(vector.begin(), vector.end());
    } else if (request.ToGif() && !request.Counter) {
        // A frame of the animation: its indices for the next frame, then its bytes, which take
        // the frame before's.
        auto indices = std::make_shared<const TBytes>(GifIndices(picture));
        job.Indices->set_value(indices);
        const std::shared_ptr<const TBytes> previous = job.Previous.valid() ? job.Previous.get() : nullptr;
        made.Picture = GifFrameBytes(previous.get(), *indices, job.Width, job.Height, request.Delay);
    } else {
        made.Picture = request.Kind->EncodePicture(picture);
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

// Writes what was drawn for the job, in order: tells its fault, writes its files.
void WriteResults(const TRenderRequest& request, const TPictureJob& job, TDrawnPicture made, TRun& run)
{
    if (run.Stopped)
        return;
    const bool frames = InFrames(request);
    if (!made.Fault.empty()) {
        run.Status = std::max(run.Status, 1);
        if (frames) {
            // The frames end here: the animation is not written, the files before are kept.
            Report(run.Where,
                   "frame " + std::to_string(job.Frame) + " (alfa \"" + job.Texts[TPanelField::Alfa] + "\", beta \"" +
                       job.Texts[TPanelField::Beta] + "\"): " + made.Fault);
            run.Stopped = true;
            return;
        }
        Report(run.Where, made.Fault);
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

// The panel's texts of a request: the stored texts with the request's typed over them, in the
// order given; unless the upper y bound is among them, it follows from the other three and the
// picture's size as when the panel's EditY1 is left (a fault there keeps the stored text, and the
// reading meets the same fault).
TPanelTexts TextsOf(const TRenderRequest& request)
{
    TPanelTexts texts = TPanelTexts::Stored();
    bool y2Given = false;
    for (const auto& [field, text] : request.Texts) {
        texts[field] = text;
        y2Given |= field == TPanelField::Y2;
    }
    if (!y2Given) {
        TPanelValues window;
        try {
            texts[TPanelField::Y2] = DeriveY2(texts, PictureWidth, PictureHeight, window);
        } catch (const std::exception&) {
        }
    }
    return texts;
}

// Runs the requests, each from the panel's stored texts when there are several (a list of views,
// Where naming each one's line), as if each were drawn by a process of its own. The highest
// status of them.
int RunAll(const std::vector<TRenderRequest>& requests, const std::vector<std::string>& where)
{
    std::vector<TRun> runs(requests.size());
    for (std::size_t r = 0; r < requests.size(); ++r)
        runs[r].Where = where[r];
    TPicturePool pictures;

    // As many pictures under way as the processor has threads, and one more being taken.
    const std::size_t window = std::clamp<std::size_t>(std::thread::hardware_concurrency() + 1, 2, 17);
    const bool alone = requests.size() == 1 && requests.front().Frames() == 1;
    std::deque<std::pair<TPictureJob, std::future<TDrawnPicture>>> underWay;
    const auto writeFirst = [&] {
        auto [job, made] = std::move(underWay.front());
        underWay.pop_front();
        TRun& run = runs[job.Request];
        try {
            WriteResults(requests[job.Request], job, made.get(), run);
        } catch (const std::exception& error) { // out of memory, or an encoder's own failure
            if (!run.Stopped)
                Report(run.Where, error.what());
            run.Status = 2;
            run.Stopped = true;
        }
    };

    for (std::size_t r = 0; r < requests.size(); ++r) {
        const TRenderRequest& request = requests[r];
        if (const auto reason = CannotWriteOutputs(request)) {
            // Told after what the requests before it tell.
            while (!underWay.empty())
                writeFirst();
            Report(where[r], *reason);
            runs[r].Status = 2;
            continue;
        }
        const TPanelTexts texts = TextsOf(request);
        std::shared_future<std::shared_ptr<const TBytes>> previous;
        for (std::size_t i = 0; i < request.Frames() && !runs[r].Stopped; ++i) {
            TPictureJob job;
            job.Request = r;
            job.Frame = i;
            job.LastFrame = i + 1 == request.Frames();
            job.Texts = texts;
            if (!request.AlfaFrames.empty())
                job.Texts[TPanelField::Alfa] = request.AlfaFrames[i];
            if (!request.BetaFrames.empty())
                job.Texts[TPanelField::Beta] = request.BetaFrames[i];
            try {
                ReadParameters(job.Texts, job.Values);
            } catch (const std::exception& error) {
                job.ReadFault = DisplayedMessage(error.what());
            }
            job.Previous = previous;
            job.Indices = std::make_shared<std::promise<std::shared_ptr<const TBytes>>>();
            previous = job.Indices->get_future().share();
            while (underWay.size() >= window)
                writeFirst();
            const auto make = [&request, job, &pictures] { return DrawAndEncode(request, job, pictures); };
            std::future<TDrawnPicture> made;
            try {
                made = std::async(alone ? std::launch::deferred : std::launch::async, make);
            } catch (const std::system_error&) { // no thread to be had: made here when taken
                made = std::async(std::launch::deferred, make);
            }
            underWay.emplace_back(std::move(job), std::move(made));
        }
    }
    while (!underWay.empty())
        writeFirst();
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
        Report("", "cannot read '" + shownList + "': " + *failure);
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

    InitFloatEnvironment();
    const int status = parsed.Request->Views ? RunViews(*parsed.Request->Views, panelText)
                                             : RunAll({std::move(*parsed.Request)}, {""});
    // Nothing is left to keep: end without taking the pictures apart.
    std::fflush(nullptr);
    std::_Exit(status);
}
