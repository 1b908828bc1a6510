// The files layer's answer to Ctrl+C (files/HeldInterruptions.h), in child runs of this test
// program on a console of the test's own. An interruption that comes while a step is held ends
// the process as soon as the step ends, and not before. Without a step it ends the process at once,
// with the system's own status. Where a handler installed before ours keeps the process going, the
// steps after the event go on.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Console.h"
#include "files/HeldInterruptions.h"
#include "files/WideNames.h"

namespace {

// "MODE FOLDER": how the child holds its steps, and where it notes how far it got.
constexpr const char* ChildSetting = "ORTHOPLOT_HELD_CHILD";

bool Noted(const std::wstring& folder, const wchar_t* what)
{
    return GetFileAttributesW((folder + L"\\" + what).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Note(const std::wstring& folder, const wchar_t* what)
{
    CloseHandle(CreateFileW((folder + L"\\" + what).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

BOOL WINAPI TakeTheEvent(DWORD) { return TRUE; }

// The child. "idle" holds nothing after its first step. "held" holds a step for a second and a
// half. "kept" first installs a handler of its own that takes the event (so that the process goes
// on), then holds as "held" does, then begins another step.
class HeldChild : public ::testing::Test {
public:
    void TestBody() override
    {
        const std::string setting = std::getenv(ChildSetting);
        const std::string mode = setting.substr(0, setting.find(' '));
        const std::wstring folder = WideName(setting.substr(setting.find(' ') + 1));
        if (mode == "kept")
            SetConsoleCtrlHandler(TakeTheEvent, TRUE);
        {
            // The first step puts the answer in force.
            const THeldInterruptions first;
        }
        if (mode == "idle") {
            Note(folder, L"ready");
            Sleep(5000);
        } else {
            const THeldInterruptions held;
            Note(folder, L"ready");
            Sleep(1500);
            Note(folder, L"released");
        }
        if (mode == "kept") {
            const THeldInterruptions another;
            Note(folder, L"another step");
        } else {
            Sleep(5000);
        }
        Note(folder, L"lived on");
    }
};

[[maybe_unused]] const bool ChildRegistered = std::getenv(ChildSetting) &&
    ::testing::RegisterTest("HeldChild", "Run", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new HeldChild; });

struct TChildRun {
    bool pressed = false;
    DWORD status = 0;
};

// Runs the child in the mode, presses Ctrl+C once it is ready, and waits for its end.
TChildRun RunChild(const std::string& mode, const std::wstring& folder)
{
    TChildRun run;
    wchar_t self[MAX_PATH * 4];
    GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    std::wstring line = L"\"" + std::wstring(self) + L"\" --gtest_filter=HeldChild.Run";
    SetEnvironmentVariableA(ChildSetting, (mode + " " + NarrowName(folder)).c_str());
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION child{};
    const BOOL started = CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                                        &child);
    SetEnvironmentVariableA(ChildSetting, nullptr);
    EXPECT_TRUE(started) << "cannot start the child (" << GetLastError() << ")";
    if (!started)
        return run;
    for (int wait = 0; wait < 600 && !Noted(folder, L"ready"); ++wait)
        Sleep(100);
    run.pressed = Noted(folder, L"ready") && Press(CTRL_C_EVENT);
    EXPECT_TRUE(run.pressed) << "the child did not get ready, or Ctrl+C could not be sent (" << GetLastError() << ")";
    EXPECT_EQ(WaitForSingleObject(child.hProcess, 60000), WAIT_OBJECT_0) << "the child hangs";
    GetExitCodeProcess(child.hProcess, &run.status);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    return run;
}

std::wstring ChildFolder(const std::string& mode)
{
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring folder = std::wstring(temp) + L"orthoplot-held-" + std::to_wstring(GetCurrentProcessId()) +
        L"-" + WideName(mode);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void RemoveChildFolder(const std::wstring& folder)
{
    for (const wchar_t* note : {L"ready", L"released", L"another step", L"lived on"})
        DeleteFileW((folder + L"\\" + note).c_str());
    RemoveDirectoryW(folder.c_str());
}

} // namespace

TEST(HeldInterruptions, CtrlCWaitsForTheStepUnderWayAndThenEndsTheProcess)
{
    if (!OwnConsole()) {
        std::printf("no console to be had: left out\n");
        return;
    }
    const struct {
        const char* mode;
        bool released, anotherStep, livedOn;
    } cases[] = {
        {"idle", false, false, false},
        {"held", true, false, false},
        {"kept", true, true, true},
    };
    DWORD ended = 0; // the status of a process that Ctrl+C ended without a step under way
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::wstring folder = ChildFolder(c.mode);
        const TChildRun run = RunChild(c.mode, folder);
        if (run.pressed) {
            EXPECT_EQ(Noted(folder, L"released"), c.released);
            EXPECT_EQ(Noted(folder, L"another step"), c.anotherStep);
            EXPECT_EQ(Noted(folder, L"lived on"), c.livedOn);
            if (std::string(c.mode) == "idle")
                ended = run.status;
            EXPECT_EQ(run.status, c.livedOn ? 0u : ended);
        }
        RemoveChildFolder(folder);
    }
}
