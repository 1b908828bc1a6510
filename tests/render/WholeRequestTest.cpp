// orthoplot-render checks its request whole before it draws anything, as a hostile user would try
// it: every frame's file and every view's, names that reach one file, the rules of the command
// line for ranges, counters, delays and messages; a list of views read in two passes that hold no
// frames, whose animations are let go once written, and whose lines are read in time linear in
// their length; and --help's examples, which run as they are written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace fs = std::filesystem;

namespace {

class WholeRequest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/orthoplot-request-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Output(const std::string& name) const { return (dir_ / name).string(); }

    // Every name under the folder, with its size for a file.
    std::set<std::string> Contents() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            const fs::file_status status = fs::symlink_status(entry.path());
            names.insert(fs::relative(entry.path(), dir_).string() +
                         (fs::is_regular_file(status) ? " " + std::to_string(fs::file_size(entry.path())) : ""));
        }
        return names;
    }

    fs::path dir_;
};

// Runs a shell command line; its exit status.
int Shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A name quoted for a line of a list of views.
std::string Word(const std::string& name) { return "'" + name + "'"; }

} // namespace

// A still GIF is a picture as a PNG is: written beside its trace, and written as it stands when
// the drawing faults, with the fault's message and no frame's.
TEST_F(WholeRequest, AStillGifIsWrittenAsAPictureIs)
{
    const ToolRun run = RunTool({"--trace", Output("t.jsonl"), Output("a.gif")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(RunTool({Output("b.gif")}).status, 0);
    ASSERT_EQ(RunTool({"--trace", Output("u.jsonl")}).status, 0);
    EXPECT_TRUE(fs::exists(Output("a.gif")) && ReadFile(Output("a.gif")) == ReadFile(Output("b.gif")));
    EXPECT_TRUE(fs::exists(Output("t.jsonl")) && ReadFile(Output("t.jsonl")) == ReadFile(Output("u.jsonl")));

    const ToolRun fault = RunTool({"--alfa", "0", "--trace", Output("f.jsonl"), Output("f.gif")});
    EXPECT_EQ(fault.status, 1);
    EXPECT_EQ(fault.err, "orthoplot-render: Floating point division by zero.\n");
    EXPECT_NE(ReadFile(Output("f.jsonl")).find("{\"end\":\"fault\""), std::string::npos);
    const std::string decode = std::string("/usr/bin/python3 ") + ORTHOPLOT_SOURCE_DIR +
        "/tests/render/decode_gif.py " + Output("f.gif") + " " + dir_.string() + " > /dev/null";
    ASSERT_EQ(Shell(decode), 0) << "the GIF of a fault is not written whole";
    const std::string white = "P6\n750 500\n255\n" + std::string(750u * 500u * 3u, '\xff');
    EXPECT_TRUE(ReadFile(Output("0.ppm")) == white);
}

// Two names of one file are refused before anything is drawn, in one line that names both:
// the same folder however it is reached, or the same existing file by another name.
TEST_F(WholeRequest, NamesThatReachOneFileAreRefused)
{
    fs::create_directory(dir_ / "pictures");
    fs::create_directory_symlink("pictures", dir_ / "alias");
    WriteFile(dir_ / "pictures" / "old.png", "the user's picture");
    fs::create_hard_link(dir_ / "pictures" / "old.png", dir_ / "linked.png");
    const std::string a = Output("pictures/a.png");
    const struct {
        std::string trace, output;
    } cases[] = {
        {a, a},
        {Output("pictures/./a.png"), a},
        {Output("pictures//a.png"), a},
        {Output("alias/../pictures/a.png"), a},
        {Output("alias/a.png"), a},
        {Output("linked.png"), Output("pictures/old.png")},
    };
    const auto before = Contents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        const ToolRun run = RunTool({"--trace", c.trace, c.output});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, UsageLine("--trace '" + c.trace + "' is the same file as OUTPUT '" + c.output + "'"));
        EXPECT_EQ(Contents(), before);
    }
    // Another file of the same folder, and a name that only looks alike, are files of their own.
    EXPECT_EQ(RunTool({"--trace", Output("pictures/b.png"), a}).status, 0);
    EXPECT_EQ(RunTool({"--trace", Output("pictures/A.png"), a}).status, 0);
}

