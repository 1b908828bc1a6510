// What the desktop's platform shows and hears beyond the panel's own: marks shown over a picture
// but never drawn into it, Enter in a field, Ctrl with plus and minus, and a text put on the
// clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "TestSupport.h"
#include "UserActions.h"
#include "desktop/PictureCommands.h"
#include "platforms/qt/QtPlatform.h"

namespace {

// The view's picture as the screen shows it, RGB.
QRgb ShownAt(int x, int y) { return WidgetOf(Draw3D->Image)->grab().toImage().pixel(x, y); }

QRgb Rgb(TColour c) { return qRgb(c.R, c.G, c.B); }

constexpr TColour Red = {255, 0, 0}, White = {255, 255, 255}, Blue = {0, 0, 200};

class Showing : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Activate(WidgetOf(Draw3D));
    }
    static void Paint(std::int32_t x, std::int32_t y, TColour colour)
    {
        std::uint8_t* row = Draw3D->Image->Picture()->Bitmap()->ScanLine(y);
        row[3 * x] = colour.B;
        row[3 * x + 1] = colour.G;
        row[3 * x + 2] = colour.R;
    }
};

} // namespace

// The overlay is shown over the picture and follows what is drawn beneath it; the picture's own
// bitmap, which saves and copies take, never holds it; without an overlay the screen is the
// picture again.
TEST_F(Showing, AnOverlayIsShownButNeverDrawnIntoThePicture)
{
    TImage& image = *Draw3D->Image;
    Paint(10, 10, Red);
    Paint(11, 10, Red);
    image.SetOverlay({{{10, 10}, Blue}, {{12, 10}, Blue}, {{-1, 3}, Blue}, {{900, 3}, Blue}});
    image.Repaint();
    EXPECT_EQ(ShownAt(10, 10), Rgb(Blue));
    EXPECT_EQ(ShownAt(11, 10), Rgb(Red));
    EXPECT_EQ(ShownAt(12, 10), Rgb(Blue));
    EXPECT_EQ(ShownAt(13, 10), Rgb(White));
    // What a save or a copy takes is the picture alone.
    const TBitmap* picture = PictureOf(image);
    ASSERT_NE(picture, nullptr);
    const std::uint8_t* row = picture->ScanLine(10);
    EXPECT_EQ(Rgb({row[3 * 10 + 2], row[3 * 10 + 1], row[3 * 10]}), Rgb(Red));
    EXPECT_EQ(Rgb({row[3 * 12 + 2], row[3 * 12 + 1], row[3 * 12]}), Rgb(White));

    // Drawn beneath the mark: the mark stays on top; beside it: shown at the next repaint.
    Paint(12, 10, Red);
    Paint(20, 40, Red);
    image.Repaint();
    EXPECT_EQ(ShownAt(12, 10), Rgb(Blue));
    EXPECT_EQ(ShownAt(20, 40), Rgb(Red));

    // Another overlay takes the old one's place; none leaves the picture alone.
    image.SetOverlay({{{20, 40}, Blue}});
    image.Repaint();
    EXPECT_EQ(ShownAt(10, 10), Rgb(Red));
    EXPECT_EQ(ShownAt(12, 10), Rgb(Red));
    EXPECT_EQ(ShownAt(20, 40), Rgb(Blue));
    image.SetOverlay({});
    image.Repaint();
    EXPECT_EQ(ShownAt(20, 40), Rgb(Red));
    EXPECT_EQ(image.ShownBitmap(), image.Picture()->Bitmap());
}

TEST_F(Showing, EnterInAFieldAndCtrlWithPlusOrMinusAreHeard)
{
    int entered = 0;
    Control_Panel->EditAlfa->OnEnterKey = [&](TObject* sender) {
        EXPECT_EQ(sender, Control_Panel->EditAlfa);
        ++entered;
    };
    std::vector<TKey> keys;
    Control_Panel->OnKeyDown = [&](TKey key, bool) {
        keys.push_back(key);
        return true;
    };
    Activate(WidgetOf(Control_Panel));
    QWidget* field = WidgetOf(Control_Panel->EditAlfa);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_EQ(entered, 2);
    // Enter in a field that hears nothing of it does nothing.
    QTest::keyClick(WidgetOf(Control_Panel->EditBeta), Qt::Key_Return);
    EXPECT_EQ(entered, 2);

    QTest::keyClick(field, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Minus, Qt::ControlModifier);
    // Without Ctrl the field keeps its own keys: the minus sign is typed.
    QTest::keyClick(field, Qt::Key_Minus);
    EXPECT_EQ(keys, (std::vector<TKey>{TKey::Larger, TKey::Larger, TKey::Smaller}));
    EXPECT_EQ(Control_Panel->EditAlfa->Text(), "20-");
}

TEST_F(Showing, ATextGoesOnTheClipboardWhole)
{
    const std::string text = "k\tcolumn\trow\n1\t37\t\xE9\n";
    Application->CopyText(text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(text.data(), static_cast<int>(text.size())));
}
