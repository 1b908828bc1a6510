// orthoplot-render: the program's own Start on the program's own forms, without a window, and the
// finished picture written to a file, or to standard output for a pipe; or the drawing's first N
// pixel writes (--steps), or the drawing as a trace (--trace). The system's entry (main.cpp,
// wmain.cpp) hands the command line over.
#include "render/Render.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/PictureEncoding.h"
#include "files/SafeFile.h"
#include "files/StandardOutput.h"
#include "inspector/DrawingRecord.h"
#include "inspector/Trace.h"
#include "panel/ControlPanel.h"
#include "panel/PanelOptions.h"
#include "platform/Application.h"
#include "program/Program.h"
#include "view/View3D.h"

#ifndef ORTHOPLOT_VERSION
#define ORTHOPLOT_VERSION "unknown"
#endif

namespace {

// The synopsis, which follows a usage error; --help adds the rest.
constexpr const char* Synopsis = "usage: orthoplot-render [--alfa T] [--beta T] [--x1 T] [--x2 T] [--y1 T] [--y2 T]\n"
                                 "                        [--bound-x1 T] [--bound-x2 T] [--bound-y1 T] [--bound-y2 T]\n"
                                 "                        [--format png|bmp|ppm] [--steps N] [--trace FILE] OUTPUT\n"
                                 "       orthoplot-render [options] --trace FILE\n";
constexpr const char* Help =
    "Draws the surface as \"Start\" does with the panel's fields set to the texts T (a field not\n"
    "given keeps its stored text) and writes the 750 x 500 picture to OUTPUT (.png, .bmp or .ppm).\n"
    "Without --y2, the upper bound follows from the other three as in the panel.\n"
    "OUTPUT \"-\" is standard output (a pipe or a file, not a terminal), and needs --format;\n"
    "with a file name, --format may be left out and must agree with the name's ending.\n"
    "--steps N draws only the drawing's first N pixel writes (N from 0; beyond the last, all).\n"
    "--trace FILE writes the drawing as a trace, one JSON record a line: the panel, then every\n"
    "segment with its sample points, pixel ends, class, pixels and decisions, then how it ended\n"
    "(FILE \"-\" is standard output); OUTPUT may then be left out.\n"
    "Exit status:\n"
    "  0  the picture was drawn and written\n"
    "  1  the drawing ended with an arithmetic fault: its message on standard error, the\n"
    "     picture written as it stands\n"
    "  2  bad usage, or the picture could not be written (the reason in one line)\n";

// OUTPUT that names standard output.
constexpr const char* StandardOutputName = "-";

struct Request {
    std::vector<std::pair<const PanelOption*, std::string>> texts;
    std::string output;
    TPictureFileFormat format = TPictureFileFormat::Png;
    bool toStandardOutput = false;
    std::optional<std::int64_t> steps;
    std::optional<std::string> trace;
};

int UsageError(const std::string& message)
{
    std::fprintf(stderr, "orthoplot-render: %s\n%sRun 'orthoplot-render --help' for the options and exit statuses.\n",
                 message.c_str(), Synopsis);
    return 2;
}

// A file that cannot be written is told in one line, without the usage.
int FileError(const std::string& path, const std::string& reason)
{
    std::fprintf(stderr, "orthoplot-render: cannot write '%s': %s\n", path.c_str(), reason.c_str());
    return 2;
}

// The file is in place, but its folder could not be synced, so a system crash may still lose it:
// told in one line, with the status of a file not written, as the file is not safe yet.
int WrittenButNotSynced(const std::string& path, const std::string& reason)
{
    std::fprintf(stderr, "orthoplot-render: wrote '%s', but cannot sync its folder (a system crash may lose it): %s\n",
                 path.c_str(), reason.c_str());
    return 2;
}

// A write to standard output that failed: one line, the status of a file not written.
int StandardOutputError(const std::string& reason)
{
    std::fprintf(stderr, "orthoplot-render: cannot write to standard output: %s\n", reason.c_str());
    return 2;
}

// The number of steps: decimal digits only, from 0; beyond any drawing's last step it means all.
std::optional<std::int64_t> StepsOf(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
    return digits.size() > 18 ? INT64_MAX : std::stoll(digits);
}

// Parses the command line; returns an exit status when the program should stop at once.
std::optional<int> Parse(int argc, char** argv, TPanelTextOf panelText, Request& request)
{
    std::vector<std::string> positional;
    std::optional<std::string> formatText;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            if (!optionsEnded && arg.size() > 1 && arg[0] == '-')
                return UsageError("unknown option '" + arg + "'");
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help") {
            std::fputs(Synopsis, stdout);
            std::fputs(Help, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("orthoplot-render %s\n", ORTHOPLOT_VERSION);
            return 0;
        }
        const auto equals = arg.find('=');
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const PanelOption* option = FindPanelOption(name);
        if (!option && name != "format" && name != "steps" && name != "trace")
            return UsageError("unknown option '" + arg + "'");
        std::string text;
        if (equals != std::string::npos) {
            text = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            text = argv[++i]; // taken as it stands, also when it begins with "-"
        } else {
            return UsageError("option '" + arg + "' needs a text");
        }
        if (option) {
            request.texts.emplace_back(option, panelText ? panelText(text) : text);
        } else if (name == "format") {
            formatText = text;
        } else if (name == "steps") {
            request.steps = StepsOf(text);
            if (!request.steps)
                return UsageError("--steps takes a whole number of pixel writes from 0, not '" + text + "'");
        } else {
            request.trace = text;
        }
    }
    if (positional.size() > 1 || (positional.empty() && !request.trace))
        return UsageError(positional.empty() ? "missing OUTPUT" : "more than one OUTPUT");
    if (request.trace && request.trace->empty())
        return UsageError("--trace needs a file name");
    if (request.trace && *request.trace != StandardOutputName) {
        if (const auto reason = CannotWrite(*request.trace))
            return FileError(*request.trace, *reason);
    }
    if (positional.empty()) {
        if (formatText || request.steps)
            return UsageError("missing OUTPUT for the picture");
        return std::nullopt;
    }
    request.output = positional.front();
    std::optional<TPictureFileFormat> format;
    if (formatText) {
        format = FormatNamed(*formatText);
        if (!format)
            return UsageError("unknown --format '" + *formatText + "' (png, bmp or ppm)");
    }
    if (request.output == StandardOutputName) {
        if (!format)
            return UsageError("OUTPUT '-' (standard output) needs --format png, bmp or ppm");
        if (request.trace && *request.trace == StandardOutputName)
            return UsageError("the picture and the trace cannot both go to standard output");
        request.format = *format;
        request.toStandardOutput = true;
        // A picture's bytes on a terminal are garbage and may upset it.
        if (StandardOutputIsTerminal()) {
            std::fprintf(stderr,
                         "orthoplot-render: standard output is a terminal; redirect it to a file or a pipe, "
                         "or give OUTPUT a file name\n");
            return 2;
        }
        return std::nullopt;
    }
    const auto named = FormatOfName(request.output);
    if (!named)
        return UsageError("OUTPUT must end in .png, .bmp or .ppm: '" + request.output + "'");
    if (format && *format != *named)
        return UsageError("--format " + *formatText + " does not agree with OUTPUT '" + request.output + "'");
    request.format = *named;
    if (const auto reason = CannotWrite(request.output))
        return FileError(request.output, *reason);
    return std::nullopt;
}

