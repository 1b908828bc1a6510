// orthoplot-render.exe as a user runs it on Windows: what it cannot write it reports in one line
// with the system's reason (exit status 2) and leaves everything at OUTPUT and beside it as it was;
// a picture it writes is whole, under exactly the UTF-16 name given, and a file it replaces keeps
// its attributes; renders to one file at once leave one whole picture. Its messages and help end
// their lines as on other systems.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Console.h"
#include "files/WideNames.h"

namespace {

std::wstring FullPath(const std::wstring& path)
{
    std::wstring full(MAX_PATH * 4, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    return full;
}

// One argument on a command line, as CommandLineToArgvW and the runtime's start-up read it back.
std::wstring Quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring out = L"\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < argument.size() && argument[i] == L'\\')
            ++i, ++backslashes;
        if (i == argument.size()) {
            out.append(2 * backslashes, L'\\');
            break;
        }
        if (argument[i] == L'"')
            out.append(2 * backslashes + 1, L'\\');
        else
            out.append(backslashes, L'\\');
        out += argument[i];
    }
    return out + L"\"";
}

std::string ReadWhole(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(cannot read)";
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

void WriteWhole(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

struct ToolRun {
    DWORD status = 0;
    std::string out, err;
};

// A running orthoplot-render.exe, its output streams going to files of their own.
class Tool {
public:
    Tool(const std::vector<std::wstring>& arguments, const std::wstring& streams)
        : FOut(streams + L"-out.txt"), FErr(streams + L"-err.txt")
    {
        std::wstring line = Quoted(Path());
        for (const std::wstring& argument : arguments)
            line += L" " + Quoted(argument);
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE out = CreateFileW(FOut.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        HANDLE err = CreateFileW(FErr.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        STARTUPINFOW start{};
        start.cb = sizeof start;
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        start.hStdOutput = out;
        start.hStdError = err;
        const BOOL started = CreateProcessW(Path().c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                            &start, &FProcess);
        CloseHandle(out);
        CloseHandle(err);
        EXPECT_TRUE(started) << "cannot start orthoplot-render.exe (" << GetLastError() << ")";
        if (!started)
            FProcess = {};
    }
    ~Tool()
    {
        if (FProcess.hProcess) {
            CloseHandle(FProcess.hProcess);
            CloseHandle(FProcess.hThread);
        }
    }
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    // Ends the process at once, as the task manager does: nothing of it runs any more.
    void Kill()
    {
        if (FProcess.hProcess)
            TerminateProcess(FProcess.hProcess, 137);
    }
    // Whether the process has ended.
    bool Ended() const { return !FProcess.hProcess || WaitForSingleObject(FProcess.hProcess, 0) == WAIT_OBJECT_0; }

    ToolRun Finish()
    {
        ToolRun run;
        run.status = 255;
        if (!FProcess.hProcess)
            return run;
        EXPECT_EQ(WaitForSingleObject(FProcess.hProcess, 120000), WAIT_OBJECT_0) << "orthoplot-render.exe hangs";
        GetExitCodeProcess(FProcess.hProcess, &run.status);
        run.out = ReadWhole(FOut);
        run.err = ReadWhole(FErr);
        DeleteFileW(FOut.c_str());
        DeleteFileW(FErr.c_str());
        return run;
    }

private:
    static std::wstring Path() { return FullPath(WideName(ORTHOPLOT_RENDER_EXE)); }

    std::wstring FOut, FErr;
    PROCESS_INFORMATION FProcess{};
};

// What a folder holds: each entry's name with its kind, attributes and contents.
std::map<std::wstring, std::string> Snapshot(const std::wstring& folder)
{
    std::map<std::wstring, std::string> entries;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const bool isFolder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        entries[name] = (isFolder ? "folder " : "file ") + std::to_string(found.dwFileAttributes) + " " +
            (isFolder ? std::to_string(Snapshot(folder + L"\\" + name).size()) : ReadWhole(folder + L"\\" + name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

// The names in the folder, one after the other.
std::string Names(const std::wstring& folder)
{
    std::string names;
    for (const auto& [name, what] : Snapshot(folder))
        names += (names.empty() ? "" : " ") + NarrowName(name);
    return names;
}

void RemoveAll(const std::wstring& folder)
{
    for (const auto& [name, what] : Snapshot(folder)) {
        const std::wstring path = folder + L"\\" + name;
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (what.rfind("folder", 0) == 0)
            RemoveAll(path);
        else
            DeleteFileW(path.c_str());
    }
    RemoveDirectoryW(folder.c_str());
}

class RenderFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        const std::wstring base = std::wstring(temp) + L"orthoplot-windows-" + std::to_wstring(GetCurrentProcessId());
        dir_ = base + L"-files";
        streams_ = base + L"-streams";
        RemoveAll(dir_);
        ASSERT_TRUE(CreateDirectoryW(dir_.c_str(), nullptr));
    }
    void TearDown() override { RemoveAll(dir_); }

    ToolRun Run(const std::vector<std::wstring>& arguments) { return Tool(arguments, streams_).Finish(); }
    // The default picture, as a binary pixmap, rendered beside the folder.
    std::string DefaultPicture()
    {
        const std::wstring reference = dir_ + L"-reference.ppm";
        const ToolRun run = Run({reference});
        EXPECT_EQ(run.status, 0u) << run.err;
        const std::string bytes = ReadWhole(reference);
        DeleteFileW(reference.c_str());
        return bytes;
    }
    static std::string Refused(const std::wstring& output, const std::string& reason)
    {
        return "orthoplot-render: cannot write '" + NarrowName(output) + "': " + reason + "\n";
    }

    std::wstring dir_, streams_;
};

} // namespace

TEST_F(RenderFiles, AFileThatCannotBeWrittenIsReportedAndNothingIsTouched)
{
    const std::string previous = "the user's previous picture";
    HANDLE held = INVALID_HANDLE_VALUE;
    const struct {
        const char* what;
        const wchar_t* name;
        std::function<void(const std::wstring& output)> prepare;
        std::string reason;
    } cases[] = {
        {"an empty folder", L"mesh.png", [](const std::wstring& o) { CreateDirectoryW(o.c_str(), nullptr); },
         "Is a directory"},
        {"a folder with a file", L"mesh.png",
         [&](const std::wstring& o) {
             CreateDirectoryW(o.c_str(), nullptr);
             WriteWhole(o + L"\\inside", previous);
         },
         "Is a directory"},
        {"a device", L"nul.png", [](const std::wstring&) {}, "not a regular file"},
        {"another device", L"CON.bmp", [](const std::wstring&) {}, "not a regular file"},
        {"a read-only picture", L"mesh.png",
         [&](const std::wstring& o) {
             WriteWhole(o, previous);
             SetFileAttributesW(o.c_str(), FILE_ATTRIBUTE_READONLY);
         },
         SystemReason(ERROR_ACCESS_DENIED)},
        {"a picture another program holds open", L"mesh.png",
         [&](const std::wstring& o) {
             WriteWhole(o, previous);
             held = CreateFileW(o.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
         },
         SystemReason(ERROR_SHARING_VIOLATION)},
        {"a name Windows does not take", L"mesh<1>.png", [](const std::wstring&) {}, SystemReason(ERROR_INVALID_NAME)},
        {"a missing folder", L"no-such-folder\\mesh.png", [](const std::wstring&) {},
         SystemReason(ERROR_PATH_NOT_FOUND)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring output = dir_ + L"\\" + c.name;
        c.prepare(output);
        // Wine keeps the read-only attribute as Unix permissions, which do not hold for root.
        if (std::string(c.what) == "a read-only picture" &&
            !(GetFileAttributesW(output.c_str()) & FILE_ATTRIBUTE_READONLY)) {
            std::printf("the file system here keeps no read-only attribute: '%s' left out\n", c.what);
            SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(output.c_str());
            continue;
        }
        const auto before = Snapshot(dir_);
        const ToolRun run = Run({output});
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        held = INVALID_HANDLE_VALUE;
        EXPECT_EQ(run.status, 2u);
        EXPECT_EQ(run.err, Refused(output, c.reason));
        EXPECT_EQ(Snapshot(dir_), before);
        RemoveAll(dir_);
        CreateDirectoryW(dir_.c_str(), nullptr);
    }
}

TEST_F(RenderFiles, APictureIsWrittenWholeUnderExactlyTheNameGiven)
{
    const std::string expected = DefaultPicture();
    ASSERT_EQ(expected.size(), 15u + 750u * 500u * 3u);

    // Names beyond any code page: outside the first plane, and a lone surrogate (which NTFS takes;
    // Wine's Unix file names do not, and there the name is left out).
    for (const std::wstring& name :
         {std::wstring(L"mesh-\u00e9\u20ac\u4e2d\U0001F600.ppm"), std::wstring(L"mesh-") + wchar_t(0xD800) + L".ppm"}) {
        const std::wstring probe = dir_ + L"\\probe-" + name;
        HANDLE taken = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (taken == INVALID_HANDLE_VALUE) {
            std::printf("the file system here takes no name '%s'\n", NarrowName(name).c_str());
            continue;
        }
        CloseHandle(taken);
        DeleteFileW(probe.c_str());
        const ToolRun run = Run({dir_ + L"\\" + name});
        EXPECT_EQ(run.status, 0u) << run.err;
        EXPECT_EQ(run.err, "");
        const auto files = Snapshot(dir_);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(files.begin()->first == name) << NarrowName(files.begin()->first);
        EXPECT_TRUE(ReadWhole(dir_ + L"\\" + name) == expected);
        RemoveAll(dir_);
        CreateDirectoryW(dir_.c_str(), nullptr);
    }

    // A picture that replaces another keeps the replaced file's attributes.
    const std::wstring kept = dir_ + L"\\kept.ppm";
    WriteWhole(kept, "old");
    SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    const ToolRun run = Run({kept});
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_TRUE(ReadWhole(kept) == expected);
    EXPECT_TRUE(GetFileAttributesW(kept.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(Names(dir_), "kept.ppm") << "something besides the picture was left behind";
}

TEST_F(RenderFiles, ConcurrentRendersToOneFileLeaveOneWholePicture)
{
    const int writers = 6;
    std::set<std::string> pictures;
    for (int i = 0; i < writers; ++i) {
        const std::wstring own = dir_ + L"\\own-" + std::to_wstring(i) + L".ppm";
        ASSERT_EQ(Run({L"--alfa", std::to_wstring(20 + 7 * i), own}).status, 0u);
        pictures.insert(ReadWhole(own));
        DeleteFileW(own.c_str());
    }
    ASSERT_EQ(pictures.size(), static_cast<std::size_t>(writers));

    const std::wstring shared = dir_ + L"\\shared.ppm";
    for (int round = 0; round < 2; ++round) {
        std::vector<std::unique_ptr<Tool>> tools;
        for (int i = 0; i < writers; ++i)
            tools.push_back(
                std::make_unique<Tool>(std::vector<std::wstring>{L"--alfa", std::to_wstring(20 + 7 * i), shared},
                                       streams_ + std::to_wstring(i)));
        for (auto& tool : tools) {
            const ToolRun run = tool->Finish();
            EXPECT_EQ(run.status, 0u) << run.err;
            EXPECT_EQ(run.err, "");
        }
        EXPECT_EQ(pictures.count(ReadWhole(shared)), 1u) << "the file is none of the writers' pictures";
        EXPECT_EQ(Names(dir_), "shared.ppm") << "something besides the picture was left behind";
    }
}

// A picture that another program holds open for a moment is written once it lets go, and a file's
// name through the devices ("\\.\C:\...") is a file like any other.
TEST_F(RenderFiles, ABrieflyHeldPictureAndANameThroughTheDevicesAreWritten)
{
    const std::string expected = DefaultPicture();
    const std::wstring output = dir_ + L"\\held.ppm";
    WriteWhole(output, "the user's previous picture");
    HANDLE held = CreateFileW(output.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Tool tool({output}, streams_);
    Sleep(700);
    CloseHandle(held);
    const ToolRun run = tool.Finish();
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_TRUE(ReadWhole(output) == expected);
    EXPECT_EQ(Names(dir_), "held.ppm");

    const std::wstring throughDevices = L"\\\\.\\" + FullPath(dir_ + L"\\devices.ppm");
    const ToolRun named = Run({throughDevices});
    EXPECT_EQ(named.status, 0u) << named.err;
    EXPECT_TRUE(ReadWhole(dir_ + L"\\devices.ppm") == expected);
    EXPECT_EQ(Names(dir_), "devices.ppm held.ppm");
}

// A render ended by force while it writes (TerminateProcess: nothing of it runs any more) leaves
// no file of its own behind: the new file is marked for deletion from the instant after it is
// made until it is complete. The frames it finished before stay whole.
TEST_F(RenderFiles, ARenderEndedWhileWritingLeavesNothingBehind)
{
    const std::size_t frameSize = 15u + 750u * 500u * 3u;
    bool caught = false;
    for (int trial = 0; trial < 5 && !caught; ++trial) {
        Tool tool({L"--alfa", L"5:360:5", dir_ + L"\\frame-%02d.ppm"}, streams_);
        while (!tool.Ended() && !caught) {
            WIN32_FIND_DATAW found;
            const HANDLE search = FindFirstFileW((dir_ + L"\\.orthoplot-*").c_str(), &found);
            if (search == INVALID_HANDLE_VALUE)
                continue;
            FindClose(search);
            // Some bytes are in it: the render is writing.
            if (found.nFileSizeLow > 0 || found.nFileSizeHigh > 0) {
                caught = true;
                tool.Kill();
            }
        }
        tool.Finish();
        if (!caught) {
            RemoveAll(dir_);
            CreateDirectoryW(dir_.c_str(), nullptr);
        }
    }
    if (!caught) {
        std::printf("no render was seen writing: left out\n");
        return;
    }
    for (const auto& [name, what] : Snapshot(dir_)) {
        EXPECT_EQ(name.rfind(L"frame-", 0), 0u) << NarrowName(name) << " was left behind";
        EXPECT_EQ(ReadWhole(dir_ + L"\\" + name).size(), frameSize) << NarrowName(name);
    }
}

// A render asked to end from its console while it writes the frames of a counter run (Ctrl+C,
// and Ctrl+Break where the system sends it) ends as a console program ends, with the status of one
// that was waiting. The frames that it finished stay whole; the frame it was writing is whole or
// absent; no hidden file of its own remains.
TEST_F(RenderFiles, ARenderAskedToEndWhileWritingLeavesOnlyWholeFrames)
{
    if (!OwnConsole()) {
        std::printf("no console to be had: left out\n");
        return;
    }
    const std::wstring reference = dir_ + L"-finished";
    RemoveAll(reference);
    ASSERT_TRUE(CreateDirectoryW(reference.c_str(), nullptr));
    ASSERT_EQ(Run({L"--alfa", L"5:360:5", reference + L"\\frame-%02d.bmp"}).status, 0u);
    const auto finished = Snapshot(reference);
    RemoveAll(reference);
    ASSERT_EQ(finished.size(), 72u);

    const struct {
        DWORD event;
        const char* name;
    } events[] = {{CTRL_C_EVENT, "Ctrl+C"}, {CTRL_BREAK_EVENT, "Ctrl+Break"}};
    for (const auto& e : events) {
        SCOPED_TRACE(e.name);
        // A render that waits for its list of views on a pipe, asked to end: the status to expect.
        HANDLE list = INVALID_HANDLE_VALUE, writer = INVALID_HANDLE_VALUE;
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        ASSERT_TRUE(CreatePipe(&list, &writer, &inherit, 0));
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        SetStdHandle(STD_INPUT_HANDLE, list);
        Tool waiting({L"--views", L"-"}, streams_);
        SetStdHandle(STD_INPUT_HANDLE, input);
        CloseHandle(list);
        Sleep(3000);
        const bool sent = Press(e.event);
        if (!sent) {
            std::printf("%s cannot be sent here (%lu): left out\n", e.name, GetLastError());
            waiting.Kill();
        }
        const DWORD ended = waiting.Finish().status;
        CloseHandle(writer);
        if (!sent)
            continue;

        for (int trial = 0; trial < 4; ++trial) {
            Tool tool({L"--alfa", L"5:360:5", dir_ + L"\\frame-%02d.bmp"}, streams_);
            WIN32_FIND_DATAW found;
            for (HANDLE search = INVALID_HANDLE_VALUE; search == INVALID_HANDLE_VALUE && !tool.Ended();) {
                search = FindFirstFileW((dir_ + L"\\frame-*").c_str(), &found);
                if (search != INVALID_HANDLE_VALUE)
                    FindClose(search);
            }
            // Some frames later, at a moment that differs from trial to trial.
            Sleep(20 + 37 * trial);
            ASSERT_TRUE(Press(e.event));
            const ToolRun run = tool.Finish();
            const auto left = Snapshot(dir_);
            if (left.size() == finished.size()) {
                std::printf("trial %d of %s: the render had finished\n", trial, e.name);
                continue;
            }
            EXPECT_EQ(run.status, ended) << run.err;
            for (const auto& [name, what] : left) {
                const auto frame = finished.find(name);
                EXPECT_TRUE(frame != finished.end() && frame->second == what)
                    << NarrowName(name) << " was left behind, " << what.size() << " bytes";
            }
            RemoveAll(dir_);
            CreateDirectoryW(dir_.c_str(), nullptr);
        }
    }
}

// Two names that Windows takes for one file are refused before anything is drawn, in one line that
// names both: names in another case, with the other separator, a trailing dot that Windows drops,
// a folder by another path, a name through the devices, and a hard link.
TEST_F(RenderFiles, NamesThatWindowsTakesForOneFileAreRefused)
{
    const std::wstring a = dir_ + L"\\a.png";
    CreateDirectoryW((dir_ + L"\\sub").c_str(), nullptr);
    WriteWhole(dir_ + L"\\old.png", "the user's picture");
    const bool linked = CreateHardLinkW((dir_ + L"\\linked.png").c_str(), (dir_ + L"\\old.png").c_str(), nullptr);
    const struct {
        std::wstring trace, output;
    } cases[] = {
        {dir_ + L"\\A.PNG", a},          {dir_ + L"/a.png", a},         {dir_ + L"\\a.png.", a},
        {dir_ + L"\\sub\\..\\a.png", a}, {L"\\\\.\\" + FullPath(a), a}, {dir_ + L"\\linked.png", dir_ + L"\\old.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NarrowName(c.trace));
        if (!linked && c.trace == dir_ + L"\\linked.png") {
            std::printf("the file system here makes no hard links: left out\n");
            continue;
        }
        const auto before = Snapshot(dir_);
        const ToolRun run = Run({L"--trace", c.trace, c.output});
        EXPECT_EQ(run.status, 2u);
        EXPECT_EQ(run.err,
                  "orthoplot-render: --trace '" + NarrowName(c.trace) + "' is the same file as OUTPUT '" +
                      NarrowName(c.output) + "'; see 'orthoplot-render --help'\n");
        EXPECT_EQ(Snapshot(dir_), before);
    }

    // Views whose names differ only in case write one file.
    const std::wstring list = dir_ + L"\\views.txt";
    WriteWhole(list, "'" + NarrowName(dir_) + "\\B.png'\r\n--alfa 40 '" + NarrowName(dir_) + "\\b.png'\r\n");
    const auto before = Snapshot(dir_);
    const ToolRun views = Run({L"--views", list});
    EXPECT_EQ(views.status, 2u);
    EXPECT_EQ(views.err,
              "orthoplot-render: " + NarrowName(list) + ":2: OUTPUT '" + NarrowName(dir_) +
                  "\\b.png' is the same file as OUTPUT '" + NarrowName(dir_) + "\\B.png' on line 1\n");
    EXPECT_EQ(Snapshot(dir_), before);
}

// Every frame's file is checked before the first is drawn, a folder of the counter's own too; a
// name without a counter is taken as it stands, percent sign and all.
TEST_F(RenderFiles, EveryFramesFolderIsCheckedAndAPercentNameIsAName)
{
    CreateDirectoryW((dir_ + L"\\d0").c_str(), nullptr);
    const ToolRun frames = Run({L"--alfa", L"5:7:1", dir_ + L"\\d%d\\f.png"});
    EXPECT_EQ(frames.status, 2u);
    EXPECT_EQ(frames.err, Refused(dir_ + L"\\d1\\f.png", SystemReason(ERROR_PATH_NOT_FOUND)));
    EXPECT_EQ(Names(dir_), "d0");

    const ToolRun percent = Run({dir_ + L"\\100%.png"});
    EXPECT_EQ(percent.status, 0u) << percent.err;
    EXPECT_EQ(Names(dir_), "100%.png d0");
}

// Lines end in a line feed alone, as on other systems: the runtime translates nothing.
TEST_F(RenderFiles, MessagesAndHelpEndTheirLinesWithALineFeed)
{
    const ToolRun help = Run({L"--help"});
    EXPECT_EQ(help.status, 0u);
    EXPECT_EQ(help.out.rfind("usage: orthoplot-render [--alfa T]", 0), 0u) << help.out;
    EXPECT_EQ(help.out.find('\r'), std::string::npos);

    const ToolRun fault = Run({L"--x1", L"3.5", dir_ + L"\\fault.ppm"});
    EXPECT_EQ(fault.status, 1u);
    EXPECT_EQ(fault.err, "orthoplot-render: Floating point division by zero.\n");
    EXPECT_EQ(ReadWhole(dir_ + L"\\fault.ppm").size(), 15u + 750u * 500u * 3u);

    const ToolRun usage = Run({L"--nothing", dir_ + L"\\x.png"});
    EXPECT_EQ(usage.status, 2u);
    EXPECT_EQ(usage.err, "orthoplot-render: unknown option '--nothing'; see 'orthoplot-render --help'\n");
    EXPECT_EQ(usage.err.find('\r'), std::string::npos);
}

// OUTPUT "-": the picture's bytes on standard output exactly as they are in a file, whatever
// they hold (a PPM's line feeds and every byte value); the shell's file here is a file handle.
TEST_F(RenderFiles, StandardOutputCarriesThePicturesBytesUnchanged)
{
    const std::string expected = DefaultPicture();
    const ToolRun run = Run({L"--format", L"ppm", L"-"});
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == expected) << "standard output holds " << run.out.size() << " bytes, the file "
                                     << expected.size();

    const ToolRun unnamed = Run({L"-"});
    EXPECT_EQ(unnamed.status, 2u);
    EXPECT_EQ(unnamed.out, "");
    EXPECT_NE(unnamed.err.find("--format"), std::string::npos) << unnamed.err;
}