TEST_F(WholeRequest, ViewsThatNameOneFileAreRefusedBeforeAnythingIsDrawn)
{
    const std::string list = Output("views.txt");
    const std::string a = Output("a.png");
    const struct {
        std::string lines;
        std::string error; // after "LIST:"
    } cases[] = {
        {Word(a) + "\n--alfa 30 " + Word(Output("./a.png")) + "\n",
         "2: OUTPUT '" + Output("./a.png") + "' is the same file as OUTPUT '" + a + "' on line 1"},
        {"--alfa 40 " + Word(Output("b.png")) + "\n--trace " + Word(a) + " " + Word(a) + "\n",
         "2: --trace '" + a + "' is the same file as OUTPUT '" + a + "'"},
        {"--trace " + Word(list) + " " + Word(a) + "\n",
         "1: --trace '" + list + "' is the same file as the list of views '" + list + "'"},
        // Counters: the same pattern, two paddings that meet at frame 10, a file among the frames.
        {"--alfa 1:3:1 " + Word(Output("f-%d.png")) + "\n--beta 1:3:1 " + Word(Output("f-%d.png")) + "\n",
         "2: frame 0 of OUTPUT '" + Output("f-%d.png") + "' is the same file as frame 0 of OUTPUT '" +
             Output("f-%d.png") + "' on line 1"},
        {"--alfa 1:11:1 " + Word(Output("f-%02d.png")) + "\n--beta 1:11:1 " + Word(Output("f-%d.png")) + "\n",
         "2: frame 10 of OUTPUT '" + Output("f-%d.png") + "' is the same file as frame 10 of OUTPUT '" +
             Output("f-%02d.png") + "' on line 1"},
        {"--alfa 1:3:1 " + Word(Output("f-%02d.png")) + "\n\n--alfa 9 " + Word(Output("f-02.png")) + "\n",
         "3: OUTPUT '" + Output("f-02.png") + "' is the same file as frame 2 of OUTPUT '" + Output("f-%02d.png") +
             "' on line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        WriteFile(list, c.lines);
        const ToolRun run = RunTool({"--views", list});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "orthoplot-render: " + list + ":" + c.error + "\n");
        EXPECT_EQ(Contents(), (std::set<std::string>{"views.txt " + std::to_string(c.lines.size())}));
    }

    // Counters that never meet, and a file past a counter's frames, are files of their own.
    WriteFile(list,
              "--alfa 1:10:1 " + Word(Output("f-%02d.png")) + "\n--beta 1:10:1 " + Word(Output("f-%d.png")) +
                  "\n--alfa 9 " + Word(Output("f-10.png")) + "\n");
    const ToolRun apart = RunTool({"--views", list});
    EXPECT_EQ(apart.status, 0) << apart.err;
    EXPECT_EQ(Contents().size(), 22u);
}

