// orthoplot-render: the drawing without a window, as a straight pipe: the command line (or each
// line of a list of views) read into a request, the request's texts read into the panel's values
// as a Start reads the panel, the drawing made as a Start makes it, and its picture, animation,
// vector graphics or trace written to a file or to standard output. The system's entry (main.cpp,
// wmain.cpp) hands the command line over.
//
// The request is checked whole before anything is drawn: its options, its names and, for a list of
// views, every line (the first pass over the list, which holds no view's frames), then drawn (the
// second pass, one view at a time). Every picture (a view, a frame) is read on this thread, in
// order, and then drawn and encoded on a thread of its own, several at once; the results are
// written here in order, so that files and messages come as they would one at a time, and let go
// once written.
#include "render/Render.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "drawing/DrawingRecord.h"
#include "drawing/PanelValues.h"
#include "drawing/PictureSize.h"
#include "drawing/SurfaceSweep.h"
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
#include "render/WrittenNames.h"
#include "view/PixelLine.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

// A message as one line: a line break shown as \n, any other control character as \xHH, every
// other byte as it stands (a backslash too, so that a Windows name reads as it was typed).
std::string OneLine(const std::string& text)
{
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            const char digits[] = "0123456789ABCDEF";
            line += "\\x";
            line += digits[byte >> 4];
            line += digits[byte & 15];
        } else {
            line += c;
        }
    }
    return line;
}

void Report(const std::string& where, const std::string& message)
{
    std::fprintf(stderr, "orthoplot-render: %s\n", OneLine(where + message).c_str());
}

int UsageError(const std::string& where, const std::string& message)
{
    Report(where, message + (where.empty() ? "; see 'orthoplot-render --help'" : ""));
    return 2;
}

// What an exception says, in the words of a message: a lack of memory as such.
std::string ReasonOf(const std::exception& error)
{
    return dynamic_cast<const std::bad_alloc*>(&error) ? "out of memory" : error.what();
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
    // Every frame's file as a single OUTPUT's: a regular file or none, in a folder that is there
    // and may be written, under a name the system takes. The frames are at most MaxFrames, each
    // looked at once, which costs little beside drawing them; so a folder of the counter's own
    // ("d%d/f.png") or a name that grows too long at frame 10 is found before anything is drawn.
    for (std::size_t i = 0; i < (request.Counter ? request.Frames() : 1); ++i) {
        const std::string name = request.Counter ? request.Counter->NameOf(i) : request.Output;
        if (const auto reason = CannotWrite(name))
            return "cannot write '" + name + "': " + *reason;
    }
    return std::nullopt;
}

// The panel's texts of a request: the stored texts with the request's typed over them; unless the
// upper y bound is among them, it follows from the other three and the picture's size as when
// the panel's EditY1 is left (a fault there keeps the stored text, and the reading meets the same
// fault).
TPanelTexts TextsOf(const TRenderRequest& request)
{
    TPanelTexts texts = TPanelTexts::Stored();
    for (const TPanelField field : PanelFields)
        if (const auto& given = request.Texts[static_cast<std::size_t>(field)])
            texts[field] = *given;
    if (!request.Texts[static_cast<std::size_t>(TPanelField::Y2)]) {
        TPanelValues window;
        try {
            texts[TPanelField::Y2] = DeriveY2(texts, PictureWidth, PictureHeight, window);
        } catch (const std::exception&) {
        }
    }
    return texts;
}

// A request as it goes: where its messages say it comes from, the panel's texts of its frames
// (before a range's), its status, whether a fault or a failed write stopped its frames, and its
// animation until it is written.
struct TRun {
    TRenderRequest Request;
    std::string Where;
    TPanelTexts Texts;
    int Status = 0;
    bool Stopped = false;
    std::unique_ptr<TGifAnimation> Animation;
};

