// orthoplot-render's frames, views and vector output as a user runs them: an animated GIF
// decoded by a decoder of its own (Pillow) against the PNGs of the same texts, one file a frame
// and a fault that keeps the frames before it, a list of views drawn in one process against each
// drawn alone, and the SVG checked by an XML parser.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "StartSupport.h"
#include "ToolRun.h"
#include "drawing/DrawingRecord.h"
#include "files/VectorPicture.h"
#include "panel/PanelFields.h"

namespace fs = std::filesystem;

namespace {

class RenderFrames : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        dir_ = fs::temp_directory_path() / ("render-frames-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
        ProgramTest::TearDown();
    }
    std::string Output(const std::string& name) const { return (dir_ / name).string(); }

    // The RGB pixels of orthoplot-render's PPM for the arguments.
    std::string Alone(std::vector<std::string> args)
    {
        args.push_back(Output("alone.ppm"));
        RunTool(args);
        const std::string ppm = ReadFile(Output("alone.ppm"));
        fs::remove(Output("alone.ppm"));
        return ppm.size() > 15 ? ppm.substr(15) : "";
    }

    fs::path dir_;
};

// Runs a shell command line; its exit status.
int Shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST_F(RenderFrames, TheGifsFramesAreThePicturesOfTheirTexts)
{
    const ToolRun run = RunTool(
        {"--alfa", "10:100:30", "--beta=20:50:10", "--delay", "250", "--x1", "-3", Output("turn.gif")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string decode = std::string("/usr/bin/python3 ") + ORTHOPLOT_SOURCE_DIR +
        "/tests/render/decode_gif.py " + Output("turn.gif") + " " + dir_.string() + " > " + Output("info.json");
    ASSERT_EQ(Shell(decode), 0) << "Pillow (python3-pil) could not decode the GIF";
    EXPECT_EQ(ReadFile(Output("info.json")), "{\"frames\": 4, \"durations\": [250, 250, 250, 250], \"loop\": 0}\n");
    const char* alfa[] = {"10", "40", "70", "100"};
    const char* beta[] = {"20", "30", "40", "50"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(alfa[i]);
        const std::string frame = ReadFile(Output(std::to_string(i) + ".ppm"));
        ASSERT_GT(frame.size(), 15u);
        EXPECT_TRUE(frame.substr(15) == Alone({"--alfa", alfa[i], "--beta", beta[i], "--x1", "-3"}));
    }

    // One frame is a still GIF; standard output takes the same bytes as a file.
    ASSERT_EQ(RunTool({"--alfa", "40", Output("still.gif")}).status, 0);
    const ToolRun piped = RunTool({"--alfa", "40", "--format", "gif", "-"});
    EXPECT_EQ(piped.status, 0);
    EXPECT_TRUE(piped.out == ReadFile(Output("still.gif")));
    ASSERT_EQ(Shell(std::string("/usr/bin/python3 ") + ORTHOPLOT_SOURCE_DIR + "/tests/render/decode_gif.py " +
                    Output("still.gif") + " " + dir_.string() + " > /dev/null"),
              0);
    EXPECT_TRUE(ReadFile(Output("0.ppm")).substr(15) == Alone({"--alfa", "40"}));
}

TEST_F(RenderFrames, ACounterWritesAFileAFrameAndAFaultKeepsTheFramesBefore)
{
    // The third frame's horizontal angle, 0, divides by zero.
    const ToolRun run = RunTool({"--alfa", "10:-10:-5", Output("f-%02d.png")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orthoplot-render: frame 2 (alfa \"0\", beta \"30\"): Floating point division by zero.\n");
    EXPECT_TRUE(fs::exists(Output("f-00.png")));
    EXPECT_TRUE(fs::exists(Output("f-01.png")));
    EXPECT_FALSE(fs::exists(Output("f-02.png")));
    ASSERT_EQ(RunTool({"--alfa", "5", Output("five.png")}).status, 0);
    EXPECT_TRUE(ReadFile(Output("f-01.png")) == ReadFile(Output("five.png")));
    // The animation is not written at all.
    const ToolRun gif = RunTool({"--alfa", "10:-10:-5", Output("t.gif")});
    EXPECT_EQ(gif.status, 1);
    EXPECT_FALSE(fs::exists(Output("t.gif")));

    // Counters with and without padding, and SVG files a frame.
    ASSERT_EQ(RunTool({"--beta", "20:40:10", Output("b%d.svg"), "--alfa", "70"}).status, 0);
    ASSERT_EQ(RunTool({"--beta", "30", "--alfa", "70", Output("b30.svg")}).status, 0);
    EXPECT_TRUE(fs::exists(Output("b0.svg")) && fs::exists(Output("b2.svg")));
    EXPECT_TRUE(ReadFile(Output("b1.svg")) == ReadFile(Output("b30.svg")));
    ASSERT_EQ(RunTool({"--alfa", "50:60:10", Output("p%4d%%.bmp")}).status, 0);
    EXPECT_TRUE(fs::exists(Output("p   0%.bmp")) && fs::exists(Output("p   1%.bmp")));
}

// Each frame is drawn from the texts given, with only its angle changed: an upper bound given for
// the window holds for every frame, and one not given follows from the others in each.
TEST_F(RenderFrames, EachFrameKeepsTheTextsGiven)
{
    const struct {
        std::vector<std::string> options;
        const char* range;
        std::vector<const char*> angles;
    } cases[] = {
        {{"--y2", "5"}, "5:6:1", {"5", "6"}},
        {{"--y2", "-1", "--x1", "-2"}, "40:20:-20", {"40", "20"}},
        {{"--x1", "-4", "--y1", "-1"}, "5:6:1", {"5", "6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.front() + " " + c.options[1]);
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--alfa", c.range, Output("r%d.ppm")});
        ASSERT_EQ(RunTool(args).status, 0);
        for (std::size_t i = 0; i < c.angles.size(); ++i) {
            std::vector<std::string> alone = c.options;
            alone.insert(alone.end(), {"--alfa", c.angles[i]});
            const std::string frame = ReadFile(Output("r" + std::to_string(i) + ".ppm"));
            ASSERT_GT(frame.size(), 15u);
            EXPECT_TRUE(frame.substr(15) == Alone(alone)) << "frame " << i;
        }
    }
}

TEST_F(RenderFrames, ViewsAreDrawnAsEachAloneWouldBe)
{
    WriteFile(Output("views.txt"),
              "# a lesson's pictures\n"
              "  \t # a comment after blanks\n"
              "--alfa 120 --beta 45 '" +
                  Output("a.ppm") +
                  "'\r\n"
                  "\n"
                  "  --x1=\"-2\" --x2 2 \"" +
                  Output("b.ppm") +
                  "\"\n"
                  "--x1 1 --x2 1 " +
                  Output("fault.ppm") +
                  "\n"
                  "--alfa 60 " +
                  Output("no/such/folder/c.ppm") +
                  "\n"
                  "--bound-x1 -1 " +
                  Output("d.ppm") + "\n");
    const ToolRun run = RunTool({"--views", Output("views.txt")});
    EXPECT_EQ(run.status, 2); // a file that could not be written
    const std::string list = Output("views.txt");
    EXPECT_EQ(run.err,
              "orthoplot-render: " + list + ":6: Floating point division by zero.\n" + "orthoplot-render: " + list +
                  ":7: cannot write '" + Output("no/such/folder/c.ppm") + "': No such file or directory\n");
    // Each view begins from the panel's stored texts: the view before it leaves nothing behind.
    EXPECT_TRUE(ReadFile(Output("a.ppm")).substr(15) == Alone({"--alfa", "120", "--beta", "45"}));
    EXPECT_TRUE(ReadFile(Output("b.ppm")).substr(15) == Alone({"--x1", "-2", "--x2", "2"}));
    EXPECT_TRUE(ReadFile(Output("fault.ppm")).substr(15) == Alone({"--x1", "1", "--x2", "1"}));
    EXPECT_TRUE(ReadFile(Output("d.ppm")).substr(15) == Alone({"--bound-x1", "-1"}));

    // From standard input, where a fault alone gives status 1.
    fs::remove(Output("a.ppm"));
    const std::string piped = "printf '%s\\n' '--alfa 120 --beta 45 " + Output("a.ppm") + "' '--x2 -3.5 " +
        Output("e.ppm") + "' | " + ORTHOPLOT_RENDER + " --views - 2> " + Output("err.txt");
    EXPECT_EQ(Shell(piped), 1);
    EXPECT_EQ(ReadFile(Output("err.txt")), "orthoplot-render: standard input:2: Floating point division by zero.\n");
    EXPECT_TRUE(ReadFile(Output("a.ppm")).substr(15) == Alone({"--alfa", "120", "--beta", "45"}));
}

TEST_F(RenderFrames, AListWithALineThatCannotBeReadDrawsNothing)
{
    const struct {
        std::string list;
        std::string error;
    } cases[] = {
        {"--alfa 10 a.png\n--gamma 1 b.png\n", ":2: unknown option '--gamma'"},
        {"a.png\n\n--alfa 0:360:0 b.gif\n", ":3: --alfa: the range '0:360:0' has the step 0"},
        {"--alfa '10 a.png\n", ":1: a quote ' that is not closed"},
        {"--views other.txt\n", ":1: '--views' cannot be given in a list of views"},
        {"--alfa 10\n", ":1: missing OUTPUT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        WriteFile(Output("views.txt"), c.list);
        const ToolRun run = RunTool({"--views", Output("views.txt")});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "orthoplot-render: " + Output("views.txt") + c.error + "\n");
        EXPECT_FALSE(fs::exists("a.png"));
    }
    const ToolRun missing = RunTool({"--views", Output("none.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "orthoplot-render: cannot read '" + Output("none.txt") + "': No such file or directory\n");
}

TEST_F(RenderFrames, TheSvgIsWellFormedXmlOfTheDrawing)
{
    const ToolRun run = RunTool({"--alfa", "150", "--y1", "-1", Output("mesh.svg")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Shell("xmllint --noout " + Output("mesh.svg")), 0) << "xmllint (libxml2-utils) found a fault";
    TypeOptions({{"alfa", "150"}, {"y1", "-1"}});
    EXPECT_TRUE(ReadFile(Output("mesh.svg")) == DrawingSvg(TDrawingRecord::OfTexts(TextsOf(*Control_Panel)), SvgTitle));
    // A drawing that ends in a fault: its lines up to the fault, status 1.
    const ToolRun fault = RunTool({"--x1", "2", "--x2", "2", Output("fault.svg")});
    EXPECT_EQ(fault.status, 1);
    EXPECT_EQ(fault.err, "orthoplot-render: Floating point division by zero.\n");
    EXPECT_EQ(Shell("xmllint --noout " + Output("fault.svg")), 0);
}
