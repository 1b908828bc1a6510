// orthoplot-render with OUTPUT "-": the picture on standard output, byte for byte the file that a
// name of the same kind gives; --format required there and checked against a name's ending
// elsewhere; a pipe or a device that cannot take the picture told in one line, never a silent
// death by SIGPIPE; a terminal refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ToolRun.h"

namespace fs = std::filesystem;

namespace {

class RenderToStandardOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/orthoplot-stdout-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Output(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// What a pipe's reader does: reads everything, or stops after some bytes and closes its end.
constexpr long ReadAll = -1;

// Runs the tool into a pipe whose reader takes `keep` bytes (ReadAll: everything) and then closes
// its end; `out` is what the reader got. With `keep` 0 the pipe is closed before the tool starts.
ToolRun RunIntoPipe(const std::vector<std::string>& args, long keep)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return {};
    std::string got;
    if (keep == 0)
        close(ends[0]);
    std::thread reader([&] {
        if (keep == 0)
            return;
        char buffer[4096];
        while (keep == ReadAll || static_cast<long>(got.size()) < keep) {
            const std::size_t want = keep == ReadAll
                ? sizeof buffer
                : std::min(sizeof buffer, static_cast<std::size_t>(keep) - got.size());
            const ssize_t n = read(ends[0], buffer, want);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        close(ends[0]);
    });
    ToolRun run = RunToolWithOutput(ends[1], args);
    close(ends[1]); // the reader of everything sees the end of the pipe only now
    reader.join();
    run.out = got;
    return run;
}

const std::vector<std::string> Panel = {"--alfa", "120", "--beta", "45", "--x1", "-2.5", "--x2", "2.5"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

} // namespace

TEST_F(RenderToStandardOutput, EachFormatGivesTheBytesOfTheFile)
{
    const struct {
        const char* format;
        const char* file;
    } cases[] = {
        {"png", "p.png"},
        {"bmp", "p.bmp"},
        {"ppm", "p.ppm"},
        {"PNG", "q.png"}, // the format's name in any case, as a name's ending
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const ToolRun file = RunTool(With(Panel, {Output(c.file)}));
        ASSERT_EQ(file.status, 0) << file.err;
        const std::string expected = ReadFile(Output(c.file));
        ASSERT_GT(expected.size(), 1000u);

        // Standard output a file the shell opened, and a pipe that is read to its end (a pixmap is
        // many times what a pipe holds at once).
        const ToolRun toFile = RunTool(With(Panel, {"--format", c.format, "-"}));
        EXPECT_EQ(toFile.status, 0);
        EXPECT_EQ(toFile.err, "");
        EXPECT_TRUE(toFile.out == expected);
        const ToolRun toPipe = RunIntoPipe(With(Panel, {"--format=" + std::string(c.format), "-"}), ReadAll);
        EXPECT_EQ(toPipe.status, 0);
        EXPECT_EQ(toPipe.err, "");
        EXPECT_TRUE(toPipe.out == expected);

        // With a file name, a --format that agrees changes nothing and nothing goes to standard
        // output.
        const std::string again = Output(std::string("again-") + c.file);
        const ToolRun agreeing = RunTool(With(Panel, {"--format", c.format, again}));
        EXPECT_EQ(agreeing.status, 0) << agreeing.err;
        EXPECT_EQ(agreeing.out, "");
        EXPECT_TRUE(ReadFile(again) == expected);
    }
}

TEST_F(RenderToStandardOutput, AFaultStillWritesThePictureWithStatusOne)
{
    const ToolRun run = RunIntoPipe({"--alfa", "0", "--format", "ppm", "-"}, ReadAll);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orthoplot-render: Floating point division by zero.\n");
    const std::string header = "P6\n750 500\n255\n";
    EXPECT_TRUE(run.out == header + std::string(750u * 500u * 3u, '\xff'));
}

TEST_F(RenderToStandardOutput, AMissingUnknownOrContradictingFormatIsAUsageError)
{
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"-"}, "OUTPUT '-' (standard output) needs --format png, bmp, ppm, gif or svg"},
        {{"--format", "tif", "-"}, "unknown --format 'tif' (png, bmp, ppm, gif or svg)"},
        {{"--format=", "-"}, "unknown --format '' (png, bmp, ppm, gif or svg)"},
        {{"--format", ".png", "-"}, "unknown --format '.png' (png, bmp, ppm, gif or svg)"},
        {{"--format"}, "option '--format' needs a text"},
        {{"--format", "png", Output("x.bmp")}, "--format png does not agree with OUTPUT '" + Output("x.bmp") + "'"},
        {{"--format", "PPM", Output("x.png")}, "--format PPM does not agree with OUTPUT '" + Output("x.png") + "'"},
        {{"--format", "gif", Output("x.png")}, "--format gif does not agree with OUTPUT '" + Output("x.png") + "'"},
        {{"--format", "png", Output("x.tif")},
         "OUTPUT must end in .png, .bmp, .ppm, .gif or .svg: '" + Output("x.tif") + "'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, UsageLine(c.message));
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(RenderToStandardOutput, AnOutputThatCannotTakeThePictureIsToldInOneLine)
{
    const std::string brokenPipe = "orthoplot-render: cannot write to standard output: Broken pipe\n";
    const struct {
        const char* what;
        std::vector<std::string> args;
        long keep; // bytes the pipe's reader takes before it closes; ReadAll for /dev/full
        std::string err;
    } cases[] = {
        {"a pipe closed before the picture", {"--format", "png", "-"}, 0, brokenPipe},
        {"a reader that goes away after 1000 bytes", {"--format", "ppm", "-"}, 1000, brokenPipe},
        {"a reader that goes away after a picture with a fault",
         {"--alfa", "0", "--format", "bmp", "-"},
         0,
         "orthoplot-render: Floating point division by zero.\n" + brokenPipe},
        {"a full device",
         {"--format", "png", "-"},
         ReadAll,
         "orthoplot-render: cannot write to standard output: No space left on device\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToolRun run;
        if (c.keep == ReadAll) {
            const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
            ASSERT_GE(full, 0);
            run = RunToolWithOutput(full, c.args);
            close(full);
        } else {
            run = RunIntoPipe(c.args, c.keep);
            EXPECT_EQ(run.out.size(), static_cast<std::size_t>(c.keep));
        }
        EXPECT_EQ(run.status, 2) << "128 + 13 is the death by SIGPIPE";
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(RenderToStandardOutput, ATerminalGetsNoPicture)
{
    int terminal = -1, device = -1;
    ASSERT_EQ(openpty(&terminal, &device, nullptr, nullptr, nullptr), 0);
    fcntl(terminal, F_SETFD, FD_CLOEXEC);
    fcntl(device, F_SETFD, FD_CLOEXEC);
    fcntl(terminal, F_SETFL, fcntl(terminal, F_GETFL) | O_NONBLOCK);
    const auto shown = [&] {
        std::string bytes;
        char buffer[4096];
        for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        return bytes;
    };

    const ToolRun refused = RunToolWithOutput(device, {"--format", "png", "-"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "orthoplot-render: standard output is a terminal; redirect it to a file or a pipe, or give "
              "OUTPUT a file name\n");
    EXPECT_EQ(shown(), "");

    // A file name is written as ever, whatever standard output is.
    const ToolRun named = RunToolWithOutput(device, {Output("t.png")});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.err, "");
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(fs::exists(Output("t.png")));
    close(terminal);
    close(device);
}
