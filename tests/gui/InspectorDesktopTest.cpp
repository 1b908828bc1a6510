// The drawing inspector on the desktop: opened from the view's context menu and with Ctrl+I, its
// keys as the window system gives them (a field keeps its own), a click on the view's picture,
// Play on the toolkit's timer, and "Save Trace..." through the file dialog.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StartSupport.h"
#include "UserActions.h"
#include "inspector/Inspector.h"
#include "inspector/Trace.h"
#include "panel/PanelOptions.h"
#include "platforms/qt/QtPlatform.h"

namespace fs = std::filesystem;

namespace {

class InspectorDesktop : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Control_Panel->Start_Button->Click();
    }
    // Opens the inspector with the view's key, as a user does.
    static void OpenWithKey()
    {
        Activate(WidgetOf(Draw3D));
        QTest::keyClick(WidgetOf(Draw3D), Qt::Key_I, Qt::ControlModifier);
        ASSERT_NE(Inspector, nullptr);
        ASSERT_TRUE(Inspector->Visible());
    }
    static void Key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(to, key, modifiers);
    }
};

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST_F(InspectorDesktop, TheViewsMenuAndCtrlIOpenIt)
{
    WhenShown<QMenu> menu([](QMenu* m) { ClickEntry(m, "Inspect Drawing"); });
    RightClick(WidgetOf(Draw3D->Image), QPoint(200, 150));
    EXPECT_EQ(menu.shown, 1);
    ASSERT_NE(Inspector, nullptr);
    EXPECT_TRUE(Inspector->Visible());
    EXPECT_EQ(Inspector->Step(), Inspector->Record().Steps());
    Inspector->Close();
    EXPECT_FALSE(Inspector->Visible());
    OpenWithKey();
}

// The inspector opens beside the view, which a small screen has no room for (the offscreen
// platform's is 800 by 600): it is then moved as far as it must to be whole on the screen, and so
// is a window that the user left off the screen when it opens again.
TEST_F(InspectorDesktop, ItOpensWholeOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(screen.width(), 770 + 600) << "the screen must be too small for the stored place";
    OpenWithKey();
    QWidget* window = WidgetOf(Inspector);
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << "on a screen of " << screen.width() << " by " << screen.height();
    EXPECT_EQ(window->frameGeometry().right(), screen.right()) << "moved no further than it had to";
    EXPECT_EQ(Inspector->Top(), 30);

    Inspector->SetBounds(-2000, 5000, Inspector->Width(), Inspector->Height());
    Inspector->Close();
    OpenWithKey();
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
    EXPECT_EQ(window->frameGeometry().left(), screen.left());
    EXPECT_EQ(window->frameGeometry().bottom(), screen.bottom());
}

TEST_F(InspectorDesktop, KeysStepButAFieldKeepsItsOwn)
{
    OpenWithKey();
    QWidget* first = WidgetOf(Inspector->FirstButton);
    Activate(WidgetOf(Inspector));
    first->setFocus();
    Key(first, Qt::Key_Home);
    EXPECT_EQ(Inspector->Step(), 0);
    Key(first, Qt::Key_Right);
    Key(first, Qt::Key_Right);
    EXPECT_EQ(Inspector->Step(), 2);
    Key(first, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Inspector->Segment(), 1);
    Key(first, Qt::Key_PageDown);
    const TRecordedLine& line = Inspector->Record().Lines()[1];
    EXPECT_EQ(Inspector->Segment(), line.FirstSegment + line.Segments - 1);
    Key(first, Qt::Key_End);
    EXPECT_EQ(Inspector->Step(), Inspector->Record().Steps());

    // In the step field Left and Home move the caret; Page Up still steps a grid line back.
    QWidget* field = WidgetOf(Inspector->StepField);
    field->setFocus();
    const std::int64_t before = Inspector->Step();
    Key(field, Qt::Key_Left);
    Key(field, Qt::Key_Home);
    EXPECT_EQ(Inspector->Step(), before);
    Key(field, Qt::Key_PageUp);
    EXPECT_LT(Inspector->Step(), before);
}

TEST_F(InspectorDesktop, AClickOnThePictureListsThePixelsWrites)
{
    OpenWithKey();
    const TRecordedWrite& write = Inspector->Record().Write(2000);
    const TPoint pixel = write.Pixel.Pixel;
    QTest::mouseClick(WidgetOf(Draw3D->Image), Qt::LeftButton, {}, QPoint(pixel.X, pixel.Y));
    const std::size_t writes = Inspector->Record().WritesOf(pixel).size();
    EXPECT_EQ(Inspector->WritesTitle->Text(),
              "Pixel (" + std::to_string(pixel.X) + ", " + std::to_string(pixel.Y) + "): written " +
                  std::to_string(writes) + (writes == 1 ? " time" : " times"));
}

TEST_F(InspectorDesktop, PlayStepsOnTheToolkitsTimer)
{
    OpenWithKey();
    Inspector->First();
    Inspector->SpeedField->SetText("500");
    Inspector->PlayButton->Click();
    EXPECT_TRUE(QTest::qWaitFor([] { return Inspector->Step() >= 40; }, 5000));
    Inspector->PlayButton->Click();
    const std::int64_t paused = Inspector->Step();
    QTest::qWait(100);
    EXPECT_EQ(Inspector->Step(), paused);
}

TEST_F(InspectorDesktop, SaveTraceWritesTheTraceThroughTheDialog)
{
    char pattern[] = "/tmp/orthoplot-trace-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    OpenWithKey();
    QStringList filters;
    WhenShown<QFileDialog> dialog([&](QFileDialog* d) {
        filters = d->nameFilters();
        TypeFileName(d, QString::fromStdString((dir / "mesh").string()));
    });
    Inspector->SaveTraceButton->Click();
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(filters, QStringList({"JSON Lines trace (*.jsonl)"}));
    EXPECT_TRUE(ReadBytes(dir / "mesh.jsonl") == DrawingTrace(PanelTexts(), Inspector->Record()));
    fs::remove_all(dir);
}
