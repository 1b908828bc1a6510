// Acting while a sweep runs: a second Start nested inside the first, an error inside it, "Exit",
// and closing either window.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "PaintCounter.h"
#include "StartSupport.h"
#include "drawing/PanelValues.h"
#include "panel/PanelFields.h"
#include "platforms/qt/QtPlatform.h"

namespace {

// Posts a click on a button after the given repaint of the running sweep; it is handled at the
// sweep's next processing of waiting input.
void ClickAfterPaint(PaintCounter& paints, int paint, TButton* button)
{
    paints.afterPaint = [paint, button](int count) {
        if (count == paint)
            QTimer::singleShot(0, [button] { button->Click(); });
    };
}

std::uint64_t SingleSweepPicture()
{
    Control_Panel->Start_Button->Click();
    return PictureChecksum();
}

} // namespace

TEST_F(ProgramTest, SecondStartDuringEitherPassLeavesTheSinglePicture)
{
    const std::uint64_t single = SingleSweepPicture();
    const struct {
        int paint;
        int totalPaints;
    } cases[] = {
        // During the first pass: the nested sweep's 100 lines, then the outer one's 50 lines of
        // constant y.
        {10, 10 + 100 + 50},
        // During the second pass: the outer one ends as soon as the nested one returns.
        {60, 60 + 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paint);
        Draw3D->ClearImage(255, 255, 255);
        PaintCounter paints;
        ClickAfterPaint(paints, c.paint, Control_Panel->Start_Button);
        Control_Panel->Start_Button->Click();
        EXPECT_EQ(paints.count, c.totalPaints);
        EXPECT_EQ(PictureChecksum(), single);
    }
}

