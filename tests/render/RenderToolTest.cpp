// orthoplot-render as a user runs it: its picture against a Start on the real forms, its exit
// status and messages, and its usage errors.
#include <gtest/gtest.h>

#include <QImage>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "GoldenPanels.h"
#include "PngPixels.h"
#include "TestSupport.h"
#include "ToolRun.h"
#include "drawing/DrawingRecord.h"
#include "files/PictureEncoding.h"
#include "panel/ControlPanel.h"
#include "panel/PanelFields.h"
#include "panel/View3D.h"
#include "platforms/qt/QtPlatform.h"

namespace fs = std::filesystem;

namespace {

// Sets the picture of orthoplot-render, run as a separate program, beside the one that a Start on
// the real forms draws in this process. RunTool gives the exit status and the output, PpmPixels
// strips a file to its RGB rows, and StartHere gives rows of the same layout, so the two compare
// as strings. The forms are globals that StartHere replaces, while the files live in a directory
// made for each test and removed after it.
class RenderTool : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        dir_ = fs::temp_directory_path() / ("render-test-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
        ProgramTest::TearDown();
    }
    std::string Output(const char* name) const { return (dir_ / name).string(); }

    // The picture that a Start on freshly created forms of this process gives, as binary RGB rows.
    using Field = TEdit* TControl_Panel::*;
    // Puts the given texts into the edits in the order listed, clicks Start and reads the picture
    // back. The forms are made anew first, since a text set by an earlier call would otherwise
    // still stand in a field that this list does not name; an empty list thus means the default
    // panel. Pointers to the earlier forms are no longer good after a call.
    static std::string StartHere(const std::vector<std::pair<Field, std::string>>& fields)
    {
        Application->DestroyForms();
        Application->CreateForm(Control_Panel);
        for (const auto& [field, text] : fields)
            (Control_Panel->*field)->SetText(text);
        Control_Panel->Start_Button->Click();
        return PictureRgb();
    }

    fs::path dir_;
};

// Checks the header and the size of a PPM file and gives the bytes after the header. The header is
// 3 + 8 + 4 = 15 bytes, the rows 750 * 500 * 3 = 1,125,000. The checks are EXPECT, since ASSERT
// cannot stand in a function that returns a value; a file shorter than the header, such as an
// empty one, makes substr throw, which fails the test.
std::string PpmPixels(const std::string& file)
{
    const std::string header = "P6\n750 500\n255\n";
    EXPECT_EQ(file.compare(0, header.size(), header), 0) << "not a 750 x 500 binary RGB pixmap";
    EXPECT_EQ(file.size(), header.size() + 750u * 500u * 3u);
    return file.substr(header.size());
}

} // namespace

TEST_F(RenderTool, DefaultPanelGivesTheStartPicture)
{
    const ToolRun run = RunTool({Output("mesh.ppm")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(PpmPixels(ReadFile(Output("mesh.ppm"))) == StartHere({}));
}

TEST_F(RenderTool, FieldsTakeTheTextsAsTheyStand)
{
    // "-3.5" as a separate argument and after "=", a text with a trailing blank, and EditY2 from
    // the proportion rule ("3.17" for x from -3.5 to 5).
    const ToolRun run = RunTool({"--x1", "-3.5", "--x2=5", "--alfa", "120 ", "--bound-y1", "-1.5", Output("a.ppm")});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string here = StartHere({{&TControl_Panel::EditX1, "-3.5"},
                                        {&TControl_Panel::EditX2, "5"},
                                        {&TControl_Panel::EditY2, "3.17"},
                                        {&TControl_Panel::EditAlfa, "120 "},
                                        {&TControl_Panel::EditBoundY1, "-1.5"}});
    EXPECT_TRUE(PpmPixels(ReadFile(Output("a.ppm"))) == here);

    // An explicit --y2 wins over the proportion rule.
    const ToolRun withY2 = RunTool({"--x2", "5", "--y2", "2.17", Output("b.ppm")});
    EXPECT_EQ(withY2.status, 0);
    EXPECT_TRUE(PpmPixels(ReadFile(Output("b.ppm"))) ==
                StartHere({{&TControl_Panel::EditX2, "5"}, {&TControl_Panel::EditY2, "2.17"}}));
    EXPECT_TRUE(ReadFile(Output("a.ppm")) != ReadFile(Output("b.ppm")));
}

TEST_F(RenderTool, AllThreeFormatsHoldTheSamePicture)
{
    ASSERT_EQ(RunTool({"--beta", "60", Output("p.ppm")}).status, 0);
    ASSERT_EQ(RunTool({"--beta", "60", Output("p.png")}).status, 0);
    ASSERT_EQ(RunTool({"--beta", "60", Output("p.BMP")}).status, 0);
    const QImage ppm(QString::fromStdString(Output("p.ppm")));
    for (const char* other : {"p.png", "p.BMP"}) {
        const QImage image(QString::fromStdString(Output(other)));
        ASSERT_EQ(image.size(), QSize(750, 500)) << other;
        // The files may load as different QImage pixel formats, so both sides are brought to
        // RGB888 and just the colours count. A PPM that failed to load shows here as well, since
        // it cannot equal an image of 750 x 500.
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB888), ppm.convertToFormat(QImage::Format_RGB888)) << other;
    }
}

