// The program right after start-up: both windows, the panel's stored fields, the view's state
// and picture, the tab order, and what closing, minimising and "Exit" do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "panel/ControlPanel.h"
#include "panel/View3D.h"
#include "platforms/qt/QtPlatform.h"

namespace {

// Outer size minus client size: the frame the platform puts around a window.
QSize Frame(const TForm* form) { return WidgetOf(form)->frameGeometry().size() - WidgetOf(form)->size(); }

} // namespace

TEST_F(ProgramTest, WindowsAtStartup)
{
    EXPECT_EQ(Control_Panel->Caption(), "Control Panel");
    EXPECT_EQ(Control_Panel->Left(), 26);
    EXPECT_EQ(Control_Panel->Top(), 30);
    EXPECT_EQ(Control_Panel->Width(), 399);
    EXPECT_EQ(Control_Panel->Height(), 144);
    // The stored width of 399 counts the window frame, so the client width is derived from
    // whatever frame the platform adds: a frame 2 pixels wide in all would leave 397. The view
    // below is checked the other way round, by its client size.
    EXPECT_EQ(Control_Panel->ClientWidth(), 399 - Frame(Control_Panel).width());
    EXPECT_TRUE(Control_Panel->Visible());

    ASSERT_NE(Draw3D, nullptr);
    EXPECT_EQ(Draw3D->Caption(), "Orthographic Projection of z=f(x,y)");
    EXPECT_EQ(Draw3D->Left(), 10);
    EXPECT_EQ(Draw3D->Top(), 175);
    EXPECT_EQ(Draw3D->ClientWidth(), 750);
    EXPECT_EQ(Draw3D->ClientHeight(), 500);
    EXPECT_TRUE(Draw3D->Visible());

    // The view finished its construction first, inside the panel's creation.
    EXPECT_EQ(Application->MainForm(), Draw3D);
}

TEST_F(ProgramTest, PanelFieldsHoldTheirStoredTexts)
{
    const std::vector<std::pair<TEdit*, const char*>> fields = {
        {Control_Panel->EditAlfa, "20"},      {Control_Panel->EditBeta, "30"},     {Control_Panel->EditX1, "-3.5"},
        {Control_Panel->EditX2, "3.5"},       {Control_Panel->EditY1, "-2.5"},     {Control_Panel->EditY2, "2.17"},
        {Control_Panel->EditBoundX1, "-2.5"}, {Control_Panel->EditBoundX2, "2.5"}, {Control_Panel->EditBoundY1, "-2.5"},
        {Control_Panel->EditBoundY2, "2.5"},
    };
    for (const auto& [edit, text] : fields) {
        // A null field ends the test here, since the lines below read through the pointer.
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->Text(), text) << edit->Name();
        // The comparison is the expected value: false for EditY2 alone, so that is the one field
        // that must be disabled.
        EXPECT_EQ(edit->Enabled(), edit != Control_Panel->EditY2) << edit->Name();
    }
    EXPECT_EQ(Control_Panel->Start_Button->Text(), "Start");
    EXPECT_EQ(Control_Panel->Exit_Button->Text(), "Exit");
    EXPECT_EQ(Control_Panel->LimitsHeading->Text(), "Function limits");
    EXPECT_EQ(Control_Panel->AlfaLabel->Text(), "Horizont. angle");
    EXPECT_EQ(Control_Panel->EditX2->Left(), 221);
    EXPECT_EQ(Control_Panel->EditX2->Top(), 33);
    EXPECT_EQ(Control_Panel->EditX2->Width(), 40);
    EXPECT_EQ(Control_Panel->EditX2->Height(), 21);
}