// Each frame's file is checked as a single OUTPUT's is, before the first frame is drawn.
TEST_F(WholeRequest, EveryFramesFileIsCheckedBeforeAnythingIsDrawn)
{
    const std::string stem = Output(std::string(250, 'x'));
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::vector<std::string> args;
        std::string refused;
        std::string reason;
        int user = -1;
    } cases[] = {
        {"a link and a named pipe among the frames",
         [&] {
             WriteFile(Output("other.png"), "another picture");
             fs::create_symlink("other.png", Output("fr-2.png"));
             ASSERT_EQ(mkfifo(Output("fr-3.png").c_str(), 0644), 0);
         },
         {"--alfa", "5:10:1", Output("fr-%d.png")},
         Output("fr-2.png"),
         "not a regular file"},
        {"a folder of the counter's own that is missing",
         [&] { fs::create_directory(Output("d0")); },
         {"--alfa", "5:7:1", Output("d%d/f.png")},
         Output("d1/f.png"),
         "No such file or directory"},
        {"a name too long from frame 10 on",
         [] {},
         {"--alfa", "5:20:1", stem + "%d.png"},
         stem + "10.png",
         "File name too long"},
        // As an ordinary user, who may not write a read-only file.
        {"a read-only frame",
         [&] {
             WriteFile(Output("fr-3.png"), "a picture kept");
             ASSERT_EQ(chmod(Output("fr-3.png").c_str(), 0444), 0);
             ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
         },
         {"--alfa", "5:10:1", Output("fr-%d.png")},
         Output("fr-3.png"),
         "Permission denied",
         65534},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const auto before = Contents();
        const int user = c.user >= 0 && geteuid() == 0 ? c.user : -1;
        const ToolRun run = RunToolWithin({.user = user}, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "orthoplot-render: cannot write '" + c.refused + "': " + c.reason + "\n");
        EXPECT_EQ(Contents(), before);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
    }
}

// A list's first pass holds its ranges as texts: 4,000 lines of two ranges of 3,600 frames each,
// before a line that cannot be read, are read in a few megabytes (expanded, they took 940 MB and
// ended in std::bad_alloc under a limit of 600 MB).
TEST_F(WholeRequest, AListsRangesAreNotExpandedBeforeItIsDrawn)
{
    std::string lines;
    for (int i = 0; i < 4000; ++i)
        lines += "--alfa 1:3600:1 --beta 1:3600:1 g" + std::to_string(i) + ".gif\n";
    WriteFile(Output("views.txt"), lines + "--gamma 1 x.png\n");
    ToolLimits limits;
#ifndef __SANITIZE_ADDRESS__ // the sanitizer's shadow memory takes no limit on the address space
    limits.addressSpace = 600ul << 20;
#endif
    const ToolRun run = RunToolWithin(limits, {"--views", Output("views.txt")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "orthoplot-render: " + Output("views.txt") + ":4001: unknown option '--gamma'\n");
    EXPECT_GT(run.peakKilobytes, 0) << "no measure of the tool's memory";
    EXPECT_LT(run.peakKilobytes, 100000);
}

// Each animation of a list is let go once written: six take no more than two.
TEST_F(WholeRequest, AnAnimationsBytesGoOnceItIsWritten)
{
    const auto peakOf = [&](int views) {
        std::string lines;
        for (int i = 0; i < views; ++i)
            lines += "--alfa 1:300:1 " + Word(Output("g" + std::to_string(i) + ".gif")) + "\n";
        WriteFile(Output("views.txt"), lines);
        // Under the address sanitizer, memory let go is held back before it is used again: not here.
        const ToolRun run = RunToolWithin({}, {"--views", Output("views.txt")},
                                          {"ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0"});
        EXPECT_EQ(run.status, 0) << run.err;
        return run.peakKilobytes;
    };
    const long two = peakOf(2), six = peakOf(6);
    ASSERT_GT(two, 10000) << "no measure of the tool's memory";
    const long animation = static_cast<long>(fs::file_size(Output("g0.gif")) / 1024);
    EXPECT_LT(six - two, animation) << "two views took " << two << " KB, six " << six << " KB, an animation is "
                                    << animation << " KB";
}

// A line's words are read in time linear in its length: 160,000 ranges in a line (3.8 MB) take
// a few times what as many plain texts take (they took 15 s, 170 times as long).
TEST_F(WholeRequest, AViewLineIsReadInTimeLinearInItsLength)
{
    const auto cpuOf = [&](const std::string& option) {
        std::string line;
        for (int i = 0; i < 160000; ++i)
            line += "--x1 -3.5 --alfa " + option + " ";
        WriteFile(Output("views.txt"), line + "--gamma\n");
        const ToolRun run = RunToolWithin({.cpuSeconds = 60}, {"--views", Output("views.txt")});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "orthoplot-render: " + Output("views.txt") + ":1: unknown option '--gamma'\n");
        return run.cpuSeconds;
    };
    const double plain = cpuOf("5.6.1"), ranges = cpuOf("5:6:1");
    EXPECT_LT(ranges, 10 * plain + 0.5) << "plain texts took " << plain << " s";
}