// Writes the bytes to the file safely, or to standard output for "-"; the status of a failure.
int WriteOut(const std::string& name, std::span<const std::uint8_t> bytes)
{
    if (name == StandardOutputName) {
        if (const auto reason = WriteStandardOutput(bytes))
            return StandardOutputError(*reason);
        return 0;
    }
    if (const auto failure = WriteFileSafely(name, bytes))
        return failure->InPlace ? WrittenButNotSynced(name, failure->Reason) : FileError(name, failure->Reason);
    return 0;
}

// The panel's ten texts by their options' names.
TPanelTexts PanelTexts()
{
    TPanelTexts texts;
    for (const PanelOption& option : PanelOptions())
        texts.emplace_back(option.Name, (Control_Panel->*(option.Field))->Text());
    return texts;
}

} // namespace

int RenderMain(int argc, char** argv, TPanelTextOf panelText)
{
    Request request;
    if (const auto status = Parse(argc, argv, panelText, request))
        return *status;

    TApplication application(argc, argv);
    StartProgram(application);

    TypeIntoPanel(request.texts);

    // The drawing step by step, where the steps or the trace ask for it.
    std::optional<TDrawingRecord> record;
    if (request.steps || request.trace)
        record = TDrawingRecord::OfPanel(*Control_Panel);

    std::vector<std::string> errors;
    if (request.steps) {
        // The first N writes; a fault among them ends the drawing there, as a Start would.
        if (record->Read())
            DrawUpTo(record->Values(), *request.steps, Draw3D->Surface());
        if (!record->Fault().empty() && *request.steps >= record->Steps())
            errors.push_back(record->Fault());
    } else if (!request.output.empty()) {
        application.OnException = [&errors](const std::string& message) { errors.push_back(message); };
        Control_Panel->Start_Button->Click();
    } else if (!record->Fault().empty()) {
        errors.push_back(record->Fault());
    }
    for (const std::string& message : errors)
        std::fprintf(stderr, "orthoplot-render: %s\n", message.c_str());

    int status = errors.empty() ? 0 : 1;
    if (!request.output.empty()) {
        const auto bytes = EncodePicture(*Draw3D->Image->Picture()->Bitmap(), request.format);
        if (const int written = WriteOut(request.toStandardOutput ? StandardOutputName : request.output, bytes))
            status = written;
    }
    if (request.trace) {
        const std::string trace = DrawingTrace(PanelTexts(), *record);
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(trace.data()), trace.size());
        if (const int written = WriteOut(*request.trace, bytes))
            status = written;
    }
    // Nothing is left to keep: end without taking the forms and the toolkit apart.
    std::fflush(nullptr);
    std::_Exit(status);
}
