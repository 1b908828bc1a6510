// The drawing inspector on the desktop: opened from the view's context menu and with Ctrl+I, its
// keys as the window system gives them (a field keeps its own), a click on the view's picture,
// Play on the toolkit's timer, "Save Trace..." and "Copy Table..." through the file dialog, and
// the line of one's own typed and clicked as a user does.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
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
    EXPECT_EQ(Program->Inspector->Step(), Program->Inspector->Inspection().Record().Steps());
    Program->Inspector->Close();
    EXPECT_FALSE(Program->Inspector->Visible());
    OpenWithKey();
}

// The inspector opens beside the view, which a small screen has no room for (the offscreen
// platform's is 800 by 600): it is then moved as far as it must to be whole on the screen, and so
// is a window that the user left off the screen when it opens again. (The window is first given a
// size that the screen holds, as a user may make it.)
TEST_F(InspectorDesktop, ItOpensWholeOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(screen.width(), 770 + 600) << "the screen must be too small for the stored place";
    OpenWithKey();
    Program->Inspector->SetClientWidth(600);
    Program->Inspector->SetClientHeight(400);
    Program->Inspector->Close();
    Program->Inspector->SetBounds(770, 30, Program->Inspector->Width(), Program->Inspector->Height());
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
    const TDrawingRecord& record = Program->Inspector->Inspection().Record();
    const TRecordedLine& line = record.Lines()[1];
    EXPECT_EQ(Program->Inspector->Segment(), line.FirstSegment);
    EXPECT_EQ(Program->Inspector->Step(), record.Segments()[static_cast<std::size_t>(line.FirstSegment)].FirstStep + 1)
        << "a grid line's first pixel";
    Key(first, Qt::Key_End);
    EXPECT_EQ(Program->Inspector->Step(), record.Steps());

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
    const TRecordedWrite& write = Program->Inspector->Inspection().Record().Write(2000);
    const TPoint pixel = write.Pixel.Pixel;
    QTest::mouseClick(WidgetOf(Draw3D->Image), Qt::LeftButton, {}, QPoint(pixel.X, pixel.Y));
    const std::size_t writes = Program->Inspector->Inspection().Record().WritesOf(pixel).size();
    EXPECT_EQ(Program->Inspector->WritesTitle->Text(),
              "Pixel (" + std::to_string(pixel.X) + ", " + std::to_string(pixel.Y) + "): written " +
                  std::to_string(writes) + (writes == 1 ? " time" : " times"));
}

TEST_F(InspectorDesktop, PlayStepsOnTheToolkitsTimer)
{
    OpenWithKey();
    Program->Inspector->FirstButton->Click();
    Program->Inspector->SpeedField->SetText("500");
    Program->Inspector->PlayButton->Click();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Program->Inspector->Step() >= 40; }, 5000));
    Program->Inspector->PlayButton->Click();
    const std::int64_t paused = Program->Inspector->Step();
    QTest::qWait(100);
    EXPECT_EQ(Program->Inspector->Step(), paused);
}

// "Save Trace..." writes the trace of the drawing as it was recorded: a horizontal angle typed
// since, without a Start, is not the trace's.
TEST_F(InspectorDesktop, SaveTraceWritesTheTraceThroughTheDialog)
{
    char pattern[] = "/tmp/orthoplot-trace-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    OpenWithKey();
    const TPanelTexts drawn = TextsOf(*Control_Panel);
    Control_Panel->EditAlfa->SetText("60");
    QStringList filters;
    WhenShown<QFileDialog> dialog([&](QFileDialog* d) {
        filters = d->nameFilters();
        TypeFileName(d, QString::fromStdString((dir / "mesh").string()));
    });
    Program->Inspector->SaveTraceButton->Click();
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(filters, QStringList({"JSON Lines trace (*.jsonl)"}));
    const std::string saved = ReadBytes(dir / "mesh.jsonl");
    EXPECT_TRUE(saved == DrawingTrace(drawn, TDrawingRecord::OfTexts(drawn)));
    EXPECT_EQ(saved.rfind("{\"format\":\"orthoplot-trace\",\"version\":1,\"panel\":{\"alfa\":\"20\",", 0), 0u);
    EXPECT_NE(saved.find("\"steps\":47148}"), std::string::npos);
    fs::remove_all(dir);
}

// The line of one's own as a user makes it: the ends typed into the fields and Draw clicked, an
// example's button clicked; its table copied to the clipboard.
TEST_F(InspectorDesktop, ALineOfOnesOwnAndItsTable)
{
    OpenWithKey();
    const std::string view = PictureRgb();
    Activate(WidgetOf(Program->Inspector));
    const char* const ends[] = {"370", "245", "378", "248"};
    for (int i = 0; i < 4; ++i) {
        QWidget* field = WidgetOf(Program->Inspector->LineFields[static_cast<std::size_t>(i)]);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, ends[i]);
    }
    QTest::mouseClick(WidgetOf(Program->Inspector->DrawLineButton), Qt::LeftButton);
    const TInspection& in = Program->Inspector->Inspection();
    ASSERT_EQ(in.Mode(), TInspectionMode::Lab);
    EXPECT_EQ(in.Record().Segments()[0].Line.Class, TLineClass::ShallowDown);
    QTest::mouseClick(WidgetOf(Program->Inspector->LastButton), Qt::LeftButton);
    EXPECT_EQ(in.Step(), 9);
    EXPECT_EQ(PictureRgb(), view) << "the view keeps the drawing's picture";

    // The table goes on the clipboard as text, tab stops and all, to paste into a worksheet.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(WidgetOf(Program->Inspector->CopyTableButton), Qt::LeftButton);
    const std::string copied = QGuiApplication::clipboard()->text().toLatin1().toStdString();
    EXPECT_EQ(copied, in.TableText());
    EXPECT_EQ(copied.substr(0, 50), "The line, class 6, decision variable d: from P (37");
    EXPECT_EQ(Program->Inspector->StatusLine->Text(), "The table of the segment's steps is on the clipboard.");

    QTest::mouseClick(WidgetOf(Program->Inspector->ExampleButtons[6]), Qt::LeftButton);
    EXPECT_EQ(in.Record().Segments()[0].Line.Class, TLineClass::SteepUp);
    EXPECT_EQ(Program->Inspector->SegmentLines[0]->Text(),
              "A line of one's own on a picture of 750 x 500 pixels: P (370, 253), Q (373, 245)");
    QTest::mouseClick(WidgetOf(Program->Inspector->DrawingButton), Qt::LeftButton);
    EXPECT_EQ(in.Mode(), TInspectionMode::Drawing);
}
