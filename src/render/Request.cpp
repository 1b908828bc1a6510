/*
 * Turns the words of a command line, or of one line of a list of views, into a checked request, a
 * text to print, or a one-line reason with exit status 2. ParseRequest reads the options in order
 * into a local request, then tests them against one another, since many rules depend on what else
 * was given. It settles the kind of OUTPUT last, from --format, the name's ending, or both. A
 * counter in OUTPUT is split once into the text before it, its width and the text after it. The
 * pattern's methods later build a frame's name from these parts and read a number back into its
 * frame.
 */
#include "render/Request.h"

#include <algorithm>
#include <cstdint>

#include "numbers/WholeNumber.h"

#ifndef ORTHOPLOT_VERSION
// Stands in when the build does not define a version, so that --version still has a text to print.
#define ORTHOPLOT_VERSION "unknown"
#endif

// ParseRequest puts this in front of Help for --help, so it ends with a line break of its own.
const char* const Synopsis =
    "usage: orthoplot-render [--alfa T] [--beta T] [--x1 T] [--x2 T] [--y1 T] [--y2 T]\n"
    "                        [--bound-x1 T] [--bound-x2 T] [--bound-y1 T] [--bound-y2 T]\n"
    "                        [--format png|bmp|ppm|gif|svg] [--delay MS] [--steps N] [--trace FILE] OUTPUT\n"
    "       orthoplot-render [options] --trace FILE\n"
    "       orthoplot-render --line C1,R1,C2,R2 [--format F] [--trace FILE] [OUTPUT]\n"
    "       orthoplot-render --views FILE\n";

// This text is joined to Synopsis as a string and not used as a format, so "%%" and "%03d" stand
// here just as the user has to type them. Limits and defaults told here are repeated from the code
// and have to change with it.
const char* const Help =
    "Draws the surface as \"Start\" does with the panel's fields set to the texts T (a field not\n"
    "given keeps its stored text) and writes the 750 x 500 picture to OUTPUT: .png, .bmp or .ppm,\n"
    ".gif (a GIF, animated when there are frames), or .svg (the mesh's lines as vector graphics).\n"
    "Without --y2, the upper bound follows from the other three as in the panel.\n"
    "OUTPUT \"-\" is standard output (a pipe or a file, not a terminal), and needs --format;\n"
    "with a file name, --format may be left out and must agree with the name's ending.\n"
    "\n"
    "Frames: --alfa and --beta also take a range FROM:TO:STEP of decimal numbers (a text with a\n"
    "colon is a range); frame i has the text FROM + i*STEP, up to TO (included when a step lands\n"
    "on it), each frame a whole Start. Given both, the two ranges go together and must give as many\n"
    "frames. The frames go into one looping GIF (--delay MS per frame, a multiple of 10, default\n"
    "100), or one file each through a counter in OUTPUT (frame-%03d.png, where %% is a percent\n"
    "sign; a name without a counter is taken as it stands); at most 3600 frames.\n"
    "  orthoplot-render --alfa 5:360:5 turn.gif\n"
    "  orthoplot-render --beta 90:10:-10 frames/tilt-%02d.png\n"
    "Views: --views FILE (\"-\" for standard input) draws one view per line, in one process: its\n"
    "options and OUTPUT as on a command line (quote a text with spaces with \" or '; a line\n"
    "beginning with # (after any blanks) is a comment). A line that fails is told with its number;\n"
    "the others go on.\n"
    "  printf '%s\\n' '--alfa 30 a.png' '--alfa 60 --beta 10 b.svg' | orthoplot-render --views -\n"
    "\n"
    "--steps N draws only the drawing's first N pixel writes (N from 0; beyond the last, all).\n"
    "--trace FILE writes the drawing as a trace, one JSON record a line: the panel, then every\n"
    "segment with its sample points, pixel ends, class, pixels and decisions, then how it ended\n"
    "(FILE \"-\" is standard output); OUTPUT may then be left out.\n"
    "--line C1,R1,C2,R2 draws one line of one's own instead, from column C1, row R1 to column C2,\n"
    "row R2, by the same pixel line as every segment of the mesh, on a white picture; its trace\n"
    "holds that line's one segment, with the simple DDA's pixels beside it (\"dda\"). It goes with\n"
    "OUTPUT, --format and --trace only. A line with an end off the picture draws nothing.\n"
    "  orthoplot-render --line 370,253,373,245 --trace - line.png\n"
    "No two files written (OUTPUT, the trace, every view of a list) may be the same file, nor the\n"
    "list of views.\n"
    "Exit status:\n"
    "  0  every picture was drawn and written\n"
    "  1  a drawing ended with an arithmetic fault: its message on standard error; a picture is\n"
    "     written as it stands, an animation not at all, the frames before it kept\n"
    "  2  bad usage, or a file could not be written (the reason in one line)\n";

