// The panel as a user sees it: every static text fits its stored bounds in the face that stands in
// for the stored one, and no text runs into a neighbouring control.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QRect>

#include "TestSupport.h"
#include "platforms/qt/QtPlatform.h"

namespace {

QRect Bounds(const TControl* control) { return {control->Left(), control->Top(), control->Width(), control->Height()}; }

} // namespace

TEST_F(ProgramTest, EveryStaticTextFitsAndTouchesNoOtherControl)
{
    std::vector<const TControl*> controls;
    for (const TControl* control : Control_Panel->Controls())
        controls.push_back(control);
    int texts = 0;
    for (const TControl* control : controls) {
        const auto* label = dynamic_cast<const QLabel*>(WidgetOf(control));
        if (!label)
            continue;
        ++texts;
        SCOPED_TRACE(control->Name() + " \"" + control->Text() + "\" in " + label->font().family().toStdString());
        const QFontMetrics metrics(label->font());
        // What the text paints: its advance across, the face's height down, from the control's corner.
        const QRect painted(control->Left(), control->Top(), metrics.horizontalAdvance(label->text()),
                            std::min(metrics.height(), control->Height()));
        EXPECT_LE(painted.width(), control->Width());
        for (const TControl* other : controls) {
            if (other != control) {
                EXPECT_FALSE(painted.intersects(Bounds(other))) << "runs into " << other->Name();
            }
        }
    }
    EXPECT_EQ(texts, 11);
}