TEST_F(RenderTool, StartThatEndsWithAnErrorReportsItAndStillWritesThePicture)
{
    const struct {
        std::vector<std::string> args;
        const char* message;
        bool cleared;
    } cases[] = {
        {{"--alfa", "0"}, "orthoplot-render: Floating point division by zero.\n", true},
        {{"--x1", "1", "--x2", "1", "--y2", "1"}, "orthoplot-render: Floating point division by zero.\n", true},
        {{"--bound-x2", "1.8e38"}, "orthoplot-render: Floating point overflow.\n", false},
        {{"--x1", "1e400"}, "orthoplot-render: Floating point overflow.\n", false},
        {{"--x1", "-1e-7", "--x2", "0", "--y2", "1"}, "orthoplot-render: Invalid floating point operation.\n", true},
        // The first N writes of a drawing that faults before its first: the fault, from step 0 on.
        {{"--alfa", "0", "--steps", "0"}, "orthoplot-render: Floating point division by zero.\n", true},
        {{"--alfa", "0", "--steps", "1"}, "orthoplot-render: Floating point division by zero.\n", true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(Output("e.ppm"));
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, c.message);
        // Whether the Start got as far as clearing or not, the picture is white: nothing was drawn.
        const std::string pixels = PpmPixels(ReadFile(Output("e.ppm")));
        // A byte of 0xff in all three colours is white. PpmPixels has already checked the length,
        // so empty pixels cannot pass as a white picture.
        EXPECT_TRUE(pixels == std::string(pixels.size(), '\xff')) << c.message;
        // The next row must not find this picture if its own run writes none.
        fs::remove(Output("e.ppm"));
    }
}