// A name is a counter's pattern only when it holds a counter; any other is taken as it stands.
TEST_F(WholeRequest, ANameWithoutACounterIsTakenAsItStands)
{
    fs::create_directory(Output("50%off"));
    ASSERT_EQ(RunTool({Output("plain.png")}).status, 0);
    const std::string picture = ReadFile(Output("plain.png"));
    for (const char* name : {"100%.png", "100%%.png", "50%off/x.png", "%s.png", "%00d.png", "%10d.png"}) {
        SCOPED_TRACE(name);
        const ToolRun run = RunTool({Output(name)});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(ReadFile(Output(name)) == picture);
    }
    // In a pattern, "%%" is a percent sign.
    ASSERT_EQ(RunTool({"--alfa", "20:21:1", Output("p%%-%d.png")}).status, 0);
    EXPECT_TRUE(ReadFile(Output("p%-0.png")) == picture);
    EXPECT_TRUE(fs::exists(Output("p%-1.png")));
}

// Messages stay one line whatever a name holds: a line break shown as \n, another control
// character as \xHH, a backslash as itself.
TEST_F(WholeRequest, AMessageIsOneLineWhateverANameHolds)
{
    const ToolRun run = RunTool({Output("new\nline\\and\ttab/x.png")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "orthoplot-render: cannot write '" + Output("new\\nline\\and\\x09tab/x.png") +
                  "': No such file or directory\n");
    const std::string list = Output("views\x1b.txt");
    WriteFile(list, "--alfa 'a\nb'\n");
    const ToolRun views = RunTool({"--views", list});
    EXPECT_EQ(views.status, 2);
    EXPECT_EQ(views.err, "orthoplot-render: " + Output("views\\x1B.txt") + ":1: a quote ' that is not closed\n");
}

// A delay's digits may begin with zeros.
TEST_F(WholeRequest, ADelayTakesLeadingZeros)
{
    ASSERT_EQ(RunTool({"--delay", "10", "--alfa", "5:6:1", Output("a.gif")}).status, 0);
    const ToolRun run = RunTool({"--delay", "0000010", "--alfa", "5:6:1", Output("b.gif")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadFile(Output("a.gif")) == ReadFile(Output("b.gif")));
    const ToolRun longest = RunTool({"--delay", std::string(30, '0') + "655350", "--alfa", "5:6:1", Output("c.gif")});
    EXPECT_EQ(longest.status, 0) << longest.err;
}

// Every example of --help runs as written in an empty folder with a folder frames/ in it.
TEST_F(WholeRequest, TheHelpsExamplesRunAsWritten)
{
    const ToolRun help = RunTool({"--help"});
    std::istringstream lines(help.out);
    const std::string tool = fs::path(ORTHOPLOT_RENDER).parent_path().string();
    int examples = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  ", 0) != 0 || line[2] == ' ' || line.find("orthoplot-render ") == std::string::npos)
            continue;
        SCOPED_TRACE(line);
        ++examples;
        fs::remove_all(dir_ / "run");
        fs::create_directories(dir_ / "run" / "frames");
        WriteFile(Output("example.sh"), line + "\n");
        EXPECT_EQ(Shell("cd " + (dir_ / "run").string() + " && PATH='" + tool + "':\"$PATH\" /bin/sh " +
                        Output("example.sh") + " 2> " + Output("err.txt")),
                  0);
        EXPECT_EQ(ReadFile(Output("err.txt")), "");
    }
    EXPECT_EQ(examples, 4);
}