// A nested Start with another view: it clears the picture and draws its whole mesh, and the outer
// sweep goes on with the view as the nested one left it (its first pass ends at once, since the
// nested sweep left CurX past the limit). The pixels that the outer sweep found for its first
// lines belong to the old view, so the finished picture is the nested panel's own mesh: the
// reference lines drawn with the view that the panel's values give.
TEST_F(ProgramTest, NestedStartWithAnotherViewLeavesTheNestedPanelsPicture)
{
    const struct {
        const char* what;
        int paint;
        std::vector<std::pair<TEdit * TControl_Panel::*, const char*>> fields;
        int totalPaints;
    } cases[] = {
        {"another horizontal angle", 10, {{&TControl_Panel::EditAlfa, "45"}}, 10 + 100 + 50},
        // The same scale, only the offset differs.
        {"the window shifted, its width kept",
         3,
         {{&TControl_Panel::EditX1, "-3"}, {&TControl_Panel::EditX2, "4"}},
         3 + 100 + 50},
        // The same height (each bound half a unit up, so ScaleY keeps its bits): only the row of
        // v = 0 moves.
        {"the window shifted upwards, its height kept",
         3,
         {{&TControl_Panel::EditY1, "-2"}, {&TControl_Panel::EditY2, "2.67"}},
         3 + 100 + 50},
        {"another vertical angle during the second pass", 60, {{&TControl_Panel::EditBeta, "40"}}, 60 + 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Application->DestroyForms();
        Application->CreateForm(Control_Panel);
        PaintCounter paints;
        paints.afterPaint = [&c](int count) {
            if (count == c.paint)
                QTimer::singleShot(0, [&c] {
                    for (const auto& [field, text] : c.fields)
                        (Control_Panel->*field)->SetText(text);
                    Control_Panel->Start_Button->Click();
                });
        };
        Control_Panel->Start_Button->Click();
        EXPECT_EQ(paints.count, c.totalPaints);
        const std::uint64_t swept = PictureChecksum();

        TSweepState& sweep = Control_Panel->Sweep;
        const TPanelValues& panel = sweep.Panel;
        std::vector<GridLine> lines = ReferencePass(true, panel.BoundX1, panel.BoundX2, panel.BoundY1, panel.BoundY2);
        const std::vector<GridLine> second = ReferencePass(false, panel.BoundX1, panel.BoundX2, panel.BoundY1,
                                                           panel.BoundY2);
        lines.insert(lines.end(), second.begin(), second.end());
        ReadParameters(TextsOf(*Control_Panel), sweep.Panel);
        sweep.Mapping.SetWindow(panel.X1, panel.X2, panel.Y1, panel.Y2, 750, 500);
        sweep.Projection.SetProjection(ToDouble(FromReal48(panel.Alfa)), ToDouble(FromReal48(panel.Beta)));
        DrawLines(lines);
        EXPECT_EQ(swept, PictureChecksum());
    }
}

TEST_F(ProgramTest, ErrorInNestedStartEndsOnlyThatStart)
{
    ShownErrors shown;
    PaintCounter paints;
    // The nested Start reads a zero horizontal angle: its projection fails after the picture
    // was cleared, and the outer sweep carries on with the state as left.
    paints.afterPaint = [](int count) {
        if (count == 30)
            QTimer::singleShot(0, [] {
                Control_Panel->EditAlfa->SetText("0");
                Control_Panel->Start_Button->Click();
            });
    };
    Control_Panel->Start_Button->Click();
    EXPECT_EQ(shown.messages, std::vector<std::string>{"Floating point division by zero."});
    EXPECT_EQ(paints.count, 100);
    EXPECT_GT(Control_Panel->Sweep.CurY, 2.5);
    EXPECT_FALSE(NonWhitePixels().empty());
}

TEST_F(ProgramTest, ExitDuringSweepEndsAtOnceWithZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PaintCounter paints;
            ClickAfterPaint(paints, 5, Control_Panel->Exit_Button);
            Control_Panel->Start_Button->Click();
            std::_Exit(3); // the sweep finished: Exit did not end the process
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ProgramTest, ClosingTheViewDuringSweepEndsOnlyAfterTheSweep)
{
    PaintCounter paints;
    paints.afterPaint = [](int count) {
        if (count == 5)
            QTimer::singleShot(0, [] { Draw3D->Close(); });
    };
    QTimer::singleShot(0, [] { Control_Panel->Start_Button->Click(); });
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_EQ(paints.count, 100);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(ProgramTest, ClosingThePanelDuringSweepHidesItAndTheSweepGoesOn)
{
    PaintCounter paints;
    paints.afterPaint = [](int count) {
        if (count == 5)
            QTimer::singleShot(0, [] { Control_Panel->Close(); });
    };
    Control_Panel->Start_Button->Click();
    EXPECT_EQ(paints.count, 100);
    EXPECT_FALSE(Control_Panel->Visible());
    EXPECT_FALSE(Application->Terminated());
}

// A flood of clicks on "Start" (an auto-clicker) nests sweeps up to a bound of 64 running at
// once; the clicks beyond it are ignored, nothing crashes, and the finished picture is the single
// sweep's.
TEST_F(ProgramTest, FloodOfStartClicksNestsBoundedly)
{
    const std::uint64_t single = SingleSweepPicture();
    PaintCounter paints;
    std::vector<std::uintptr_t> stackAtPaint;
    // After every repaint a real mouse click on the button is waiting; each one that is taken
    // starts a sweep inside the running one, whose first repaint lies one level deeper.
    paints.afterPaint = [&](int count) {
        int local = 0;
        stackAtPaint.push_back(reinterpret_cast<std::uintptr_t>(&local));
        if (count <= 400)
            QTimer::singleShot(0, [] { QTest::mouseClick(WidgetOf(Control_Panel->Start_Button), Qt::LeftButton); });
    };
    Control_Panel->Start_Button->Click();
    ASSERT_GT(stackAtPaint.size(), 400u);
    const std::uintptr_t perLevel = stackAtPaint[0] - stackAtPaint[1];
    const std::uintptr_t deepest = *std::min_element(stackAtPaint.begin(), stackAtPaint.end());
    std::printf("stack per nested sweep: %zu bytes\n", static_cast<std::size_t>(perLevel));
    ASSERT_GT(perLevel, 0u);
    EXPECT_EQ((stackAtPaint[0] - deepest) / perLevel, 63u) << "the deepest repaint is not in the 64th sweep";
    EXPECT_EQ(PictureChecksum(), single);
}