TEST_F(RenderTool, BadUsageIsOneLineAndWritesNothing)
{
    const std::string frame = Output("f-%03d.png");
    // Some of the limits in numbers: 0:360:0.05 would give 360 / 0.05 + 1 = 7,201 frames; 5:15:5
    // gives 5, 10 and 15, so 3 frames, and 0:10:2 gives 6. A GIF holds its delay in hundredths of
    // a second in 16 bits, so the longest is 65535 * 10 = 655350 ms, and 15 ms falls between two
    // steps.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--gamma", "1", "x.png"}, "unknown option '--gamma'"},
        {{"--alfa"}, "option '--alfa' needs a text"},
        {{}, "missing OUTPUT"},
        {{"picture.tif"}, "OUTPUT must end in .png, .bmp, .ppm, .gif or .svg: 'picture.tif'"},
        {{"-x", "a.png"}, "unknown option '-x'"},
        {{"--steps", "-1", "a.png"}, "--steps takes a whole number of pixel writes from 0, not '-1'"},
        {{"--steps", "1.5", "a.png"}, "--steps takes a whole number of pixel writes from 0, not '1.5'"},
        {{"--steps", "", "a.png"}, "--steps takes a whole number of pixel writes from 0, not ''"},
        {{"--steps", "10"}, "missing OUTPUT"},
        {{"--steps", "10", "--trace", "t.jsonl"}, "missing OUTPUT for the picture"},
        {{"--trace", "-", "--format", "png", "-"}, "the picture and the trace cannot both go to standard output"},
        // Ranges of angles, counters and the views.
        {{"--alfa", "0:360:0", "t.gif"}, "--alfa: the range '0:360:0' has the step 0"},
        {{"--beta", "0:90:-10", "t.gif"}, "--beta: the range '0:90:-10' steps away from 90"},
        {{"--alfa", "0:360:0.05", "t.gif"}, "--alfa: the range '0:360:0.05' gives more than 3,600 frames"},
        {{"--alfa", "0:1e2:5", "t.gif"}, "--alfa: '1e2' in the range '0:1e2:5' is not a decimal number"},
        {{"--alfa", "5:15:5", "--beta", "0:10:2", "t.gif"},
         "the range of --alfa gives 3 frames and that of --beta 6: ranges given together must give as many"},
        {{"--alfa", "5:15:5", Output("t.png")},
         "the range gives 3 frames: OUTPUT must end in .gif, or hold a counter such as frame-%03d.png"},
        {{"--alfa", "5:15:5", "--trace", "t.jsonl", "t.gif"}, "--trace writes one drawing, not the frames of a range"},
        {{Output("f-%d-%02d.png")}, "OUTPUT '" + Output("f-%d-%02d.png") + "' has more than one counter"},
        {{"--alfa", "1:2:1", Output("f-%s-%d.png")},
         "OUTPUT '" + Output("f-%s-%d.png") +
             "' has a '%' that is not a counter such as %d or %03d (%% is a percent sign)"},
        // A text of an angle with a colon is a range, of three parts.
        {{"--alfa", "5:10", "t.png"}, "--alfa: the range '5:10' does not have the three parts FROM:TO:STEP"},
        {{"--beta", "5:10:1:2", "t.png"}, "--beta: the range '5:10:1:2' does not have the three parts FROM:TO:STEP"},
        {{"--alfa", ":", "t.png"}, "--alfa: the range ':' does not have the three parts FROM:TO:STEP"},
        {{"--delay", "0000015", "t.gif"}, "--delay takes milliseconds in tens from 0 to 655350, not '0000015'"},
        {{"--delay", "655360", "t.gif"}, "--delay takes milliseconds in tens from 0 to 655350, not '655360'"},
        {{"--delay", "15", "t.gif"}, "--delay takes milliseconds in tens from 0 to 655350, not '15'"},
        {{"--delay", "100", frame}, "--delay is for a GIF OUTPUT"},
        {{"--steps", "5", "t.svg"}, "--steps draws a picture; an SVG holds the whole drawing"},
        {{"--views", "v.txt", "t.png"},
         "--views takes nothing else: each line of the list gives its own options and OUTPUT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, UsageLine(c.message));
    }
    EXPECT_TRUE(fs::is_empty(dir_));
    // Rows with bare names would have written into the working directory, which the check of dir_
    // does not see. A file of such a name already lying there fails the test too.
    for (const char* name : {"x.png", "t.gif", "t.jsonl", "t.svg", "t.png"})
        EXPECT_FALSE(fs::exists(name)) << name;
}

