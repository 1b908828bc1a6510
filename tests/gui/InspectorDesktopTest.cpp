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
#include "files/Trace.h"
#include "panel/Inspector.h"
#include "panel/PanelFields.h"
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
    void OpenWithKey()
    {
        Activate(WidgetOf(Draw3D));
        QTest::keyClick(WidgetOf(Draw3D), Qt::Key_I, Qt::ControlModifier);
        ASSERT_NE(Program->Inspector, nullptr);
        ASSERT_TRUE(Program->Inspector->Visible());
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
    ASSERT_NE(Program->Inspector, nullptr);
    EXPECT_TRUE(Program->Inspector->Visible());
    EXPECT_EQ(Program->Inspector->Step(), Program->Inspector->Record().Steps());
    Program->Inspector->Close();
    EXPECT_FALSE(Program->Inspector->Visible());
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
    QWidget* window = WidgetOf(Program->Inspector);
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << "on a screen of " << screen.width() << " by " << screen.height();
    EXPECT_EQ(window->frameGeometry().right(), screen.right()) << "moved no further than it had to";
    EXPECT_EQ(Program->Inspector->Top(), 30);

    Program->Inspector->SetBounds(-2000, 5000, Program->Inspector->Width(), Program->Inspector->Height());
    Program->Inspector->Close();
    OpenWithKey();
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
    EXPECT_EQ(window->frameGeometry().left(), screen.left());
    EXPECT_EQ(window->frameGeometry().bottom(), screen.bottom());
}

TEST_F(InspectorDesktop, KeysStepButAFieldKeepsItsOwn)
{
    OpenWithKey();
    QWidget* first = WidgetOf(Program->Inspector->FirstButton);
    Activate(WidgetOf(Program->Inspector));
    first->setFocus();
    Key(first, Qt::Key_Home);
    EXPECT_EQ(Program->Inspector->Step(), 0);
    Key(first, Qt::Key_Right);
    Key(first, Qt::Key_Right);
    EXPECT_EQ(Program->Inspector->Step(), 2);
    Key(first, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Program->Inspector->Segment(), 1);
    Key(first, Qt::Key_PageDown);
    const TRecordedLine& line = Program->Inspector->Record().Lines()[1];
    EXPECT_EQ(Program->Inspector->Segment(), line.FirstSegment + line.Segments - 1);
    Key(first, Qt::Key_End);
    EXPECT_EQ(Program->Inspector->Step(), Program->Inspector->Record().Steps());

    // In the step field Left and Home move the caret; Page Up still steps a grid line back.
    QWidget* field = WidgetOf(Program->Inspector->StepField);
    field->setFocus();
    const std::int64_t before = Program->Inspector->Step();
    Key(field, Qt::Key_Left);
    Key(field, Qt::Key_Home);
    EXPECT_EQ(Program->Inspector->Step(), before);
    Key(field, Qt::Key_PageUp);
    EXPECT_LT(Program->Inspector->Step(), before);
}

TEST_F(InspectorDesktop, AClickOnThePictureListsThePixelsWrites)
{
    OpenWithKey();
    const TRecordedWrite& write = Program->Inspector->Record().Write(2000);
    const TPoint pixel = write.Pixel.Pixel;
    QTest::mouseClick(WidgetOf(Draw3D->Image), Qt::LeftButton, {}, QPoint(pixel.X, pixel.Y));
    const std::size_t writes = Program->Inspector->Record().WritesOf(pixel).size();
    EXPECT_EQ(Program->Inspector->WritesTitle->Text(),
              "Pixel (" + std::to_string(pixel.X) + ", " + std::to_string(pixel.Y) + "): written " +
                  std::to_string(writes) + (writes == 1 ? " time" : " times"));
}

TEST_F(InspectorDesktop, PlayStepsOnTheToolkitsTimer)
{
    OpenWithKey();
    Program->Inspector->First();
    Program->Inspector->SpeedField->SetText("500");
    Program->Inspector->PlayButton->Click();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Program->Inspector->Step() >= 40; }, 5000));
    Program->Inspector->PlayButton->Click();
    const std::int64_t paused = Program->Inspector->Step();
    QTest::qWait(100);
    EXPECT_EQ(Program->Inspector->Step(), paused);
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
    Program->Inspector->SaveTraceButton->Click();
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(filters, QStringList({"JSON Lines trace (*.jsonl)"}));
    EXPECT_TRUE(ReadBytes(dir / "mesh.jsonl") == DrawingTrace(TextsOf(*Control_Panel), Program->Inspector->Record()));
    fs::remove_all(dir);
}
