// orthoplot-render --line: a line of one's own drawn by the mesh's own pixel line on a white
// picture, and its trace with the simple DDA beside it; what may go with it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "drawing/DrawingRecord.h"
#include "drawing/PictureSize.h"
#include "files/FileKinds.h"
#include "files/Trace.h"

namespace fs = std::filesystem;

namespace {

// Sets the line that orthoplot-render draws beside the same line drawn and recorded in this
// process: the drawing tests run the tool, then compare its files or standard output with
// DrawnHere, LineTrace or the vector encoder. No form is needed, so the fixture stands on the
// plain test class. SetUp makes a directory and TearDown removes it with its contents, so each
// test starts with it empty, which the last check of the usage test needs.
class RenderLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("render-line-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Output(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// The line drawn in this process, as a file of the kind.
std::string DrawnHere(TPoint from, TPoint to, const TFileKind& kind)
{
    // Nothing here paints a background, so the match rests on a new bitmap of this size and format
    // starting out as the tool's picture does.
    TBitmap picture;
    picture.SetPixelFormat(TPixelFormat::pf24bit);
    picture.SetWidth(PictureWidth);
    picture.SetHeight(PictureHeight);
    DrawLine(from, to, {&picture, PictureWidth, PictureHeight});
    const std::vector<std::uint8_t> bytes = kind.EncodePicture(picture);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST_F(RenderLine, TheLineIsTheMeshsPixelLineOnWhiteAndItsTraceItsRecord)
{
    // text is what the tool is given, from and to are the same ends for this process: change them
    // together. The row off the picture has to stay last, since the trace it leaves is read after
    // the loop.
    const struct {
        const char* text;
        TPoint from, to;
    } lines[] = {
        {"370,245,370,253", {370, 245}, {370, 253}}, // class 1
        {"370,253,370,245", {370, 253}, {370, 245}}, // class 2
        {"370,253,373,245", {370, 253}, {373, 245}}, // class 7
        {"378,248,370,245", {378, 248}, {370, 245}}, // drawn from its left end
        {"5,5,5,5", {5, 5}, {5, 5}},                 // a single point
        {"-3,10,40,10", {-3, 10}, {40, 10}},         // an end off the picture: nothing drawn
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.text);
        const ToolRun run = RunTool({"--line", l.text, "--trace", Output("line.jsonl"), Output("line.ppm")});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(ReadFile(Output("line.ppm")) == DrawnHere(l.from, l.to, *KindNamed("ppm")));
        EXPECT_EQ(ReadFile(Output("line.jsonl")), LineTrace(TDrawingRecord::OfLine(l.from, l.to)));
    }
    // Class 7 as its trace tells it: e and its steps, and the DDA that differs at one pixel.
    const std::string trace = ReadFile(Output("line.jsonl"));
    const ToolRun seven = RunTool({"--line", "370,253,373,245", "--trace", "-"});
    EXPECT_EQ(seven.status, 0) << seven.err;
    // The first value of a d pair chooses the pixel, the second is what the next pixel starts
    // from. The start is 8 - 2 * 3 = 2; a value below 0 steps the column and adds 10, any other
    // keeps the column and takes 6 away: 2, -4, 6, 0. That 0 keeps column 371 in row 249, where
    // the DDA has 370 + 4 * 3 / 8 = 371.5 and rounds to 372.
    EXPECT_EQ(seven.out,
              "{\"format\":\"orthoplot-trace\",\"version\":1,\"width\":750,\"height\":500,"
              "\"line\":[370,253,373,245]}\n"
              "{\"segment\":0,\"from\":[370,253],\"to\":[373,245],\"class\":7,\"dx\":3,\"dy\":-8,"
              "\"pixels\":[[370,253],[370,252],[371,251],[371,250],[371,249],[372,248],[372,247],"
              "[373,246],[373,245]],"
              "\"d\":[null,[2,-4],[-4,6],[6,0],[0,-6],[-6,4],[4,-2],[-2,8],[8,2]],"
              "\"dda\":[[370,253],[370,252],[371,251],[371,250],[372,249],[372,248],[372,247],"
              "[373,246],[373,245]]}\n"
              "{\"end\":\"ok\",\"segments\":1,\"steps\":9}\n");
    // trace holds the loop's last file, the row off the picture: its lists are empty and a reason
    // stands beside them.
    EXPECT_NE(trace.find("\"pixels\":[],\"d\":[],\"dda\":[],\"reason\":\"Nothing is drawn: the end P (-3, 10)"),
              std::string::npos)
        << trace;
}

TEST_F(RenderLine, EveryKindOfPictureAndTheVectorGraphicsTakeTheLine)
{
    for (const char* kind : {"png", "bmp"}) {
        SCOPED_TRACE(kind);
        const std::string name = std::string("line.") + kind;
        const ToolRun run = RunTool({"--line", "370,253,373,245", Output(name.c_str())});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(ReadFile(Output(name.c_str())) == DrawnHere({370, 253}, {373, 245}, *KindNamed(kind)));
    }
    const ToolRun gif = RunTool({"--line", "370,253,373,245", "--format", "gif", "-"});
    EXPECT_EQ(gif.status, 0) << gif.err;
    EXPECT_EQ(gif.out.substr(0, 6), "GIF89a");
    const ToolRun svg = RunTool({"--line", "370,253,373,245", "--format", "svg", "-"});
    EXPECT_EQ(svg.status, 0) << svg.err;
    // The vector line runs through pixel centres, so column 370 becomes 370.5.
    EXPECT_NE(svg.out.find("<polyline points=\"370.5,253.5 373.5,245.5\"/>"), std::string::npos) << svg.out;
    EXPECT_EQ(svg.out, SvgKind().EncodeVector(TDrawingRecord::OfLine({370, 253}, {373, 245})));
}

TEST_F(RenderLine, ItGoesWithAnOutputTheFormatAndTheTraceOnly)
{
    const std::string alone = "--line draws one line of one's own: it goes with OUTPUT, --format and --trace only";
    // The ends have to fit a signed 32-bit number: 2147483648 is one more than the largest.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--line", "1,2,3", "x.png"}, "--line takes the two ends as four whole numbers C1,R1,C2,R2, not '1,2,3'"},
        {{"--line", "1,2,3,4,5", "x.png"},
         "--line takes the two ends as four whole numbers C1,R1,C2,R2, not '1,2,3,4,5'"},
        {{"--line", "1, 2,3,4", "x.png"},
         "--line takes the two ends as four whole numbers C1,R1,C2,R2, not '1, 2,3,4'"},
        {{"--line", "1,2,3,2147483648", "x.png"},
         "--line takes the two ends as four whole numbers C1,R1,C2,R2, not '1,2,3,2147483648'"},
        {{"--line", "1,2,3,4", "--alfa", "30", "x.png"}, alone},
        {{"--alfa", "5:10:1", "--line", "1,2,3,4", "x.gif"}, alone},
        {{"--line", "1,2,3,4", "--steps", "3", "x.png"}, alone},
        {{"--line", "1,2,3,4", "--delay", "20", "x.gif"}, alone},
        {{"--line", "1,2,3,4", "f-%02d.png"}, "--line draws one picture, not the files of a counter"},
        {{"--views", "-", "--line", "1,2,3,4"},
         "--views takes nothing else: each line of the list gives its own options and OUTPUT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = c.args;
        // Picture names move into the test's directory, so that a file written despite the error
        // would show in the is_empty check below.
        for (std::string& arg : args)
            if (arg.size() > 4 && (arg.ends_with(".png") || arg.ends_with(".gif")))
                arg = Output(arg.c_str());
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, UsageLine(c.message));
    }
    EXPECT_TRUE(fs::is_empty(dir_));
}