// The first N pixel writes (--steps N) and the drawing as a trace (--trace), against the drawing
// recorded in this process.
TEST_F(RenderTool, StepsDrawTheFirstWritesAndTheTraceListsThemAll)
{
    // The panel still holds its texts from SetUp and the tool is run without field options, so
    // both sides draw the default panel.
    const TDrawingRecord record = TDrawingRecord::OfTexts(TextsOf(*Control_Panel));
    const std::int64_t last = record.Steps();
    // No write, the first, a count further on, one short of the end and one past it. The count
    // past the end has to stay last: the file it leaves is read below as the whole drawing.
    for (const std::int64_t n : {std::int64_t(0), std::int64_t(1), std::int64_t(517), last - 1, last + 1000}) {
        SCOPED_TRACE(n);
        const ToolRun run = RunTool({"--steps", std::to_string(n), Output("steps.ppm")});
        EXPECT_EQ(run.status, 0) << run.err;
        std::string expected(750 * 500 * 3, '\xff');
        // Writes are numbered from 1, so a count of 0 leaves the picture white, and min stops at
        // the last write when n lies past it.
        for (std::int64_t k = 1; k <= std::min(n, last); ++k) {
            const TPoint p = record.Write(k).Pixel.Pixel;
            // Rows lie one after another with 3 bytes a pixel: column 370 of row 253 starts at 3 *
            // (253 * 750 + 370) = 570,360.
            const std::size_t at = 3 * (static_cast<std::size_t>(p.Y) * 750 + static_cast<std::size_t>(p.X));
            // The length 3 has to be given, as the zero bytes of red would otherwise end the text
            // after its first byte. A pixel written twice just turns red again.
            expected.replace(at, 3, "\xff\0\0", 3);
        }
        EXPECT_TRUE(PpmPixels(ReadFile(Output("steps.ppm"))) == expected);
    }

    // A count of any number of digits: past the last step, all of them.
    const std::string all = ReadFile(Output("steps.ppm"));
    // Nineteen nines are more than a signed 64-bit number holds (9,223,372,036,854,775,807),
    // twenty more than an unsigned one, and 400 more than a double. The last text is long through
    // its leading zeros, so its length alone says nothing about its value.
    for (const std::string& digits : {std::string(19, '9'), std::string(20, '9'), std::string(400, '9'),
                                      std::string(30, '0') + std::to_string(last + 1000)}) {
        SCOPED_TRACE(digits.substr(0, 40));
        const ToolRun run = RunTool({"--steps", digits, Output("digits.ppm")});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(ReadFile(Output("digits.ppm")) == all);
    }

    const ToolRun traced = RunTool({"--trace", Output("trace.jsonl")});
    EXPECT_EQ(traced.status, 0) << traced.err;
    std::istringstream lines(ReadFile(Output("trace.jsonl")));
    std::string line, previous;
    std::getline(lines, line);
    EXPECT_EQ(
        line.rfind("{\"format\":\"orthoplot-trace\",\"version\":1,\"panel\":{\"alfa\":\"20\",\"beta\":\"30\",", 0), 0u);
    // Every segment's pixels, in the order of the records, are the drawing's writes.
    std::int64_t writes = 0, segments = 0;
    // Reads the segment lines and stops at the first line of another kind. That line stays in
    // previous and has to be the end line, which is checked after the loop.
    while (std::getline(lines, line)) {
        previous = line;
        if (line.rfind("{\"segment\":", 0) != 0)
            break;
        ASSERT_EQ(line.rfind("{\"segment\":" + std::to_string(segments) + ",", 0), 0u);
        ++segments;
        // The text searched for is 10 characters long, so + 9 points at the list's opening
        // bracket; the length runs through the bracket that closes the list before "d". The result
        // looks like [[370,253],[370,252]].
        const std::size_t from = line.find("\"pixels\":[") + 9;
        std::istringstream pixels(line.substr(from, line.find("],\"d\":", from) - from + 1));
        char c = 0;
        int x = 0, y = 0;
        pixels >> c; // the list's '['
        // One turn takes [370,253] apart: bracket, column, comma, row, bracket. An empty list
        // gives ']' here and ends the loop at once; after the last pixel the list's closing
        // bracket is taken below, and the next read fails at the end of the text.
        while (pixels >> c && c == '[' && pixels >> x >> c >> y >> c) {
            ++writes;
            // Ends the test before Write is asked for a number past the last one.
            ASSERT_LE(writes, last);
            ASSERT_EQ(record.Write(writes).Pixel.Pixel, (TPoint{x, y})) << "write " << writes;
            pixels >> c; // ',' or the list's ']'
        }
    }
    // The loop shows that the listed pixels are right and in order; this shows that none is left
    // out.
    EXPECT_EQ(writes, last);
    EXPECT_EQ(segments, static_cast<std::int64_t>(record.Segments().size()));
    EXPECT_EQ(previous,
              "{\"end\":\"ok\",\"segments\":" + std::to_string(segments) + ",\"steps\":" + std::to_string(last) + "}");
    EXPECT_FALSE(std::getline(lines, line));

    // A drawing that ends in a fault: its trace says so, on standard output.
    const ToolRun fault = RunTool({"--alfa", "0", "--trace", "-"});
    EXPECT_EQ(fault.status, 1);
    EXPECT_EQ(fault.err, "orthoplot-render: Floating point division by zero.\n");
    // The fault comes before the first segment, so both counts are 0. The newline in front shows
    // that the trace has a line before its end line all the same.
    EXPECT_NE(fault.out.find("\n{\"end\":\"fault\",\"message\":\"Floating point division by zero.\",\"segments\":0,"
                             "\"steps\":0}\n"),
              std::string::npos);
}

