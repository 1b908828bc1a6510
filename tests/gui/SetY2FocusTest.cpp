// The ways of leaving EditX1, EditX2 or EditY1 on the desktop: Tab, Shift+Tab and clicks leave the
// field and derive the upper bound; switching to another window does not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "StartSupport.h"
#include "platforms/qt/QtPlatform.h"

namespace {

class SetY2Test : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        WidgetOf(Control_Panel)->activateWindow();
        QApplication::setActiveWindow(WidgetOf(Control_Panel));
    }
};

} // namespace

TEST_F(SetY2Test, EveryWayOfLeavingRunsItButSwitchingWindowsDoesNot)
{
    WidgetOf(Control_Panel->EditX2)->setFocus(Qt::OtherFocusReason);
    Control_Panel->EditX2->SetText("5");
    QTest::keyClick(WidgetOf(Control_Panel->EditX2), Qt::Key_Backtab);
    EXPECT_EQ(Control_Panel->EditY2->Text(), "3.17");

    Control_Panel->EditX2->SetText("3.5");
    WidgetOf(Control_Panel->EditX2)->setFocus(Qt::OtherFocusReason);
    Control_Panel->EditX2->SetText("1");
    QTest::mouseClick(WidgetOf(Control_Panel->EditBoundX1), Qt::LeftButton);
    EXPECT_EQ(Control_Panel->EditY2->Text(), "0.50");

    // Activating the view window does not leave the field.
    WidgetOf(Control_Panel->EditX2)->setFocus(Qt::OtherFocusReason);
    Control_Panel->EditX2->SetText("3.5");
    QApplication::setActiveWindow(WidgetOf(Draw3D));
    Application->ProcessMessages();
    EXPECT_EQ(Control_Panel->EditY2->Text(), "0.50");
}

TEST_F(SetY2Test, ClickingStartRecomputesBeforeTheDrawing)
{
    WidgetOf(Control_Panel->EditX2)->setFocus(Qt::OtherFocusReason);
    Control_Panel->EditX2->SetText("5");
    QTest::mouseClick(WidgetOf(Control_Panel->Start_Button), Qt::LeftButton);
    EXPECT_EQ(Control_Panel->EditY2->Text(), "3.17");
    EXPECT_EQ(Control_Panel->Sweep.Panel.Y2, 3.1699999999982538);
    EXPECT_GT(Control_Panel->Sweep.CurY, 2.5); // the drawing ran
}
