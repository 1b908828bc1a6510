// Thousands of random panels through the real forms: every Start and every recomputed upper bound
// ends with a picture or with exactly one of the three fault messages; nothing crashes and nothing
// hangs. Reproducible: the seed is fixed unless ORTHOPLOT_SEED=<n> gives another.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "ControlPanel.h"
#include "TestSupport.h"
#include "View3D.h"

namespace {

// Where the run is, for the watchdog's last words.
char WatchdogNote[256];

void OnWatchdog(int)
{
    const char prefix[] = "\nA Start did not end in time: ";
    (void)!write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!write(STDERR_FILENO, WatchdogNote, std::strlen(WatchdogNote));
    (void)!write(STDERR_FILENO, "\n", 1);
    _exit(1);
}

class TextMaker {
public:
    explicit TextMaker(std::uint32_t seed) : random_(seed) {}

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string Digits(int count)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += static_cast<char>('0' + Pick(10));
        return s;
    }

    // A well-formed number of any size, written in any of the accepted forms.
    std::string Number()
    {
        std::string s(Pick(4) == 0 ? "  " : "");
        s += Pick(3) == 0 ? "-" : Pick(5) == 0 ? "+" : "";
        s += Digits(1 + Pick(Pick(8) == 0 ? 40 : 4));
        if (Pick(2))
            s += "." + Digits(Pick(6));
        if (Pick(3) == 0) {
            static const int exponents[] = {1, 5, 38, 39, 40, 300, 308, 400, 4931, 4933, 5119, 5120, 6000};
            s += Pick(2) ? "e" : "E";
            s += Pick(2) ? "-" : Pick(2) ? "+" : "";
            s += Pick(2) ? std::to_string(Pick(45)) : std::to_string(exponents[Pick(std::size(exponents))]);
        }
        return s;
    }

    // Anything a user could type: numbers, near-numbers, garbage, nothing.
    std::string Text()
    {
        switch (Pick(10)) {
        case 0:
            return "";
        case 1: {
            static const char alphabet[] = "0123456789.-+eE ,x\t";
            std::string s;
            for (int i = Pick(8); i > 0; --i)
                s += alphabet[Pick(sizeof alphabet - 1)];
            return s;
        }
        case 2:
            return Number() + (Pick(2) ? " " : ",5");
        default:
            return Number();
        }
    }

    std::string Angle()
    {
        static const char* special[] = {"0", "90", "180", "270", "360", "450", "540", "-90", "89.9", "179.9",
                                        "180.1", "269.9", "270.1", "1e21", "-1e30"};
        switch (Pick(3)) {
        case 0:
            return special[Pick(std::size(special))];
        case 1:
            return std::to_string(Pick(1440) - 720) + "." + Digits(2);
        default:
            return Text();
        }
    }

private:
    std::mt19937 random_;
};

const std::vector<std::string> Faults = {"Invalid floating point operation.", "Floating point division by zero.",
                                         "Floating point overflow."};

} // namespace

TEST_F(ProgramTest, RandomPanelsEndWithAPictureOrOneFaultMessage)
{
    const char* fixed = std::getenv("ORTHOPLOT_SEED");
    const std::uint32_t seed = fixed ? static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 10)) : 20261215u;
    std::printf("seed %u (%s; another run with ORTHOPLOT_SEED=<n>)\n", seed, fixed ? "from ORTHOPLOT_SEED" : "the fixed default");
    TextMaker make(seed);
    std::signal(SIGALRM, OnWatchdog);

    std::vector<std::string> shown;
    Application->OnException = [&](const std::string& message) { shown.push_back(message); };
    const int panels = 5000;
    int drawn = 0;
    for (int n = 0; n < panels; ++n) {
        std::vector<std::pair<TEdit*, std::string>> fields = {
            {Control_Panel->EditAlfa, make.Angle()},     {Control_Panel->EditBeta, make.Angle()},
            {Control_Panel->EditX1, make.Text()},        {Control_Panel->EditX2, make.Text()},
            {Control_Panel->EditY1, make.Text()},        {Control_Panel->EditBoundX1, make.Text()},
            {Control_Panel->EditBoundX2, make.Text()},   {Control_Panel->EditBoundY1, make.Text()},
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

        alarm(20);
        shown.clear();
        Application->Dispatch([](TObject* sender) { Control_Panel->SetY2(sender); }, Control_Panel->EditY1);
        ASSERT_LE(shown.size(), 1u) << WatchdogNote;
        if (!shown.empty()) {
            ASSERT_NE(std::find(Faults.begin(), Faults.end(), shown[0]), Faults.end()) << shown[0] << "; " << WatchdogNote;
        }

        shown.clear();
        Control_Panel->Start_Button->Click();
        alarm(0);
        ASSERT_LE(shown.size(), 1u) << WatchdogNote;
        if (!shown.empty()) {
            ASSERT_NE(std::find(Faults.begin(), Faults.end(), shown[0]), Faults.end()) << shown[0] << "; " << WatchdogNote;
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