// One picture to draw: its request, the panel's texts and values as read for it, and where its
// results go.
struct TPictureJob {
    std::shared_ptr<TRun> Run;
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

// What a picture is drawn with, kept for the next job: a new picture costs the system its zeroed
// pages each time, and a sweep memory whose grid is the next job's (the frames of a turn) spares
// it the function's values.
struct TWorkspace {
    TBitmap Picture;
    TSweepMemory Memory;
};

class TWorkspacePool {
public:
    std::unique_ptr<TWorkspace> Lend()
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        if (FFree.empty())
            return std::make_unique<TWorkspace>();
        std::unique_ptr<TWorkspace> workspace = std::move(FFree.back());
        FFree.pop_back();
        return workspace;
    }
    void Return(std::unique_ptr<TWorkspace> workspace)
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FFree.push_back(std::move(workspace));
    }

private:
    std::mutex FMutex;
    std::vector<std::unique_ptr<TWorkspace>> FFree;
};

// The processors this process may run on: fewer than the machine has when it is bound to some
// (taskset, a container's share), where pictures under way beyond them only wait.
std::size_t ProcessorsAvailable()
{
#if defined(__linux__)
    cpu_set_t processors;
    if (sched_getaffinity(0, sizeof processors, &processors) == 0)
        return static_cast<std::size_t>(CPU_COUNT(&processors));
#endif
    return std::thread::hardware_concurrency();
}

// Draws the job's picture on a picture of the pool's, cleared where it is drawn, and encodes what
// its request writes. Runs on a thread of its own; it reads the request and nothing else of the
// run.
TDrawnPicture DrawAndEncode(const TRenderRequest& request, const TPictureJob& job, TWorkspacePool& workspaces)
{
    InitFloatEnvironment();
    TDrawnPicture made;
    struct TBorrowed {
        TWorkspacePool& Pool;
        std::unique_ptr<TWorkspace> Workspace;
        ~TBorrowed() { Pool.Return(std::move(Workspace)); }
    } borrowed{workspaces, workspaces.Lend()};
    TBitmap& picture = borrowed.Workspace->Picture;
    // Vector graphics and traces need no picture.
    const bool withPicture = !request.Output.empty() && !request.ToVector();
    if (withPicture && (picture.Width() != job.Width || picture.Height() != job.Height)) {
        picture.SetPixelFormat(TPixelFormat::pf24bit);
        picture.SetWidth(job.Width);
        picture.SetHeight(job.Height);
    }
    const TSurface surface = {&picture, job.Width, job.Height};
    // Every drawing clears its surface first; texts that could not be read draw nothing, and the
    // picture is the white one that a Start clears.
    bool drawn = false;

    std::optional<TDrawingRecord> record;
    if (request.Line) {
        // A line of one's own: drawn alone, never a fault (an end off the picture draws nothing).
        const auto& ends = *request.Line;
        const TPoint from = {ends[0], ends[1]}, to = {ends[2], ends[3]};
        if (request.Trace || request.ToVector())
            record = TDrawingRecord::OfLine(from, to, job.Width, job.Height);
        if (withPicture) {
            DrawLine(from, to, surface);
            drawn = true;
        }
    } else {
        if (request.Steps || request.Trace || request.ToVector())
            record = job.ReadFault.empty() ? TDrawingRecord::Of(job.Values, job.Width, job.Height)
                                           : TDrawingRecord::Unread(job.ReadFault, job.Width, job.Height);
        if (request.Steps) {
            // The first N writes; a fault among them ends the drawing there, as a Start would.
            if (record->Read() && withPicture) {
                DrawUpTo(job.Values, *request.Steps, surface);
                drawn = true;
            }
            made.Fault = *request.Steps >= record->Steps() ? record->Fault() : std::string();
        } else if (record) {
            made.Fault = record->Fault();
            if (withPicture && record->Read()) {
                DrawWhole(job.Values, surface, borrowed.Workspace->Memory);
                drawn = true;
            }
        } else if (job.ReadFault.empty()) {
            made.Fault = DrawWhole(job.Values, surface, borrowed.Workspace->Memory);
            drawn = true;
        } else {
            made.Fault = job.ReadFault;
        }
    }
    if (withPicture && !drawn)
        ClearSurface(surface, {255, 255, 255});
    if (request.Trace)
        made.Trace = TraceKind().EncodeTrace(job.Texts, *record);

    if (request.Output.empty())
        return made;
    if (request.ToVector()) {
        const std::string vector = request.Kind->EncodeVector(*record);
        made.Picture.assign(vector.begin(), vector.end());
    } else if (request.ToGif() && !request.Counter && request.InFrames()) {
        // A frame of the animation: its indices for the next frame, then its bytes, which take
        // the frame before's.
        auto indices = std::make_shared<const TBytes>(GifIndices(picture));
        job.Indices->set_value(indices);
        const std::shared_ptr<const TBytes> previous = job.Previous.valid() ? job.Previous.get() : nullptr;
        made.Picture = GifFrameBytes(previous.get(), *indices, job.Width, job.Height, request.Delay);
    } else if (request.ToGif() && !request.Counter) {
        // A still GIF: the animation of this one picture.
        TGifAnimation still(job.Width, job.Height, request.Delay);
        still.AddFrame(picture);
        made.Picture = still.Finish();
    } else {
        made.Picture = request.Kind->EncodePicture(picture);
    }
    return made;
}