namespace {

// A GIF frame's delay in milliseconds: a multiple of 10 (GIF counts hundredths of a second),
// from 0 to 655350, in digits. The delay in hundredths.
std::optional<int> DelayOf(const std::string& text)
{
    // 250 gives 25; 255 is refused rather than rounded. The upper limit leaves 65535 hundredths,
    // the most that a GIF's 16-bit delay field holds.
    const std::optional<std::int64_t> ms = WholeNumberOf(text);
    if (!ms || *ms % 10 != 0 || *ms > 655350)
        return std::nullopt;
    return static_cast<int>(*ms / 10);
}

// The kind of picture or vector graphics of that name, or nullptr (a trace is no OUTPUT).
const TFileKind* OutputKindNamed(const std::string& name)
{
    const TFileKind* kind = KindNamed(name);
    // The kind of a trace comes back as nullptr too, so ParseRequest refuses it with the same
    // message as a name that is not known.
    return kind && kind->Holds != TFileContent::Trace ? kind : nullptr;
}

// The kind of picture or vector graphics that a name's ending asks for, or nullptr.
const TFileKind* OutputKindOfName(const std::string& name)
{
    const TFileKind* kind = KindOfFileName(name);
    return kind && kind->Holds != TFileContent::Trace ? kind : nullptr;
}

// The length of the counter at the start of the text ("%d", "%5d" or "%05d", a width up to 9, or
// "%0d"), or 0 when none begins there.
std::size_t CounterLength(std::string_view text)
{
    // Starts behind the '%', which the caller has already seen. At most one '0' and one digit from
    // 1 to 9 are passed over before the 'd': "%05d" gives 4, "%0d" gives 3, while "%10d" and
    // "%00d" give 0.
    std::size_t i = 1;
    if (i < text.size() && text[i] == '0')
        ++i;
    if (i < text.size() && text[i] >= '1' && text[i] <= '9')
        ++i;
    return i < text.size() && text[i] == 'd' ? i + 1 : 0;
}

// The counter of an OUTPUT: a name is a pattern when it holds a counter, and in a pattern "%%" is
// a percent sign. Nothing for a name without a counter, which is taken as it stands ("100%.png",
// "100%%.png"); the reason when a pattern holds two counters, or a '%' that is neither.
std::optional<std::string> ParseCounter(const std::string& output, std::optional<TCounterPattern>& counter)
{
    // Filled on the side and copied to the caller's counter only at the very end, so a name with a
    // fault or without a counter leaves that untouched. The caller tells the two cases without a
    // fault apart by looking at counter.
    TCounterPattern pattern;
    std::string* text = &pattern.Before;
    int counters = 0;
    // A fault cannot be returned where it is found, because a stray '%' matters only if a counter
    // turns up somewhere in the name. "50%-a.png" is a plain name, but "50%-%d.png" is refused.
    std::optional<std::string> fault; // the first, as the name is read
    for (std::size_t i = 0; i < output.size(); ++i) {
        const std::string_view rest = std::string_view(output).substr(i);
        if (output[i] != '%') {
            *text += output[i];
        } else if (rest.size() > 1 && rest[1] == '%') {
            *text += '%';
            // Passes over the second '%' of the pair; otherwise "%%d" would be read as a percent
            // sign and then a counter.
            ++i;
        } else if (const std::size_t length = CounterLength(rest)) {
            // The increment comes first in the condition so that each counter is counted even when
            // a fault is already held; the test after the loop relies on that count.
            if (++counters > 1 && !fault)
                fault = "OUTPUT '" + output + "' has more than one counter";
            // For "%05d" the length is 4 and this is rest[2], '5'. For "%d" it is the '%' itself
            // and for "%0d" the '0', and both give width 0, which means no padding.
            const char width = rest[length - 2]; // its digit, or '0' or '%' without one
            pattern.Zeros = rest[1] == '0';
            pattern.Width = width >= '1' && width <= '9' ? width - '0' : 0;
            // From here on plain characters go behind the counter.
            text = &pattern.After;
            // The loop's own step adds the last one, so reading goes on just behind the 'd'.
            i += length - 1;
        } else {
            if (!fault)
                fault = "OUTPUT '" + output +
                    "' has a '%' that is not a counter such as %d or %03d (%% is a percent sign)";
            *text += '%';
        }
    }
    // Tested before the fault, so a name without a counter passes whatever '%' it holds. The text
    // gathered in pattern, where "%%" has become "%", is dropped and the name keeps its spelling.
    if (counters == 0)
        return std::nullopt;
    if (fault)
        return fault;
    counter = pattern;
    return std::nullopt;
}

} // namespace

