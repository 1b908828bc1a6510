// Thousands of random panels through the real forms: every Start and every recomputed upper bound
// ends with a picture or with exactly one of the three fault messages; nothing crashes and nothing
// hangs. Reproducible: the seed is fixed unless ORTHOPLOT_SEED=<n> gives another.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RandomTexts.h"
#include "TestSupport.h"
#include "panel/ControlPanel.h"
#include "panel/View3D.h"

namespace {

// Where the run is, for the watchdog's last words.
char WatchdogNote[256];

// Ends the run, saying where it was, when a panel's work does not end in time: a thread of its
// own waits while a panel is worked on.
class Watchdog {
public:
    Watchdog() : FThread([this] { Watch(); }) {}
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FStopping = true;
        }
        FWake.notify_one();
        FThread.join();
    }
    void Arm(std::chrono::seconds limit, const char* note)
    {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FNote = note;
            FDeadline = std::chrono::steady_clock::now() + limit;
            FArmed = true;
        }
        FWake.notify_one();
    }
    void Disarm()
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FArmed = false;
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(FMutex);
        while (!FStopping) {
            if (!FArmed) {
                FWake.wait(lock);
            } else if (FWake.wait_until(lock, FDeadline) == std::cv_status::timeout && FArmed &&
                       std::chrono::steady_clock::now() >= FDeadline) {
                std::fprintf(stderr, "\nA Start did not end in time: %s\n", FNote.c_str());
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    std::mutex FMutex;
    std::condition_variable FWake;
    std::string FNote;
    std::chrono::steady_clock::time_point FDeadline;
    bool FArmed = false, FStopping = false;
    std::thread FThread;
};

const std::vector<std::string> Faults = {"Invalid floating point operation.", "Floating point division by zero.",
                                         "Floating point overflow."};

} // namespace

TEST_F(ProgramTest, RandomPanelsEndWithAPictureOrOneFaultMessage)
{
    const char* fixed = std::getenv("ORTHOPLOT_SEED");
    const std::uint32_t seed = fixed ? static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 10)) : 20261215u;
    std::printf("seed %u (%s; another run with ORTHOPLOT_SEED=<n>)\n", seed,
                fixed ? "from ORTHOPLOT_SEED" : "the fixed default");
    TextMaker make(seed);
    Watchdog watchdog;

    std::vector<std::string> shown;
    Application->OnException = [&](const std::string& message) { shown.push_back(message); };
    const int panels = 5000;
    int drawn = 0;
    for (int n = 0; n < panels; ++n) {
        std::vector<std::pair<TEdit*, std::string>> fields = {
            {Control_Panel->EditAlfa, make.Angle()},   {Control_Panel->EditBeta, make.Angle()},
            {Control_Panel->EditX1, make.Text()},      {Control_Panel->EditX2, make.Text()},
            {Control_Panel->EditY1, make.Text()},      {Control_Panel->EditBoundX1, make.Text()},
            {Control_Panel->EditBoundX2, make.Text()}, {Control_Panel->EditBoundY1, make.Text()},
            {Control_Panel->EditBoundY2, make.Text()},
        };
        // Equal and reversed limits now and then.
        if (make.Pick(6) == 0)
            fields[6].second = fields[5].second;
        if (make.Pick(6) == 0)
            std::swap(fields[7].second, fields[8].second);
        std::string panel;
        for (auto& [edit, text] : fields) {
            edit->SetText(text);
            panel += " " + edit->Name() + "='" + text + "'";
        }
        std::snprintf(WatchdogNote, sizeof WatchdogNote, "seed %u, panel %d:%s", seed, n, panel.c_str());

        watchdog.Arm(std::chrono::seconds(20), WatchdogNote);
        shown.clear();
        Application->Dispatch([](TObject* sender) { Control_Panel->SetY2(sender); }, Control_Panel->EditY1);
        ASSERT_LE(shown.size(), 1u) << WatchdogNote;
        if (!shown.empty()) {
            ASSERT_NE(std::find(Faults.begin(), Faults.end(), shown[0]), Faults.end())
                << shown[0] << "; " << WatchdogNote;
        }

        shown.clear();
        Control_Panel->Start_Button->Click();
        watchdog.Disarm();
        ASSERT_LE(shown.size(), 1u) << WatchdogNote;
        if (!shown.empty()) {
            ASSERT_NE(std::find(Faults.begin(), Faults.end(), shown[0]), Faults.end())
                << shown[0] << "; " << WatchdogNote;
            continue;
        }
        ++drawn;
        // A finished Start leaves a red mesh on white, nothing else.
        const TBitmap* bitmap = Draw3D->Image->Picture()->Bitmap();
        for (int r = 0; r < 500; r += 7) {
            const std::uint8_t* row = bitmap->ScanLine(r);
            for (int c = 0; c < 750; ++c)
                ASSERT_TRUE(row[3 * c] == row[3 * c + 1] && row[3 * c + 2] == 255) << WatchdogNote;
        }
    }
    std::printf("%d panels, %d drawn, %d ended with a fault\n", panels, drawn, panels - drawn);
    EXPECT_GT(drawn, panels / 10);
}