TEST_F(RenderTool, HelpAndVersion)
{
    const ToolRun help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: orthoplot-render", 0), 0u);
    for (const char* told : {"[--format png|bmp|ppm|gif|svg] [--delay MS] [--steps N] [--trace FILE] OUTPUT\n",
                             "orthoplot-render --views FILE\n", "OUTPUT \"-\" is standard output", "FROM:TO:STEP",
                             "orthoplot-render --alfa 5:360:5 turn.gif", "frames/tilt-%02d.png", "--steps N draws only",
                             "--trace FILE writes", "Exit status:\n", "\n  0  ", "\n  1  ", "\n  2  "})
        EXPECT_NE(help.out.find(told), std::string::npos) << told;
    const ToolRun version = RunTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("orthoplot-render ", 0), 0u);
}

// orthoplot-render gives every golden picture bit for bit, with its status and message.
TEST_F(RenderTool, GoldenPictures)
{
    for (const GoldenPanel& golden : GoldenPanels()) {
        SCOPED_TRACE(golden.file);
        std::vector<std::string> args;
        for (const auto& [name, text] : golden.options)
            args.insert(args.end(), {"--" + name, text});
        args.push_back(Output("golden.ppm"));
        const ToolRun run = RunTool(args);
        // An empty message marks a drawing that ends without an error; any other is the text of
        // the fault, without the program's name in front.
        EXPECT_EQ(run.status, golden.message.empty() ? 0 : 1);
        EXPECT_EQ(run.err, golden.message.empty() ? "" : "orthoplot-render: " + golden.message + "\n");
        EXPECT_TRUE(PpmPixels(ReadFile(Output("golden.ppm"))) == GoldenRgb(golden.file));
    }
}

// The view's "Save Picture As…" writes the picture that orthoplot-render writes for the same panel.
TEST_F(RenderTool, APictureSavedFromTheViewIsOrthoplotRendersPicture)
{
    // fields and options give the same panel in two forms, so a change to one needs the same
    // change to the other.
    const struct {
        std::vector<std::pair<Field, std::string>> fields;
        std::vector<std::string> options;
    } cases[] = {
        {{}, {}},
        {{{&TControl_Panel::EditAlfa, "120"},
          {&TControl_Panel::EditBeta, "45"},
          {&TControl_Panel::EditX1, "-2.5"},
          {&TControl_Panel::EditX2, "2.5"},
          {&TControl_Panel::EditY1, "-2"},
          {&TControl_Panel::EditY2, "1.33"}},
         {"--alfa", "120", "--beta", "45", "--x1", "-2.5", "--x2", "2.5", "--y1", "-2", "--y2", "1.33"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "the default panel" : "another view");
        // Has to come before the saving: the Start leaves its picture in Draw3D's image, and that
        // is what is saved.
        const std::string here = StartHere(c.fields);
        ASSERT_TRUE(SavePictureNamed(*Draw3D->Image->Picture()->Bitmap(), QString::fromStdString(Output("view.png")),
                                     PngKind()));
        std::vector<std::string> args = c.options;
        args.push_back(Output("render.png"));
        ASSERT_EQ(RunTool(args).status, 0);
        const PngPixels saved = ReadPngPixels(Output("view.png"));
        const PngPixels rendered = ReadPngPixels(Output("render.png"));
        EXPECT_EQ(saved.Error, "");
        EXPECT_TRUE(saved.Width == 750 && saved.Height == 500);
        // Pixels are compared before bytes: if just the last check fails, the files hold the same
        // picture and differ in their encoding.
        EXPECT_TRUE(saved.Rgb == rendered.Rgb);
        EXPECT_TRUE(saved.Rgb == here);
        EXPECT_TRUE(ReadFile(Output("view.png")) == ReadFile(Output("render.png")));
    }
}