TEST_F(ProgramTest, DrawingStateIsZeroAndPictureWhite)
{
    const TSweepState& s = Control_Panel->Sweep;
    EXPECT_EQ(s.Pen.R + s.Pen.G + s.Pen.B, 0);
    // Exact comparison is right here, as zero is expected before any drawing has computed these
    // values.
    for (double field :
         {s.Mapping.ScaleX, s.Mapping.ScaleY, s.Mapping.OffsetX, s.Mapping.OffsetY, s.Projection.AxisX.u,
          s.Projection.AxisX.v, s.Projection.AxisY.u, s.Projection.AxisY.v, s.Projection.AxisZ.u, s.Projection.AxisZ.v,
          s.Panel.X1, s.Panel.X2, s.Panel.Y1, s.Panel.Y2, s.CurX, s.CurY, s.StepX, s.StepY})
        EXPECT_EQ(field, 0.0);
    // ASSERT stops at the first point that is not zero instead of reporting up to 801 of them.
    for (const TPoint3D& p : s.Points)
        ASSERT_TRUE(p.x == 0 && p.y == 0 && p.z == 0);
    // Dividing the sizes counts the elements only while Points is a true array; for a pointer it
    // would give a meaningless number.
    EXPECT_EQ(sizeof(s.Points) / sizeof(s.Points[0]), 801u);

    TBitmap* bitmap = Draw3D->Image->Picture()->Bitmap();
    EXPECT_EQ(bitmap->PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(bitmap->Width(), 750);
    EXPECT_EQ(bitmap->Height(), 500);
    for (int r = 0; r < 500; ++r) {
        const std::uint8_t* row = bitmap->ScanLine(r);
        // 750 pixels of 3 bytes make 2250 bytes of picture in a row. Bytes past that are padding
        // and are not checked here.
        for (int i = 0; i < 2250; ++i)
            ASSERT_EQ(row[i], 255) << "row " << r << " byte " << i;
    }
}

TEST_F(ProgramTest, ViewLayoutKeepsImageInsideBevelAndIgnoresResizing)
{
    // Round 0 checks the layout at start-up and then enlarges the client area to 1000 by 700.
    // Round 1 expects the same numbers in the enlarged window before shrinking it to 300 by 200.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Draw3D->Panel->Align(), TAlign::alNone);
        EXPECT_EQ(Draw3D->Panel->Left(), 0);
        EXPECT_EQ(Draw3D->Panel->Top(), 0);
        EXPECT_EQ(Draw3D->Panel->Width(), 750);
        EXPECT_EQ(Draw3D->Panel->Height(), 500);
        EXPECT_EQ(Draw3D->Image->Align(), TAlign::alNone);
        // The image starts one pixel in but has the panel's full size, so it ends at 1 + 750 = 751
        // across and 501 down: its size is not reduced for the offset.
        EXPECT_EQ(Draw3D->Image->Left(), 1);
        EXPECT_EQ(Draw3D->Image->Top(), 1);
        EXPECT_EQ(Draw3D->Image->Width(), 750);
        EXPECT_EQ(Draw3D->Image->Height(), 500);
        EXPECT_TRUE(Draw3D->Image->Visible());
        // The toolkit's own widget must agree with the control's properties; geometry() is
        // relative to the parent widget.
        EXPECT_EQ(WidgetOf(Draw3D->Image)->geometry(), QRect(1, 1, 750, 500));
        // A larger and then a smaller window: nothing inside moves, and the bitmap stays.
        Draw3D->SetClientWidth(round == 0 ? 1000 : 300);
        Draw3D->SetClientHeight(round == 0 ? 700 : 200);
        Application->ProcessMessages();
        EXPECT_EQ(Draw3D->Image->Picture()->Bitmap()->Width(), 750);
    }
}

TEST_F(ProgramTest, TabVisitsTheStopsInOrderSkippingDisabledEdit)
{
    // Qt reports a focus widget only for the active window, so the panel is activated before the
    // focus is set and the events are processed.
    WidgetOf(Control_Panel)->activateWindow();
    WidgetOf(Control_Panel->Start_Button)->setFocus(Qt::OtherFocusReason);
    Application->ProcessMessages();
    // The walk begins on Start_Button and must come back to it after eleven Tabs, a full circle.
    // EditY2 would be a stop too, but it is disabled and Qt passes over it.
    const std::vector<TControl*> expected = {
        Control_Panel->EditAlfa,    Control_Panel->EditBeta,    Control_Panel->EditX1,       Control_Panel->EditX2,
        Control_Panel->EditY1,      Control_Panel->Exit_Button, Control_Panel->EditBoundX1,  Control_Panel->EditBoundX2,
        Control_Panel->EditBoundY1, Control_Panel->EditBoundY2, Control_Panel->Start_Button,
    };
    for (TControl* next : expected) {
        // Each Tab goes to the widget that holds the focus now, so one wrong stop shifts the ones
        // after it as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(next)) << "expected " << next->Name();
    }
}

TEST_F(ProgramTest, ClosingThePanelHidesItAndTheProgramRunsOn)
{
    Control_Panel->Close();
    Application->ProcessMessages();
    EXPECT_FALSE(Control_Panel->Visible());
    EXPECT_FALSE(WidgetOf(Control_Panel)->isVisible());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(WidgetOf(Draw3D)->isVisible());
}

TEST_F(ProgramTest, ClosingTheViewEndsTheEventLoopWithZero)
{
    // The zero timer fires only once an event loop runs, so the close arrives inside Run() and not
    // before it.
    QTimer::singleShot(0, [] { Draw3D->Close(); });
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_TRUE(Application->Terminated());
    // The main window's close ends the program instead of hiding the window.
    EXPECT_TRUE(WidgetOf(Draw3D)->isVisible());
}

