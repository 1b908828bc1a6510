// Two builds of orthoplot-render give the same pictures and the same messages: the processor's
// own extended type against the software one, or one processor against another (the second run
// through an emulator).
//   renders_agree REFERENCE OTHER [RUNNER...]
// Every golden panel in each kind of picture file (PNG, BMP, PPM), as SVG and as a trace (--trace),
// every golden panel turning as an animated GIF, 200 random panels (seed 20261215, another
// with ORTHOPLOT_SEED; the picture kinds in turn, every tenth panel as a trace and every tenth as
// SVG, every fourth picture after a random number of steps), and lines of one's own (--line: one of
// each class, a point, ends off the picture, 40 random ones) as pictures and traces, are drawn by
// both; each pair of files
// must be equal byte for byte, and so must the exit statuses and what each wrote to standard error.
// A run of the other that ends without a word and without a file, where the reference wrote or
// said something, is the runner's failure rather than the program's (the program tells every failure): that
// case is drawn once more, and said so. Exit status 0 when all agree, 1 otherwise, 2 on bad usage.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GoldenPanels.h"
#include "RandomTexts.h"

namespace fs = std::filesystem;

namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

// One drawing to compare: the options and the kind of file, by its extension: a picture, or the
// trace ("jsonl").
struct Case {
    Options options;
    std::string kind;
};

struct Run {
    int status = -1;
    std::string err;
    std::string picture;
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the command with the case's options and picture file in the folder, and collects what it gave.
Run Draw(const std::vector<std::string>& command, const Case& drawing, const fs::path& folder)
{
    const fs::path picture = folder / ("picture." + drawing.kind), err = folder / "err.txt";
    fs::remove(picture);
    std::vector<std::string> args = command;
    for (const auto& [name, text] : drawing.options)
        args.insert(args.end(), {"--" + name, text});
    if (drawing.kind == "jsonl")
        args.insert(args.end(), {"--trace", picture.string()});
    else
        args.push_back(picture.string());
    // The child's stdout is reopened, which would write out what is buffered here a second time.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
            _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Run run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.err = ReadAll(err);
    run.picture = ReadAll(picture);
    return run;
}

std::string Describe(const Case& drawing)
{
    std::string text;
    for (const auto& [name, value] : drawing.options)
        text += " --" + name + " '" + value + "'";
    return (text.empty() ? " (the stored panel)" : text) + ", " + drawing.kind;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s REFERENCE OTHER [RUNNER...]\n", argc > 0 ? argv[0] : "renders_agree");
        return 2;
    }
    const std::vector<std::string> reference = {argv[1]};
    std::vector<std::string> other(argv + 3, argv + argc);
    other.push_back(argv[2]);

    char pattern[] = "/tmp/orthoplot-agree-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;

    const char* const kinds[] = {"ppm", "png", "bmp", "jsonl", "svg"};
    std::vector<Case> cases;
    for (const GoldenPanel& golden : GoldenPanels()) {
        for (const char* kind : kinds)
            cases.push_back({golden.options, kind});
        Options turning = golden.options;
        turning.emplace_back("alfa", "5:360:25");
        cases.push_back({turning, "gif"});
    }
    const char* fixed = std::getenv("ORTHOPLOT_SEED");
    const std::uint32_t seed = fixed ? static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 10)) : 20261215u;
    std::printf("seed %u (%s; another run with ORTHOPLOT_SEED=<n>)\n", seed,
                fixed ? "from ORTHOPLOT_SEED" : "the fixed default");
    std::fflush(stdout);
    TextMaker make(seed);
    for (int n = 0; n < 200; ++n) {
        Case drawing{make.PanelOptions(), n % 10 == 0 ? "jsonl" : n % 10 == 5 ? "svg" : kinds[n % 3]};
        if (n % 4 == 1 && drawing.kind != "svg")
            drawing.options.emplace_back("steps", std::to_string(make.Pick(60000)));
        cases.push_back(drawing);
    }

    // Lines of one's own (--line), each as a picture and as a trace with its simple DDA: one of each
    // class, a single point, ends off the picture, and random lines about the picture's edges.
    const char* const lines[] = {
        "370,245,370,253", "370,253,370,245", "370,245,378,253", "370,253,378,245", "370,245,373,253",
        "370,245,378,248", "370,253,373,245", "370,248,378,245", "370,245,378,245", "5,5,5,5",
        "0,0,749,499",     "749,0,0,499",     "-1,10,20,10",     "10,10,750,10",    "-2147483648,0,2147483647,499"};
    for (const char* line : lines)
        for (const char* kind : {"ppm", "jsonl"})
            cases.push_back({{{"line", line}}, kind});
    for (int n = 0; n < 40; ++n) {
        const auto coordinate = [&](int size) { return std::to_string(make.Pick(size + 40) - 20); };
        const std::string line = coordinate(750) + "," + coordinate(500) + "," + coordinate(750) + "," +
            coordinate(500);
        cases.push_back({{{"line", line}}, n % 2 == 0 ? "jsonl" : kinds[n % 3]});
    }

    int disagreements = 0, drawn = 0;
    for (const Case& drawing : cases) {
        const Run a = Draw(reference, drawing, folder);
        Run b = Draw(other, drawing, folder);
        if (b.err.empty() && b.picture.empty() && (!a.picture.empty() || !a.err.empty())) {
            std::printf("drawn again: the other ended with status %d, no message and no file:%s\n", b.status,
                        Describe(drawing).c_str());
            b = Draw(other, drawing, folder);
        }
        drawn += a.status == 0;
        // An animation that a fault ends is not written at all.
        const bool written = !a.picture.empty() || (drawing.kind == "gif" && a.status == 1);
        if (a.status == b.status && a.err == b.err && a.picture == b.picture && written)
            continue;
        if (++disagreements <= 10)
            std::printf("disagree:%s\n  status %d / %d, messages '%s' / '%s', pictures of %zu / %zu bytes%s\n",
                        Describe(drawing).c_str(), a.status, b.status, a.err.c_str(), b.err.c_str(), a.picture.size(),
                        b.picture.size(), a.picture == b.picture ? " (equal)" : " (different)");
    }
    fs::remove_all(folder);
    std::printf("%zu pictures, %d drawn without a fault, %d disagreements\n", cases.size(), drawn, disagreements);
    return disagreements == 0 ? 0 : 1;
}