// Width is a minimum and never cuts: with width 3 and zeros, frame 7 gives "007" and frame 1234
// gives "1234".
std::string TCounterPattern::NumberOf(std::size_t Frame) const
{
    std::string number = std::to_string(Frame);
    if (number.size() < static_cast<std::size_t>(Width))
        number.insert(0, static_cast<std::size_t>(Width) - number.size(), Zeros ? '0' : ' ');
    return number;
}

std::string TCounterPattern::NameOf(std::size_t Frame) const { return Before + NumberOf(Frame) + After; }

// The reverse of NumberOf: the frame whose number is written exactly so, or nothing when there is
// none below Frames.
std::optional<std::size_t> TCounterPattern::FrameOfNumber(std::string_view Number, std::size_t Frames) const
{
    // Leading blanks are the padding of a width without zeros. For an empty or all-blank text the
    // search gives npos, and the minimum brings it down to the size, since substr throws for a
    // start beyond the end.
    const std::optional<std::int64_t> frame = WholeNumberOf(
        Number.substr(std::min(Number.find_first_not_of(' '), Number.size())));
    // Writing the frame again and comparing accepts one spelling per frame. For "%03d", "007" is
    // frame 7, but "7" and "0007" are not numbers that this pattern would write.
    if (!frame || static_cast<std::size_t>(*frame) >= Frames || NumberOf(static_cast<std::size_t>(*frame)) != Number)
        return std::nullopt;
    return static_cast<std::size_t>(*frame);
}

std::size_t TRenderRequest::Frames() const
{
    // An absent range counts as 0 and the leading 1 covers a request without ranges, which is one
    // drawing. With two ranges the larger count is given; ParseRequest refuses ranges of unequal
    // length.
    return std::max<std::size_t>({1, AlfaRange ? AlfaRange->Frames() : 0, BetaRange ? BetaRange->Frames() : 0});
}

namespace {

// The two ends of --line: four whole numbers, columns and rows, each of 32 bits.
std::optional<std::array<std::int32_t, 4>> LineOf(const std::string& text)
{
    std::array<std::int32_t, 4> ends{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // The first three numbers must end at a comma, and the last takes all that remains. In
        // "370,253,373,245" the pieces start at 0, 4, 8 and 12. Too few commas end the search with
        // npos, and anything beyond a fourth number stays in the last piece, which must still read
        // as one whole number.
        const std::size_t comma = i + 1 < ends.size() ? text.find(',', start) : text.size();
        if (comma == std::string::npos)
            return std::nullopt;
        const auto value = WholeNumberOf(std::string_view(text).substr(start, comma - start), true);
        // Tested in 64 bits before the cast, which would otherwise change a value that does not
        // fit.
        if (!value || *value < INT32_MIN || *value > INT32_MAX)
            return std::nullopt;
        ends[i] = static_cast<std::int32_t>(*value);
        start = comma + 1;
    }
    return ends;
}

} // namespace

