// orthoplot-render: the program's own Start on the program's own forms, without a window, and the
// finished picture written to a file, or to standard output for a pipe; the frames of ranges of
// angles as one animated GIF or one file each; the mesh as SVG; the drawing's first N pixel
// writes (--steps), or the drawing as a trace (--trace); and many views from a list in one
// process (--views). The system's entry (main.cpp, wmain.cpp) hands the command line over.
#include "render/Render.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/PictureEncoding.h"
#include "files/ReadFile.h"
#include "files/SafeFile.h"
#include "files/StandardOutput.h"
#include "inspector/DrawingRecord.h"
#include "inspector/Trace.h"
#include "lessons/Gif.h"
#include "lessons/VectorPicture.h"
#include "panel/ControlPanel.h"
#include "platform/Application.h"
#include "program/Program.h"
#include "render/Request.h"
#include "render/Views.h"
#include "view/View3D.h"

namespace {

// What goes before each message: the list's name and line while a view of a list is drawn.
std::string Where;

void Tell(const std::string& message)
{
    std::fprintf(stderr, "orthoplot-render: %s%s\n", Where.c_str(), message.c_str());
}

int UsageError(const std::string& message)
{
    Tell(message + (Where.empty() ? "; see 'orthoplot-render --help'" : ""));
    return 2;
}

// A file that cannot be written is told in one line.
int FileError(const std::string& path, const std::string& reason)
{
    Tell("cannot write '" + path + "': " + reason);
    return 2;
}

// Writes the bytes to the file safely, or to standard output for "-"; the status of a failure. A
// file in place whose folder could not be synced is told with the status of a file not written,
// as a system crash may still lose it.
int WriteOut(const std::string& name, std::span<const std::uint8_t> bytes)
{
    if (name == "-") {
        if (const auto reason = WriteStandardOutput(bytes)) {
            Tell("cannot write to standard output: " + *reason);
            return 2;
        }
        return 0;
    }
    if (const auto failure = WriteFileSafely(name, bytes)) {
        if (!failure->InPlace)
            return FileError(name, failure->Reason);
        Tell("wrote '" + name + "', but cannot sync its folder (a system crash may lose it): " + failure->Reason);
        return 2;
    }
    return 0;
}

int WriteText(const std::string& name, const std::string& text)
{
    return WriteOut(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TPictureFileFormat FormatOf(TOutputKind kind)
{
    return kind == TOutputKind::Bmp ? TPictureFileFormat::Bmp
        : kind == TOutputKind::Ppm  ? TPictureFileFormat::Ppm
                                    : TPictureFileFormat::Png;
}

// The file of one picture of the kind: the view's bitmap encoded, or the SVG of the record.
int WritePicture(const std::string& name, TOutputKind kind, const TDrawingRecord* record)
{
    const TBitmap& picture = *Draw3D->Image->Picture()->Bitmap();
    if (kind == TOutputKind::Svg)
        return WriteText(name, DrawingSvg(*record, SvgTitle));
    if (kind == TOutputKind::Gif) {
        TGifAnimation still(picture.Width(), picture.Height(), 0);
        still.AddFrame(picture);
        return WriteOut(name, still.Finish());
    }
    return WriteOut(name, EncodePicture(picture, FormatOf(kind)));
}

// Whether the outputs can be written at all; the status of the first that cannot.
int CheckOutputs(const TRenderRequest& request)
{
    if (request.Trace && *request.Trace != "-")
        if (const auto reason = CannotWrite(*request.Trace))
            return FileError(*request.Trace, *reason);
    if (request.Output.empty())
        return 0;
    if (request.ToStandardOutput()) {
        // A picture's bytes on a terminal are garbage and may upset it.
        if (StandardOutputIsTerminal()) {
            Tell("standard output is a terminal; redirect it to a file or a pipe, or give OUTPUT a file name");
            return 2;
        }
        return 0;
    }
    const std::string first = request.Counter ? request.Counter->NameOf(0) : request.Output;
    if (const auto reason = CannotWrite(first))
        return FileError(first, *reason);
    return 0;
}

// Draws the panel as it stands: a Start, or its first N writes; the record too where the steps,
// the trace or an SVG need it. The fault's message, or empty.
std::string Draw(const TRenderRequest& request, std::unique_ptr<TDrawingRecord>& record)
{
    const bool recorded = request.Steps || request.Trace || request.Kind == TOutputKind::Svg;
    record = recorded ? std::make_unique<TDrawingRecord>(TDrawingRecord::OfPanel(*Control_Panel)) : nullptr;
    if (request.Steps) {
        // The first N writes; a fault among them ends the drawing there, as a Start would.
        if (record->Read())
            DrawUpTo(record->Values(), *request.Steps, Draw3D->Surface());
        return *request.Steps >= record->Steps() ? record->Fault() : std::string();
    }
    if (request.Output.empty() || request.Kind == TOutputKind::Svg)
        return record->Fault();
    std::string fault;
    Application->OnException = [&fault](const std::string& message) { fault = message; };
    Control_Panel->Start_Button->Click();
    Application->OnException = nullptr;
    return fault;
}

// One picture (or none, with the trace alone): drawn, told of its fault, written as it stands.
int RunOne(const TRenderRequest& request)
{
    std::unique_ptr<TDrawingRecord> record;
    const std::string fault = Draw(request, record);
    int status = 0;
    if (!fault.empty()) {
        Tell(fault);
        status = 1;
    }
    if (!request.Output.empty())
        if (const int written = WritePicture(request.Output, request.Kind, record.get()))
            status = written;
    if (request.Trace)
        if (const int written = WriteText(*request.Trace, DrawingTrace(PanelTexts(), *record)))
            status = written;
    return status;
}

// The frames: each a whole Start of the range's texts, into one animated GIF or one file each. A
// fault ends them at its frame: the animation is not written, the files before it are kept.
int RunFrames(const TRenderRequest& request)
{
    std::unique_ptr<TGifAnimation> animation;
    for (std::size_t i = 0; i < request.Frames(); ++i) {
        std::vector<std::pair<const PanelOption*, std::string>> angles;
        if (!request.AlfaFrames.empty())
            angles.emplace_back(FindPanelOption("alfa"), request.AlfaFrames[i]);
        if (!request.BetaFrames.empty())
            angles.emplace_back(FindPanelOption("beta"), request.BetaFrames[i]);
        if (!angles.empty())
            TypeIntoPanel(angles);
        std::unique_ptr<TDrawingRecord> record;
        const std::string fault = Draw(request, record);
        if (!fault.empty()) {
            Tell("frame " + std::to_string(i) + " (alfa \"" + Control_Panel->EditAlfa->Text() + "\", beta \"" +
                 Control_Panel->EditBeta->Text() + "\"): " + fault);
            return 1;
        }
        if (request.Counter) {
            if (const int written = WritePicture(request.Counter->NameOf(i), request.Kind, record.get()))
                return written;
            continue;
        }
        const TBitmap& picture = *Draw3D->Image->Picture()->Bitmap();
        if (!animation)
            animation = std::make_unique<TGifAnimation>(picture.Width(), picture.Height(), request.Delay);
        animation->AddFrame(picture);
    }
    return animation ? WriteOut(request.Output, animation->Finish()) : 0;
}

int Run(const TRenderRequest& request)
{
    if (const int status = CheckOutputs(request))
        return status;
    TypeIntoPanel(request.Texts);
    const bool frames = request.Frames() > 1 || request.Counter ||
        (request.Kind == TOutputKind::Gif && !request.Output.empty());
    return frames ? RunFrames(request) : RunOne(request);
}

// The views of a list, each from the panel's stored texts on a white picture, as if each were
// drawn by a process of its own. Every line is read first: one that cannot be read stops them all
// before anything is drawn. The highest status of the views.
int RunViews(const std::string& list, TPanelTextOf panelText)
{
    std::string text;
    const auto failure = list == "-" ? ReadStandardInput(text) : ReadWholeFile(list, text);
    const std::string shownList = list == "-" ? "standard input" : list;
    if (failure) {
        Tell("cannot read '" + shownList + "': " + *failure);
        return 2;
    }
    std::vector<TViewLine> lines;
    int bad = 0;
    if (const auto reason = SplitViews(text, lines, bad)) {
        Where = shownList + ":" + std::to_string(bad) + ": ";
        return UsageError(*reason);
    }
    std::vector<TRenderRequest> views;
    for (const TViewLine& line : lines) {
        TParseResult parsed = ParseRequest(line.Words, panelText, true);
        if (!parsed.Request) {
            Where = shownList + ":" + std::to_string(line.Number) + ": ";
            return UsageError(parsed.Error);
        }
        views.push_back(std::move(*parsed.Request));
    }
    std::vector<std::pair<const PanelOption*, std::string>> stored;
    for (const auto& [name, text] : PanelTexts())
        stored.emplace_back(FindPanelOption(name), text);
    int status = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        Where = shownList + ":" + std::to_string(lines[i].Number) + ": ";
        TypeIntoPanel(stored);
        Draw3D->ClearImage(255, 255, 255);
        status = std::max(status, Run(views[i]));
    }
    return status;
}

} // namespace

int RenderMain(int argc, char** argv, TPanelTextOf panelText)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const TParseResult parsed = ParseRequest(arguments, panelText, false);
    if (!parsed.Request) {
        if (!parsed.Error.empty())
            return UsageError(parsed.Error);
        std::fputs(parsed.Print.c_str(), stdout);
        return parsed.Status;
    }
    const TRenderRequest& request = *parsed.Request;

    TApplication application(argc, argv);
    StartProgram(application);
    const int status = request.Views ? RunViews(*request.Views, panelText) : Run(request);
    // Nothing is left to keep: end without taking the forms and the toolkit apart.
    std::fflush(nullptr);
    std::_Exit(status);
}