// Writes what was drawn for the job, in order: tells its fault, writes its files. An animation's
// bytes go once it is written or stopped.
void WriteResults(const TPictureJob& job, TDrawnPicture made, TRun& run)
{
    if (run.Stopped)
        return;
    const TRenderRequest& request = run.Request;
    if (!made.Fault.empty()) {
        run.Status = std::max(run.Status, 1);
        if (request.InFrames()) {
            // The frames end here: the animation is not written, the files before are kept.
            Report(run.Where,
                   "frame " + std::to_string(job.Frame) + " (alfa \"" + job.Texts[TPanelField::Alfa] + "\", beta \"" +
                       job.Texts[TPanelField::Beta] + "\"): " + made.Fault);
            run.Stopped = true;
            run.Animation.reset();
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
    if (request.InFrames()) {
        if (!run.Animation)
            run.Animation = std::make_unique<TGifAnimation>(job.Width, job.Height, request.Delay);
        run.Animation->AddFrameBytes(made.Picture);
        if (job.LastFrame) {
            run.Status = std::max(run.Status, WriteOut(run.Where, request.Output, run.Animation->Finish()));
            run.Animation.reset();
        }
        return;
    }
    if (!request.Output.empty())
        run.Status = std::max(run.Status, WriteOut(run.Where, request.Output, made.Picture));
    if (request.Trace)
        run.Status = std::max(run.Status, WriteOut(run.Where, *request.Trace, BytesOf(made.Trace)));
}

// Draws requests one after another, as if each were drawn by a process of its own, several
// pictures at once, and writes each picture's results in order. A request's run goes once its
// last picture is written.
class TRenderer {
public:
    // Alone: the one picture of a command line, drawn on this thread when it is written.
    explicit TRenderer(bool alone)
        // As many pictures under way as this process has processors to draw them on, and one more
        // being taken.
        : FWindow(std::clamp<std::size_t>(ProcessorsAvailable() + 1, 2, 17)), FAlone(alone)
    {}

    // Draws the request's pictures, each from the panel's stored texts with the request's typed
    // over them; Where names it in its messages. When its outputs cannot be written, says so
    // after what the requests before it tell.
    void Render(TRenderRequest request, const std::string& where)
    {
        if (const auto reason = CannotWriteOutputs(request)) {
            while (!FUnderWay.empty())
                WriteFirst();
            Report(where, *reason);
            FStatus = std::max(FStatus, 2);
            return;
        }
        const auto run = std::make_shared<TRun>();
        run->Request = std::move(request);
        run->Where = where;
        run->Texts = TextsOf(run->Request);
        const TRenderRequest& asked = run->Request;
        std::shared_future<std::shared_ptr<const TBytes>> previous;
        for (std::size_t i = 0; i < asked.Frames() && !run->Stopped; ++i) {
            TPictureJob job;
            job.Run = run;
            job.Frame = i;
            job.LastFrame = i + 1 == asked.Frames();
            job.Texts = run->Texts;
            if (asked.AlfaRange)
                job.Texts[TPanelField::Alfa] = asked.AlfaRange->FrameText(i);
            if (asked.BetaRange)
                job.Texts[TPanelField::Beta] = asked.BetaRange->FrameText(i);
            try {
                ReadParameters(job.Texts, job.Values);
            } catch (const std::exception& error) {
                job.ReadFault = DisplayedMessage(error.what());
            }
            job.Previous = previous;
            job.Indices = std::make_shared<std::promise<std::shared_ptr<const TBytes>>>();
            previous = job.Indices->get_future().share();
            while (FUnderWay.size() >= FWindow)
                WriteFirst();
            const auto make = [job, &workspaces = FWorkspaces] {
                return DrawAndEncode(job.Run->Request, job, workspaces);
            };
            std::future<TDrawnPicture> made;
            try {
                made = std::async(FAlone ? std::launch::deferred : std::launch::async, make);
            } catch (const std::system_error&) { // no thread to be had: made here when taken
                made = std::async(std::launch::deferred, make);
            }
            FUnderWay.emplace_back(std::move(job), std::move(made));
        }
    }

    // Writes what is still under way; the highest status of the requests.
    int Finish()
    {
        while (!FUnderWay.empty())
            WriteFirst();
        return FStatus;
    }

private:
    void WriteFirst()
    {
        auto [job, made] = std::move(FUnderWay.front());
        FUnderWay.pop_front();
        TRun& run = *job.Run;
        try {
            WriteResults(job, made.get(), run);
        } catch (const std::exception& error) { // out of memory, or an encoder's own failure
            if (!run.Stopped)
                Report(run.Where, ReasonOf(error));
            run.Status = 2;
            run.Stopped = true;
            run.Animation.reset();
        }
        FStatus = std::max(FStatus, run.Status);
    }

    TWorkspacePool FWorkspaces;
    std::deque<std::pair<TPictureJob, std::future<TDrawnPicture>>> FUnderWay;
    std::size_t FWindow;
    bool FAlone;
    int FStatus = 0;
};

// The names that a request writes, to be checked against each other's and the other requests'.
void AddNamesOf(const TRenderRequest& request, int line, TWrittenNames& names)
{
    if (request.Counter)
        names.AddCounter(*request.Counter, request.Frames(), {line, TNameRole::Output});
    else if (!request.Output.empty() && !request.ToStandardOutput())
        names.AddFile(request.Output, {line, TNameRole::Output});
    if (request.Trace && *request.Trace != "-")
        names.AddFile(*request.Trace, {line, TNameRole::Trace});
}

// A clash in one line: each name as given (NameOf), the earlier's line when it is another.
std::string ClashMessage(const TNameClash& clash, const std::function<std::string(const TNameOwner&)>& nameOf)
{
    const auto named = [&](const TNameOwner& owner, const std::optional<std::size_t>& frame) {
        const std::string name = "'" + nameOf(owner) + "'";
        const std::string what = owner.Role == TNameRole::Output ? "OUTPUT " + name
            : owner.Role == TNameRole::Trace                     ? "--trace " + name
                                                                 : "the list of views " + name;
        return frame ? "frame " + std::to_string(*frame) + " of " + what : what;
    };
    const bool elsewhere = clash.Earlier.Line != clash.Later.Line && clash.Earlier.Line > 0;
    return named(clash.Later, clash.LaterFrame) + " is the same file as " + named(clash.Earlier, clash.EarlierFrame) +
        (elsewhere ? " on line " + std::to_string(clash.Earlier.Line) : "");
}

// The name of a request's output or trace.
std::string NameIn(const TRenderRequest& request, TNameRole role)
{
    return role == TNameRole::Trace ? request.Trace.value_or("") : request.Output;
}

// The views of a list, in two passes: every line read and checked first, with the names it writes
// (its ranges held as texts, never as frames), so that a line that cannot be read, or two names
// of one file, stop the list before anything is drawn; then every line read again and drawn, one
// view after another. The list is read once, and kept for the second pass.
int RunViews(const std::string& list, TPanelTextOf panelText)
{
    std::string text;
    const auto failure = list == "-" ? ReadStandardInput(text) : ReadWholeFile(list, text);
    const std::string shownList = list == "-" ? "standard input" : list;
    if (failure) {
        Report("", "cannot read '" + shownList + "': " + *failure);
        return 2;
    }
    const auto where = [&](int line) { return shownList + ":" + std::to_string(line) + ": "; };
    TViewLine line;
    // The request of a line known to be one.
    const auto requestOf = [&](const TViewLine& view) {
        return std::move(*ParseRequest(view.Words, panelText, true).Request);
    };

    TWrittenNames names;
    if (list != "-")
        names.AddRead(list, {0, TNameRole::Views});
    std::optional<std::pair<int, std::string>> refused; // the first line that is no request
    TViewReader reader(text);
    try {
        while (reader.Next(line)) {
            if (refused)
                continue; // a line that cannot be split is still told first
            TParseResult parsed = ParseRequest(line.Words, panelText, true);
            if (parsed.Request)
                AddNamesOf(*parsed.Request, line.Number, names);
            else
                refused.emplace(line.Number, parsed.Error);
        }
    } catch (const std::bad_alloc&) {
        Report(where(line.Number), "out of memory");
        return 2;
    }
    if (reader.Fault())
        return UsageError(where(line.Number), *reader.Fault());
    if (refused)
        return UsageError(where(refused->first), refused->second);
    if (const auto clash = names.FirstClash()) {
        const auto nameOf = [&](const TNameOwner& owner) {
            if (owner.Role == TNameRole::Views)
                return list;
            TViewReader again(text);
            TViewLine view;
            while (again.Next(view) && view.Number != owner.Line) {
            }
            return NameIn(requestOf(view), owner.Role);
        };
        return UsageError(where(clash->Later.Line), ClashMessage(*clash, nameOf));
    }

    TRenderer renderer(false);
    TViewReader views(text);
    try {
        while (views.Next(line))
            renderer.Render(requestOf(line), where(line.Number));
    } catch (const std::bad_alloc&) {
        renderer.Finish();
        Report(where(line.Number), "out of memory");
        return 2;
    }
    return renderer.Finish();
}

// The request of a command line: its names checked against each other, then drawn.
int RunRequest(TRenderRequest request)
{
    TWrittenNames names;
    AddNamesOf(request, 0, names);
    if (const auto clash = names.FirstClash())
        return UsageError("",
                          ClashMessage(*clash, [&](const TNameOwner& owner) { return NameIn(request, owner.Role); }));
    TRenderer renderer(request.Frames() == 1);
    renderer.Render(std::move(request), "");
    return renderer.Finish();
}

} // namespace

int RenderMain(int argc, char** argv, TPanelTextOf panelText)
{
    int status = 2;
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        TParseResult parsed = ParseRequest(arguments, panelText, false);
        if (!parsed.Request) {
            if (!parsed.Error.empty())
                return UsageError("", parsed.Error);
            std::fputs(parsed.Print.c_str(), stdout);
            return parsed.Status;
        }
        InitFloatEnvironment();
        status = parsed.Request->Views ? RunViews(*parsed.Request->Views, panelText)
                                       : RunRequest(std::move(*parsed.Request));
    } catch (const std::bad_alloc&) {
        Report("", "out of memory");
        status = 2;
    }
    // Nothing is left to keep: end without taking the pictures apart.
    std::fflush(nullptr);
    std::_Exit(status);
}
