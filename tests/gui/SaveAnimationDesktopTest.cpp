// "Save Animation..." on the desktop: chosen from the view's context menu, the turn made with its
// progress window shown and the panel usable, the GIF saved through the file dialog.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StartSupport.h"
#include "UserActions.h"
#include "drawing/PictureSize.h"
#include "lessons/Turn.h"
#include "panel/PanelFields.h"
#include "panel/TurnProgress.h"
#include "platforms/qt/QtPlatform.h"

namespace fs = std::filesystem;

namespace {

class SaveAnimationDesktop : public ProgramTest {};

} // namespace

TEST_F(SaveAnimationDesktop, TheMenusEntrySavesTheTurnAsAGif)
{
    char pattern[] = "/tmp/orthoplot-turn-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    Control_Panel->Start_Button->Click();
    QStringList filters;
    bool progressShown = false;
    WhenShown<QFileDialog> dialog([&](QFileDialog* d) {
        filters = d->nameFilters();
        TypeFileName(d, QString::fromStdString((dir / "turn").string()));
    });
    // The progress window is there while the frames are drawn.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout,
                     [&] { progressShown |= Program->TurnProgress && Program->TurnProgress->Visible(); });
    watch.start(0);
    WhenShown<QMenu> menu([](QMenu* m) { ClickEntry(m, "Save Animation..."); });
    RightClick(WidgetOf(Draw3D->Image), QPoint(200, 150));
    watch.stop();
    EXPECT_EQ(menu.shown, 1);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_TRUE(progressShown);
    ASSERT_NE(Program->TurnProgress, nullptr);
    EXPECT_FALSE(Program->TurnProgress->Visible());
    EXPECT_EQ(filters, QStringList({"GIF animation (*.gif)"}));
    std::ifstream in(dir / "turn.gif", std::ios::binary);
    std::ostringstream saved;
    saved << in.rdbuf();
    const auto made = Program->TurnProgress->MakeTurn(TextsOf(*Control_Panel), PictureWidth, PictureHeight);
    ASSERT_TRUE(made);
    EXPECT_TRUE(saved.str() == std::string(made->begin(), made->end()));
    fs::remove_all(dir);
}
