// orthoplot-render: the program's own Start on the program's own forms, without a window, and the
// finished picture written to a file. The system's entry (main.cpp, win32/main.cpp) hands the
// command line over.
#include "render/Render.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/PictureFile.h"
#include "numbers/Extended.h"
#include "panel/ControlPanel.h"
#include "panel/PanelOptions.h"
#include "platform/Application.h"
#include "view/View3D.h"

#ifndef ORTHOPLOT_VERSION
#define ORTHOPLOT_VERSION "unknown"
#endif

namespace {

constexpr const char* Usage =
    "usage: orthoplot-render [--alfa T] [--beta T] [--x1 T] [--x2 T] [--y1 T] [--y2 T]\n"
    "                        [--bound-x1 T] [--bound-x2 T] [--bound-y1 T] [--bound-y2 T] OUTPUT\n"
    "Draws the surface as \"Start\" does with the panel's fields set to the texts T (a field not\n"
    "given keeps its stored text) and writes the 750 x 500 picture to OUTPUT (.png, .bmp or .ppm).\n"
    "Without --y2, the upper bound follows from the other three as in the panel.\n";

struct Request {
    std::vector<std::pair<const PanelOption*, std::string>> texts;
    std::string output;
    TPictureFileFormat format = TPictureFileFormat::Png;
};

int UsageError(const std::string& message)
{
    std::fprintf(stderr, "orthoplot-render: %s\n%s", message.c_str(), Usage);
    return 2;
}

// A file that cannot be written is told in one line, without the usage.
int FileError(const std::string& path, const std::string& reason)
{
    std::fprintf(stderr, "orthoplot-render: cannot write '%s': %s\n", path.c_str(), reason.c_str());
    return 2;
}

// Parses the command line; returns an exit status when the program should stop at once.
std::optional<int> Parse(int argc, char** argv, TPanelTextOf panelText, Request& request)
{
    std::vector<std::string> positional;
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
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("orthoplot-render %s\n", ORTHOPLOT_VERSION);
            return 0;
        }
        const auto equals = arg.find('=');
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const PanelOption* option = FindPanelOption(name);
        if (!option)
            return UsageError("unknown option '" + arg + "'");
        std::string text;
        if (equals != std::string::npos) {
            text = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            text = argv[++i]; // taken as it stands, also when it begins with "-"
        } else {
            return UsageError("option '" + arg + "' needs a text");
        }
        request.texts.emplace_back(option, panelText ? panelText(text) : text);
    }
    if (positional.size() != 1)
        return UsageError(positional.empty() ? "missing OUTPUT" : "more than one OUTPUT");
    request.output = positional.front();
    const auto format = FormatOfName(request.output);
    if (!format)
        return UsageError("OUTPUT must end in .png, .bmp or .ppm: '" + request.output + "'");
    request.format = *format;
    if (const auto reason = CannotWrite(request.output))
        return FileError(request.output, *reason);
    return std::nullopt;
}

} // namespace

int RenderMain(int argc, char** argv, TPanelTextOf panelText)
{
    Request request;
    if (const auto status = Parse(argc, argv, panelText, request))
        return *status;

    TApplication application(argc, argv);
    InitFloatEnvironment();
    application.Initialize();
    application.CreateForm(Control_Panel);

    TypeIntoPanel(request.texts);

    std::vector<std::string> errors;
    application.OnException = [&errors](const std::string& message) { errors.push_back(message); };
    Control_Panel->Start_Button->Click();
    for (const std::string& message : errors)
        std::fprintf(stderr, "orthoplot-render: %s\n", message.c_str());

    int status = errors.empty() ? 0 : 1;
    const auto bytes = EncodePicture(*Draw3D->Image->Picture()->Bitmap(), request.format);
    if (const auto reason = WriteFileSafely(request.output, bytes))
        status = FileError(request.output, *reason);
    // Nothing is left to keep: end without taking the forms and the toolkit apart.
    std::fflush(nullptr);
    std::_Exit(status);
}