// At the end exactly one outcome is set: Print for --help and --version, Error with Status 2, or
// Request. InView bars the options that make no sense inside a list, --views among them, so lists
// cannot nest.
TParseResult ParseRequest(const std::vector<std::string>& Arguments, TPanelTextOf PanelText, bool InView)
{
    TParseResult result;
    // Writes into the shared result and returns a copy of it, so each refusal below is a single
    // return. The request read so far is left behind.
    const auto usage = [&result](const std::string& message) {
        result.Status = 2;
        result.Error = message;
        return result;
    };
    TRenderRequest request;
    std::vector<std::string> positional;
    // Kept beside the request because the rules below ask whether these options were given at all;
    // --format is also checked against OUTPUT, which may come after it.
    std::optional<std::string> formatText, delayText;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < Arguments.size(); ++i) {
        const std::string& arg = Arguments[i];
        // A lone "-" and an empty text are too short to be options and count as OUTPUT. After "--"
        // everything does, so a file name such as "-x.png" can be given.
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            if (!optionsEnded && arg.size() > 1 && arg[0] == '-')
                return usage("unknown option '" + arg + "'");
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Returns at once: what follows on the command line is not looked at, though a mistake
        // before it has already been reported.
        if ((arg == "--help" || arg == "--version") && !InView) {
            result.Print = arg == "--help" ? std::string(Synopsis) + Help
                                           : std::string("orthoplot-render ") + ORTHOPLOT_VERSION + "\n";
            return result;
        }
        const auto equals = arg.find('=');
        // The first '=' splits name from text, so "--trace=a=b" gives the name "trace" and the
        // text "a=b". For "--alfa=30" the '=' is at 6 and the name is 4 long.
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const std::optional<TPanelField> field = FieldNamed(name);
        const bool known = name == "format" || name == "steps" || name == "trace" || name == "delay" ||
            name == "line" || (name == "views" && !InView);
        if (!field && !known)
            return usage(InView && (name == "views" || name == "help" || name == "version")
                             ? "'" + arg + "' cannot be given in a list of views"
                             : "unknown option '" + arg + "'");
        std::string text;
        if (equals != std::string::npos)
            text = arg.substr(equals + 1);
        else if (i + 1 < Arguments.size())
            text = Arguments[++i]; // taken as it stands, also when it begins with "-"
        else
            return usage("option '" + arg + "' needs a text");
        if (field) {
            // A text with a colon for an angle is a range (the command line's own rule), and the
            // option given last counts: a range replaces the text before it, and a text a range.
            const bool angle = *field == TPanelField::Alfa || *field == TPanelField::Beta;
            // For a field that is no angle this refers to BetaRange, but range is then left alone:
            // both uses below stand behind the test of angle.
            std::optional<TAngleRange>& range = *field == TPanelField::Alfa ? request.AlfaRange : request.BetaRange;
            std::optional<std::string>& given = request.Texts[static_cast<std::size_t>(*field)];
            if (angle && text.find(':') != std::string::npos) {
                range.emplace();
                if (const auto reason = TAngleRange::Read(text, *range))
                    return usage("--" + name + ": " + *reason);
                given.reset();
            } else {
                // Only a field's text is converted; a range is read from the argument's own bytes.
                given = PanelText ? PanelText(text) : text;
                if (angle)
                    range.reset();
            }
        } else if (name == "format") {
            formatText = text;
        } else if (name == "steps") {
            // Steps is tested for being present, not for its value, here and below, so "--steps 0"
            // counts as given.
            request.Steps = WholeNumberOf(text);
            if (!request.Steps)
                return usage("--steps takes a whole number of pixel writes from 0, not '" + text + "'");
        } else if (name == "delay") {
            delayText = text;
            const auto delay = DelayOf(text);
            if (!delay)
                return usage("--delay takes milliseconds in tens from 0 to 655350, not '" + text + "'");
            request.Delay = *delay;
        } else if (name == "views") {
            request.Views = text;
        } else if (name == "line") {
            request.Line = LineOf(text);
            if (!request.Line)
                return usage("--line takes the two ends as four whole numbers C1,R1,C2,R2, not '" + text + "'");
        } else {
            request.Trace = text;
        }
    }

    // Handled before the rules about OUTPUT, since a list has none of its own and would fail as
    // "missing OUTPUT".
    if (request.Views) {
        const bool texts = std::any_of(request.Texts.begin(), request.Texts.end(),
                                       [](const std::optional<std::string>& text) { return text.has_value(); });
        if (!positional.empty() || texts || request.Frames() > 1 || formatText || delayText || request.Steps ||
            request.Trace || request.Line)
            return usage("--views takes nothing else: each line of the list gives its own options and OUTPUT");
        if (request.Views->empty())
            return usage("--views needs a file name");
        result.Request = std::move(request);
        return result;
    }
    if (request.Line) {
        const bool texts = std::any_of(request.Texts.begin(), request.Texts.end(),
                                       [](const std::optional<std::string>& text) { return text.has_value(); });
        if (texts || request.AlfaRange || request.BetaRange || request.Steps || delayText)
            return usage("--line draws one line of one's own: it goes with OUTPUT, --format and --trace only");
    }
    // "--alfa 5:360:5" gives 72 frames and "--beta 90:10:-10" gives 9, so these two cannot go
    // together.
    if (request.AlfaRange && request.BetaRange && request.AlfaRange->Frames() != request.BetaRange->Frames())
        return usage("the range of --alfa gives " + std::to_string(request.AlfaRange->Frames()) +
                     " frames and that of --beta " + std::to_string(request.BetaRange->Frames()) +
                     ": ranges given together must give as many");
    if (positional.size() > 1 || (positional.empty() && !request.Trace))
        return usage(positional.empty() ? "missing OUTPUT" : "more than one OUTPUT");
    if (request.Trace && request.Trace->empty())
        return usage("--trace needs a file name");
    if (request.Trace && (request.AlfaRange || request.BetaRange))
        return usage("--trace writes one drawing, not the frames of a range");
    // Only a trace is asked for here, as the test above let no other request without OUTPUT
    // through. Options that shape a picture are refused rather than ignored, and Kind is not set
    // on this way out.
    if (positional.empty()) {
        if (formatText || request.Steps || delayText)
            return usage("missing OUTPUT for the picture");
        result.Request = std::move(request);
        return result;
    }
    request.Output = positional.front();
    // Stays nullptr without --format, which a file name allows because its ending decides, but
    // standard output does not.
    const TFileKind* format = nullptr;
    if (formatText) {
        format = OutputKindNamed(*formatText);
        if (!format)
            return usage("unknown --format '" + *formatText + "' (" + PictureKindNames() + ")");
    }
    if (request.ToStandardOutput()) {
        if (!format)
            return usage("OUTPUT '-' (standard output) needs --format " + PictureKindNames());
        if (request.Trace && *request.Trace == "-")
            return usage("the picture and the trace cannot both go to standard output");
        request.Kind = format;
    } else {
        // Sets request.Counter when the name is a pattern. For standard output this is not called,
        // so Counter stays empty there.
        if (const auto reason = ParseCounter(request.Output, request.Counter))
            return usage(*reason);
        const TFileKind* named = OutputKindOfName(request.Output);
        if (!named)
            return usage("OUTPUT must end in " + PictureKindEndings() + ": '" + request.Output + "'");
        // The kinds are compared by address, so both lookups have to return the same object for
        // the same kind.
        if (format && format != named)
            return usage("--format " + *formatText + " does not agree with OUTPUT '" + request.Output + "'");
        request.Kind = named;
    }
    // A GIF name with a counter is no animation: "turn-%02d.gif" gives a file for each frame.
    // Several frames need one or the other, while a range of a single frame may go to any kind of
    // OUTPUT.
    const bool animation = request.ToGif() && !request.Counter;
    if (request.Frames() > 1 && !animation && !request.Counter)
        return usage("the range gives " + std::to_string(request.Frames()) +
                     " frames: OUTPUT must end in .gif, or hold a counter such as frame-%03d.png");
    if (delayText && !request.ToGif())
        return usage("--delay is for a GIF OUTPUT");
    if (request.Steps && request.ToVector())
        return usage("--steps draws a picture; an SVG holds the whole drawing");
    // The counter itself is refused, even for a request of one frame; the ranges were already
    // refused with --trace above.
    if (request.Counter && request.Trace)
        return usage("--trace writes one drawing, not the files of a counter");
    if (request.Counter && request.Line)
        return usage("--line draws one picture, not the files of a counter");
    result.Request = std::move(request);
    return result;
}
