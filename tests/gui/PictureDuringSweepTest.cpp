// Saving and copying the picture while a Start draws it: the drawing waits while the context menu
// or the file dialog is open, the command takes the picture as it stood when it was chosen (the
// grid lines drawn so far), and the drawing then goes on to the whole mesh, as if nothing happened.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PaintCounter.h"
#include "PngPixels.h"
#include "StartSupport.h"
#include "UserActions.h"
#include "platforms/qt/QtPlatform.h"

namespace fs = std::filesystem;

namespace {

constexpr int ChosenAfterPaint = 30;

class PictureDuringSweep : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Control_Panel->Start_Button->Click();
        whole_ = PictureChecksum();
        Draw3D->ClearImage(255, 255, 255);
    }

    // Runs a Start, choosing a command through `choose` after the given repaint; gives the
    // picture as it stood then.
    std::string StartAndChoose(const std::function<void()>& choose)
    {
        std::string atChoice;
        PaintCounter paints;
        paints.afterPaint = [&](int count) {
            if (count == ChosenAfterPaint)
                QTimer::singleShot(0, [&] {
                    atChoice = PictureRgb();
                    choose();
                });
        };
        Control_Panel->Start_Button->Click();
        EXPECT_GE(paints.count, 100);
        // The drawing went on to the whole mesh.
        EXPECT_EQ(PictureChecksum(), whole_);
        // Some lines, not all: a picture of its own.
        EXPECT_TRUE(atChoice != PictureRgb());
        EXPECT_TRUE(atChoice != std::string(750u * 500u * 3u, '\xff'));
        return atChoice;
    }

    std::uint64_t whole_ = 0;
};

} // namespace

TEST_F(PictureDuringSweep, SaveTakesTheLinesDrawnWhenItWasChosen)
{
    char pattern[] = "/tmp/orthoplot-sweep-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path file = fs::path(pattern) / "half.png";
    int startsInDialog = 0;
    // Whatever draws while the dialog is open (the user cannot reach the panel past it; a timer
    // can) does not reach the picture saved: here a whole Start, nested in the waiting one.
    WhenShown<QFileDialog> dialog([&](QFileDialog* d) {
        ++startsInDialog;
        Control_Panel->Start_Button->Click();
        TypeFileName(d, QString::fromStdString(file.string()));
    });
    const std::string atChoice = StartAndChoose([] {
        Activate(WidgetOf(Draw3D));
        QTest::keyClick(WidgetOf(Draw3D), Qt::Key_S, Qt::ControlModifier);
    });
    EXPECT_EQ(startsInDialog, 1);
    const PngPixels saved = ReadPngPixels(file.string());
    EXPECT_EQ(saved.Error, "");
    EXPECT_TRUE(saved.Rgb == atChoice);
    fs::remove_all(pattern);
}

TEST_F(PictureDuringSweep, CopyFromTheMenuTakesTheLinesDrawnWhenItWasChosen)
{
    QGuiApplication::clipboard()->clear();
    const std::string atChoice = StartAndChoose([] {
        WhenShown<QMenu> menu([](QMenu* m) { ClickEntry(m, QStringLiteral("&Copy Picture")); });
        RightClick(WidgetOf(Draw3D->Image), QPoint(300, 200));
        EXPECT_EQ(menu.shown, 1);
    });
    const QImage image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(image.size(), QSize(750, 500));
    std::string copied;
    for (int r = 0; r < image.height(); ++r)
        copied.append(reinterpret_cast<const char*>(image.constScanLine(r)), 3u * image.width());
    EXPECT_TRUE(copied == atChoice);
}
