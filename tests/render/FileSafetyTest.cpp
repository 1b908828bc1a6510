// orthoplot-render never loses a file: what it cannot write it reports in one line with the
// system's reason, and it leaves everything at OUTPUT and beside it as it was. A picture it does
// write is whole, under exactly the name given; when only its folder fails to sync, the picture is
// in place and the user is told that a system crash may still lose it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace fs = std::filesystem;

namespace {

// What a folder holds: each entry's name with its kind and contents (a link's target).
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path& path = entry.path();
        std::string what;
        if (fs::is_symlink(fs::symlink_status(path)))
            what = "link to " + fs::read_symlink(path).string();
        else if (fs::is_directory(path))
            what = "folder of " + std::to_string(std::distance(fs::directory_iterator(path), fs::directory_iterator()));
        else if (fs::is_regular_file(path))
            what = "file " + ReadFile(path);
        else
            what = "other";
        entries[path.filename().string()] = what;
    }
    return entries;
}

// A snapshot in a line: each entry's name and size, for a failure's message.
std::string Listed(const std::map<std::string, std::string>& entries)
{
    std::string listed = "{";
    for (const auto& [name, what] : entries)
        listed += " " + name + " (" + std::to_string(what.size()) + " bytes of description)";
    return listed + " }";
}

class RenderFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/orthoplot-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// The default picture, as a binary pixmap or in the format of another extension, rendered on its
// own.
std::string DefaultPicture(const fs::path& folder, const std::string& extension = ".ppm")
{
    const fs::path reference = folder.parent_path() / (folder.filename().string() + "-reference" + extension);
    const ToolRun run = RunTool({reference.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string bytes = ReadFile(reference);
    fs::remove(reference);
    return bytes;
}

const std::string Injected = "LD_PRELOAD=" ORTHOPLOT_FAILING_WRITES;
const std::string AnyLinkOrder = "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0";

} // namespace

TEST_F(RenderFiles, AFailedWriteIsReportedInOneLineAndLosesNothing)
{
    const std::string previous = "the user's previous picture";
    const std::string picture = DefaultPicture(dir_, ".png");
    const struct {
        const char* what;
        std::function<void(const fs::path& output)> prepare;
        std::vector<std::string> environment;
        const char* reason;
        // The picture replaced the file before the failure; otherwise nothing is touched.
        bool inPlace = false;
    } cases[] = {
        {"full disk, replacing a picture",
         [&](const fs::path& o) { WriteFile(o, previous); },
         {Injected, AnyLinkOrder, "ORTHOPLOT_FAIL=write"},
         "No space left on device"},
        {"full disk, a new picture",
         [](const fs::path&) {},
         {Injected, AnyLinkOrder, "ORTHOPLOT_FAIL=write"},
         "No space left on device"},
        {"full disk before the first byte",
         [&](const fs::path& o) { WriteFile(o, previous); },
         {Injected, AnyLinkOrder, "ORTHOPLOT_FAIL=write", "ORTHOPLOT_FAIL_AFTER=0"},
         "No space left on device"},
        {"the disk fails to sync",
         [&](const fs::path& o) { WriteFile(o, previous); },
         {Injected, AnyLinkOrder, "ORTHOPLOT_FAIL=fsync"},
         "Input/output error"},
        {"the file fails to close",
         [&](const fs::path& o) { WriteFile(o, previous); },
         {Injected, AnyLinkOrder, "ORTHOPLOT_FAIL=close"},
         "Input/output error"},
        {"the rename fails",
         [&](const fs::path& o) { WriteFile(o, previous); },
         {Injected, AnyLinkOrder, "ORTHOPLOT_FAIL=rename"},
         "Input/output error"},
        {"the folder fails to sync after the rename",
         [&](const fs::path& o) { WriteFile(o, previous); },
         {Injected, AnyLinkOrder, "ORTHOPLOT_FAIL=fsync-folder"},
         "Input/output error",
         true},
        {"an empty folder", [](const fs::path& o) { fs::create_directory(o); }, {}, "Is a directory"},
        {"a folder with a file",
         [&](const fs::path& o) {
             fs::create_directory(o);
             WriteFile(o / "inside", previous);
         },
         {},
         "Is a directory"},
        {"a link to a device", [](const fs::path& o) { fs::create_symlink("/dev/full", o); }, {}, "not a regular file"},
        {"a link to a picture",
         [&](const fs::path& o) {
             WriteFile(o.parent_path() / "target.png", previous);
             fs::create_symlink("target.png", o);
         },
         {},
         "not a regular file"},
        {"a named pipe", [](const fs::path& o) { ASSERT_EQ(mkfifo(o.c_str(), 0644), 0); }, {}, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path output = dir_ / "mesh.png";
        c.prepare(output);
        auto expected = Snapshot(dir_);
        const ToolRun run = RunTool({output.string()}, c.environment);
        EXPECT_EQ(run.status, 2);
        if (c.inPlace) {
            EXPECT_EQ(run.err,
                      "orthoplot-render: wrote '" + output.string() +
                          "', but cannot sync its folder (a system crash may lose it): " + c.reason + "\n");
            expected[output.filename().string()] = "file " + picture;
        } else {
            EXPECT_EQ(run.err, "orthoplot-render: cannot write '" + output.string() + "': " + c.reason + "\n");
        }
        EXPECT_EQ(Snapshot(dir_), expected);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
    }

    const ToolRun missingFolder = RunTool({(dir_ / "no-such-folder" / "mesh.png").string()});
    EXPECT_EQ(missingFolder.status, 2);
    EXPECT_EQ(missingFolder.err,
              "orthoplot-render: cannot write '" + (dir_ / "no-such-folder" / "mesh.png").string() +
                  "': No such file or directory\n");
    EXPECT_TRUE(fs::is_empty(dir_));
}

// A render killed at any moment of writing (SIGKILL: no handler runs) leaves the folder as it
// was: the new picture has no name until it is complete and synced. A new picture then takes its
// own name in one step, so from that moment on it is in place, whole. Only a replacement has a
// last instant, between naming the complete file and the rename, in which a kill can leave it
// behind, hidden and whole.
TEST_F(RenderFiles, ARenderKilledWhileWritingLeavesNothingBehind)
{
    const std::string previous = "the user's previous picture";
    const std::string picture = DefaultPicture(dir_, ".png");
    const struct {
        const char* moment;
        std::vector<std::string> environment;
        bool named = false;       // a new picture has its name by now
        bool lastInstant = false; // a replacement may leave a hidden copy
        bool replacingOnly = false;
    } moments[] = {
        {"before the first byte", {"ORTHOPLOT_KILL=write", "ORTHOPLOT_FAIL_AFTER=0"}},
        {"after 4096 bytes", {"ORTHOPLOT_KILL=write"}},
        {"at the sync", {"ORTHOPLOT_KILL=fsync"}},
        {"at the naming", {"ORTHOPLOT_KILL=link"}},
        {"at the close, named", {"ORTHOPLOT_KILL=close"}, true, true},
        {"at the rename", {"ORTHOPLOT_KILL=rename"}, true, true, true},
    };
    for (const auto& m : moments)
        for (const bool replacing : {false, true}) {
            if (m.replacingOnly && !replacing)
                continue;
            SCOPED_TRACE(std::string(m.moment) + (replacing ? ", replacing a picture" : ", a new picture"));
            const fs::path output = dir_ / "mesh.png";
            if (replacing)
                WriteFile(output, previous);
            auto expected = Snapshot(dir_);
            if (m.named && !replacing)
                expected["mesh.png"] = "file " + picture;
            std::vector<std::string> environment = {Injected, AnyLinkOrder};
            environment.insert(environment.end(), m.environment.begin(), m.environment.end());
            const ToolRun run = RunTool({output.string()}, environment);
            EXPECT_EQ(run.status, 128 + SIGKILL) << run.err;
            auto after = Snapshot(dir_);
            if (m.lastInstant && replacing)
                std::erase_if(after, [&](const auto& entry) {
                    return entry.first.rfind(".orthoplot-", 0) == 0 && entry.second == "file " + picture;
                });
            EXPECT_TRUE(after == expected) << Listed(after) << " instead of " << Listed(expected);
            fs::remove_all(dir_);
            fs::create_directory(dir_);
        }
}

namespace {

// What orthoplot-render writes in one run, and the file of it that an interruption comes in.
struct TWriting {
    const char* what;
    // The command line, writing into the folder.
    std::function<std::vector<std::string>(const fs::path& folder)> arguments;
    std::vector<std::string> outputs; // in the order written
    std::size_t interrupted;
    bool everyInterruption = false; // or one of them, in turn with the other writings
};

// The frames of --alfa 5:60:5 through a counter.
std::vector<std::string> Frames()
{
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back("fr-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png");
    return names;
}

// An interruption that a program can answer, sent from the writing thread or from another.
struct TInterruption {
    const char* name; // as ORTHOPLOT_KILL_SIGNAL names it
    int signal;
    bool fromAnotherThread;
};

// What is wrong with the folder after a run interrupted in the write of Outputs[Interrupted]: each
// entry must be as it was, except the outputs written, which are Finished (the run's files,
// undisturbed) before the one interrupted, and either in it. Nothing when all is as it may be.
std::string WronglyLeft(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after, const std::vector<std::string>& outputs,
                        const std::vector<std::string>& finished, std::size_t interrupted)
{
    std::set<std::string> names;
    for (const auto& entries : {before, after})
        for (const auto& [name, what] : entries)
            names.insert(name);
    std::string wrong;
    for (const std::string& name : names) {
        const auto was = before.find(name);
        const auto is = after.find(name);
        const std::string old = was == before.end() ? "nothing" : was->second;
        const std::string now = is == after.end() ? "nothing" : is->second;
        const std::size_t index = std::find(outputs.begin(), outputs.end(), name) - outputs.begin();
        const bool asItWas = now == old;
        const bool done = index < outputs.size() && now == finished[index];
        if (index < interrupted ? done : index == interrupted ? asItWas || done : asItWas)
            continue;
        wrong += " " + name + " is " + now.substr(0, 40) + " (" + std::to_string(now.size()) + " bytes), was " +
            old.substr(0, 40) + ";";
    }
    return wrong;
}

} // namespace

// A render asked to end while it writes (SIGTERM, SIGINT, SIGHUP: signals a program can answer),
// at any moment of any write, leaves nothing of its own behind. The folder holds what it held,
// the files that the run finished before, and at most the file it was writing, whole and in
// place. The render ends as the signal ends a process, for the scripts that run it to notice.
TEST_F(RenderFiles, ARenderAskedToEndWhileWritingLeavesNothingBehind)
{
    const std::vector<TWriting> writings = {
        {"a picture",
         [](const fs::path& f) { return std::vector<std::string>{(f / "mesh.png").string()}; },
         {"mesh.png"},
         0,
         true},
        {"a counter run's fourth frame",
         [](const fs::path& f) {
             return std::vector<std::string>{"--alfa", "5:60:5", (f / "fr-%02d.png").string()};
         },
         Frames(), 3},
        {"a trace",
         [](const fs::path& f) {
             return std::vector<std::string>{"--trace", (f / "mesh.jsonl").string()};
         },
         {"mesh.jsonl"},
         0},
        {"an animation",
         [](const fs::path& f) {
             return std::vector<std::string>{"--alfa", "5:60:5", (f / "turn.gif").string()};
         },
         {"turn.gif"},
         0},
        {"the second view of a list",
         [](const fs::path& f) {
             WriteFile(f / "views.txt",
                       "--alfa 30 " + (f / "a.png").string() + "\n--alfa 60 " + (f / "b.svg").string() +
                           "\n--alfa 90 " + (f / "c.png").string() + "\n");
             return std::vector<std::string>{"--views", (f / "views.txt").string()};
         },
         {"a.png", "b.svg", "c.png"},
         1},
    };
    const TInterruption interruptions[] = {
        {"TERM", SIGTERM, false}, {"INT", SIGINT, false}, {"HUP", SIGHUP, false},
        {"TERM", SIGTERM, true},  {"INT", SIGINT, true},  {"HUP", SIGHUP, true},
    };
    const struct {
        const char* moment;
        const char* call;
        std::size_t bytesIn = 0; // of the interrupted file, at a write
        bool replacingOnly = false;
    } moments[] = {
        {"before the first byte", "write"}, {"after 4096 bytes", "write", 4096}, {"at the sync", "fsync"},
        {"at the naming", "link"},          {"at the close", "close"},           {"at the rename", "rename", 0, true},
    };
    const fs::path reference = dir_.string() + "-finished";
    std::size_t next = 0;
    for (const TWriting& w : writings) {
        // The files as the run finishes them, undisturbed.
        fs::create_directory(reference);
        const ToolRun whole = RunTool(w.arguments(reference));
        ASSERT_EQ(whole.status, 0) << whole.err;
        std::vector<std::string> finished;
        std::size_t bytesBefore = 0;
        for (std::size_t i = 0; i < w.outputs.size(); ++i) {
            finished.push_back("file " + ReadFile(reference / w.outputs[i]));
            if (i < w.interrupted)
                bytesBefore += fs::file_size(reference / w.outputs[i]);
        }
        fs::remove_all(reference);

        for (const auto& m : moments)
            for (const bool replacing : {false, true}) {
                if (m.replacingOnly && !replacing)
                    continue;
                std::vector<TInterruption> sent(std::begin(interruptions), std::end(interruptions));
                if (!w.everyInterruption)
                    sent = {interruptions[next++ % std::size(interruptions)]};
                for (const TInterruption& i : sent) {
                    SCOPED_TRACE(std::string("SIG") + i.name + (i.fromAnotherThread ? " from another thread " : " ") +
                                 m.moment + " of " + w.what + (replacing ? ", replacing" : ", new"));
                    if (replacing)
                        for (const std::string& name : w.outputs)
                            WriteFile(dir_ / name, "the user's previous " + name);
                    const std::vector<std::string> arguments = w.arguments(dir_);
                    const auto before = Snapshot(dir_);
                    std::vector<std::string> environment = {
                        Injected,
                        AnyLinkOrder,
                        std::string("ORTHOPLOT_KILL=") + m.call,
                        std::string("ORTHOPLOT_KILL_SIGNAL=") + i.name,
                        "ORTHOPLOT_KILL_AT=" + std::to_string(w.interrupted + 1),
                        "ORTHOPLOT_FAIL_AFTER=" + std::to_string(bytesBefore + m.bytesIn),
                    };
                    if (i.fromAnotherThread)
                        environment.push_back("ORTHOPLOT_KILL_FROM=thread");
                    const ToolRun run = RunTool(arguments, environment);
                    EXPECT_EQ(run.status, 128 + i.signal) << run.err;
                    const auto after = Snapshot(dir_);
                    EXPECT_EQ(WronglyLeft(before, after, w.outputs, finished, w.interrupted), "") << Listed(after);
                    fs::remove_all(dir_);
                    fs::create_directory(dir_);
                }
            }
    }
}

// A signal that the process ignores stays ignored, even in the last step of a write: nohup's
// SIGHUP does not end the render, which writes its picture.
TEST_F(RenderFiles, AnIgnoredHangUpStaysIgnored)
{
    const std::string picture = DefaultPicture(dir_, ".png");
    const fs::path output = dir_ / "mesh.png";
    for (const char* call : {"write", "rename"}) {
        SCOPED_TRACE(call);
        WriteFile(output, "the user's previous picture");
        struct sigaction ignore {
        }, before{};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGHUP, &ignore, &before);
        const ToolRun run = RunTool(
            {output.string()},
            {Injected, AnyLinkOrder, std::string("ORTHOPLOT_KILL=") + call, "ORTHOPLOT_KILL_SIGNAL=HUP"});
        sigaction(SIGHUP, &before, nullptr);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(Snapshot(dir_) == (std::map<std::string, std::string>{{"mesh.png", "file " + picture}}))
            << Listed(Snapshot(dir_));
    }
}

// Where the system cannot make a nameless file, or cannot name one (no /proc), the picture goes
// through a hidden file of its own name instead, as safely. That file has its name from the first
// byte, so a signal that asks the render to end waits for the whole write.
TEST_F(RenderFiles, WithoutNamelessFilesAPictureIsStillReplacedWhole)
{
    const std::string picture = DefaultPicture(dir_, ".png");
    const fs::path output = dir_ / "mesh.png";
    const struct {
        std::vector<std::string> interruption;
        int signal;
    } interruptions[] = {
        {{}, 0},
        {{"ORTHOPLOT_KILL=write", "ORTHOPLOT_KILL_SIGNAL=TERM"}, SIGTERM},
        {{"ORTHOPLOT_KILL=rename", "ORTHOPLOT_KILL_SIGNAL=INT", "ORTHOPLOT_KILL_FROM=thread"}, SIGINT},
    };
    for (const char* failing : {"ORTHOPLOT_FAIL=tmpfile", "ORTHOPLOT_FAIL=link"})
        for (const auto& i : interruptions) {
            SCOPED_TRACE(std::string(failing) + (i.signal ? ", " + i.interruption.front() : ""));
            WriteFile(output, "the user's previous picture");
            const auto before = Snapshot(dir_);
            std::vector<std::string> environment = {Injected, AnyLinkOrder, failing};
            environment.insert(environment.end(), i.interruption.begin(), i.interruption.end());
            const ToolRun run = RunTool({output.string()}, environment);
            EXPECT_EQ(run.status, i.signal ? 128 + i.signal : 0) << run.err;
            if (!i.signal) {
                EXPECT_TRUE(Snapshot(dir_) == (std::map<std::string, std::string>{{"mesh.png", "file " + picture}}))
                    << Listed(Snapshot(dir_));
            }
            EXPECT_EQ(WronglyLeft(before, Snapshot(dir_), {"mesh.png"}, {"file " + picture}, 0), "");
            fs::remove_all(dir_);
            fs::create_directory(dir_);
        }
}

TEST_F(RenderFiles, APictureIsWrittenWholeUnderExactlyTheNameGiven)
{
    const std::string expected = DefaultPicture(dir_);
    ASSERT_EQ(expected.size(), 15u + 750u * 500u * 3u);

    // A name that is not UTF-8 is used byte for byte.
    const std::string name = "mesh-\xff\xfe\x80.ppm";
    const ToolRun run = RunTool({(dir_ / name).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto files = Snapshot(dir_);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, name);
    EXPECT_TRUE(files.begin()->second == "file " + expected);

    // A picture that replaces another keeps the permissions of the file it replaces.
    const fs::path kept = dir_ / "kept.ppm";
    WriteFile(kept, "old");
    ASSERT_EQ(chmod(kept.c_str(), 0640), 0);
    EXPECT_EQ(RunTool({kept.string()}).status, 0);
    EXPECT_TRUE(ReadFile(kept) == expected);
    struct stat status {};
    ASSERT_EQ(stat(kept.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(RenderFiles, ANewPictureTakesTheUmaskAndAReplacedOneKeepsItsOwnPermissions)
{
    const struct {
        const char* what;
        mode_t umask;
        int replaced; // the permissions of the file that is replaced, or -1 for a new picture
        mode_t expected;
    } cases[] = {
        {"a new picture, umask 022", 022, -1, 0644},
        {"a new picture, umask 077", 077, -1, 0600},
        {"a new picture, umask 0", 0, -1, 0666},
        {"a replaced picture more private than the umask", 0, 0600, 0600},
        {"a replaced picture more open than the umask", 077, 0754, 0754},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path output = dir_ / "mesh.ppm";
        if (c.replaced >= 0) {
            WriteFile(output, "old");
            ASSERT_EQ(chmod(output.c_str(), static_cast<mode_t>(c.replaced)), 0);
        }
        const mode_t before = umask(c.umask);
        const ToolRun run = RunTool({output.string()});
        umask(before);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(fs::file_size(output), 15u + 750u * 500u * 3u);
        struct stat status {};
        ASSERT_EQ(stat(output.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.expected);
        fs::remove(output);
    }
}

TEST_F(RenderFiles, ConcurrentRendersToOneFileLeaveOneWholePicture)
{
    // Ten renders of ten different pictures, all at once, to the same file.
    const int writers = 10;
    std::set<std::string> pictures;
    for (int i = 0; i < writers; ++i) {
        const fs::path own = dir_ / ("own-" + std::to_string(i) + ".ppm");
        ASSERT_EQ(RunTool({"--alfa", std::to_string(20 + 7 * i), own.string()}).status, 0);
        pictures.insert(ReadFile(own));
        fs::remove(own);
    }
    ASSERT_EQ(pictures.size(), static_cast<std::size_t>(writers));

    const fs::path shared = dir_ / "shared.ppm";
    for (int round = 0; round < 3; ++round) {
        std::vector<pid_t> children;
        for (int i = 0; i < writers; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                const ToolRun run = RunTool({"--alfa", std::to_string(20 + 7 * i), shared.string()});
                _exit(run.status == 0 && run.err.empty() ? 0 : 1);
            }
            children.push_back(child);
        }
        for (const pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(pictures.count(ReadFile(shared)), 1u) << "the file is none of the writers' pictures";
        EXPECT_EQ(Snapshot(dir_).size(), 1u) << "something besides the picture was left behind";
    }
}

TEST_F(RenderFiles, AnOptionTextIsTakenWholeWhateverItsLength)
{
    // 40,000 leading zeros before "20": cut anywhere, the text would read as 0 (a horizontal
    // angle of 0 ends the Start with a division by zero).
    const std::string longAlfa = std::string(40000, '0') + "20";
    const fs::path output = dir_ / "long.ppm";
    const ToolRun run = RunTool({"--alfa", longAlfa, output.string()});
    EXPECT_EQ(run.status, 0) << run.err.substr(0, 200);
    EXPECT_TRUE(ReadFile(output) == DefaultPicture(dir_));
}