TEST_F(ProgramTest, MinimisingTheViewTakesThePanelAlong)
{
    WidgetOf(Draw3D)->showMinimized();
    Application->ProcessMessages();
    // Qt still counts a minimised window as visible, so false here means that the panel was really
    // hidden.
    EXPECT_FALSE(WidgetOf(Control_Panel)->isVisible());
    WidgetOf(Draw3D)->showNormal();
    Application->ProcessMessages();
    EXPECT_TRUE(WidgetOf(Control_Panel)->isVisible());

    // The link works one way: minimising the panel must leave the view alone. isVisible() would
    // stay true for a minimised view, hence the separate isMinimized() check.
    WidgetOf(Control_Panel)->showMinimized();
    Application->ProcessMessages();
    EXPECT_TRUE(WidgetOf(Draw3D)->isVisible());
    EXPECT_FALSE(WidgetOf(Draw3D)->isMinimized());
}

TEST_F(ProgramTest, ExitHidesTheViewAndEndsWithZero)
{
    // The threadsafe style starts the test program afresh for the child process instead of going
    // on from a fork, which matters when the toolkit may have threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The click runs in a child process, so its exit does not end the test run. If Click()
    // returned, the child would end with 3 and fail the check for 0. The empty pattern accepts any
    // error output.
    EXPECT_EXIT(
        {
            Control_Panel->Exit_Button->Click();
            std::_Exit(3); // not reached: Exit never returns
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ViewRaster, ClearImageWritesBlueGreenRedAndNothingPastTheRow)
{
    // Without the fixture this test makes its own view, with no panel, and destroys the forms
    // again at its end.
    Application->DestroyForms();
    Application->CreateForm(Draw3D);
    Draw3D->SetImageSize(750, 500);
    TBitmap* bitmap = Draw3D->Image->Picture()->Bitmap();
    const int stride = bitmap->BytesPerLine();
    // The loops below index 2250 bytes in each row, so a shorter row must end the test first.
    ASSERT_GE(stride, 2250);
    // The whole row, padding included, gets a marker byte that the red fill never writes, so a
    // byte that ClearImage misses or wrongly touches shows up.
    for (int r = 0; r < 500; ++r)
        std::memset(bitmap->ScanLine(r), 0x5A, stride);
    Draw3D->ClearImage(255, 0, 0);
    for (int r = 0; r < 500; ++r) {
        const std::uint8_t* row = bitmap->ScanLine(r);
        for (int c = 0; c < 750; ++c)
            ASSERT_TRUE(row[3 * c] == 0 && row[3 * c + 1] == 0 && row[3 * c + 2] == 255) << c << "," << r;
        // With a stride of 2252, for example, this checks bytes 2250 and 2251; with a stride of
        // exactly 2250 it checks nothing.
        for (int i = 2250; i < stride; ++i)
            ASSERT_EQ(row[i], 0x5A) << "padding byte " << i << " of row " << r;
    }
    // Three different values reveal swapped channels, which equal ones would hide. The last pixel
    // of the last row starts at byte 3 * 749 = 2247 and holds 30, 20, 10.
    Draw3D->ClearImage(10, 20, 30);
    EXPECT_EQ(bitmap->ScanLine(499)[3 * 749], 30);
    EXPECT_EQ(bitmap->ScanLine(499)[3 * 749 + 1], 20);
    EXPECT_EQ(bitmap->ScanLine(499)[3 * 749 + 2], 10);
    Application->DestroyForms();
}

// An edit field holds a text of any length: the toolkit's default limit of 32,767 characters is
// not the program's.
TEST_F(ProgramTest, EditFieldsHoldTextsOfAnyLength)
{
    // The 100,002 characters end in the only digits that differ from zero, so a text cut short
    // would lose its value and not just its length.
    const std::string text = std::string(100000, '0') + "20";
    auto* edit = static_cast<QLineEdit*>(WidgetOf(Control_Panel->EditAlfa));
    edit->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    EXPECT_EQ(edit->text().size(), static_cast<qsizetype>(text.size()));
    EXPECT_EQ(Control_Panel->EditAlfa->Text(), text);
    // Typing at the end of such a text still goes into the field.
    edit->setFocus(Qt::OtherFocusReason);
    // Moves the cursor behind the last character without selecting, so the typed keys are appended
    // and replace nothing.
    edit->end(false);
    QTest::keyClicks(edit, ".5");
    EXPECT_EQ(Control_Panel->EditAlfa->Text(), text + ".5");
}
