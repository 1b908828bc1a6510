/*
 * Draws a turn frame by frame on the calling thread, handling waiting input after each one. Cancel
 * and closing the window only set a flag, which the loop looks at between frames. Since that input
 * may ask for another turn, callers test Running() before MakeTurn, as both would share the same
 * flags.
 */
#include "panel/TurnProgress.h"

#include "drawing/PanelValues.h"
#include "lessons/Turn.h"
#include "panel/Program.h"
#include "platform/Application.h"

namespace {

const TControlDescription ProgressControls[] = {
    {"FrameText", TControlKind::StaticText, 12, 14, 220, 17, ""},
    {"CancelButton", TControlKind::Button, 240, 10, 72, 24, "Cancel", nullptr, 0},
};

const TFormDescription ProgressForm = {
    .Name = "Turn_Progress",
    .Caption = "Saving Animation",
    .Left = 300,
    .Top = 200,
    .Width = 324,
    .Height = 44,
    .Font = {"MS Sans Serif", 10},
    .WhiteBackground = false,
    .Visible = false,
    .Controls = ProgressControls,
};

} // namespace

TTurnProgress::TTurnProgress() : TForm(ProgressForm)
{
    FrameText = Find<TStaticText>("FrameText");
    CancelButton = Find<TButton>("CancelButton");
    CancelButton->OnClick = [this](TObject*) { FCancelled = true; };
    SetCloseAction([this] { FCancelled = true; });
    // The description's size is taken as the client area: Cancel ends at 240 + 72 = 312, which
    // leaves 12 of the 324 as margin, as at the left.
    SetClientWidth(ProgressForm.Width);
    SetClientHeight(ProgressForm.Height);
}

std::optional<std::vector<std::uint8_t>> TTurnProgress::MakeTurn(const TPanelTexts& Texts, std::int32_t Width,
                                                                 std::int32_t Height)
{
    // Reading comes before the window is shown, so a fault in a text leaves it hidden and FRunning
    // false.
    TPanelValues values;
    ReadParameters(Texts, values);
    TTurn turn(values, Texts[TPanelField::Alfa], Width, Height);

    // Its destructor hides the window and clears FRunning on every way out, a fault in a frame
    // included.
    struct TRunning {
        TTurnProgress& Form;
        explicit TRunning(TTurnProgress& form) : Form(form)
        {
            Form.FRunning = true;
            Form.FCancelled = false;
            Form.SetVisible(true);
        }
        ~TRunning()
        {
            Form.FRunning = false;
            Form.SetVisible(false);
        }
    } running(*this);
    while (!turn.Done()) {
        // Drawn() counts finished frames, so with 0 drawn this says "Frame 1".
        FrameText->SetText("Frame " + std::to_string(turn.Drawn() + 1) + " of " + std::to_string(turn.Frames()));
        turn.DrawNext();
        // The panel, the view and Cancel stay usable between frames.
        Application->ProcessMessages();
        if (FCancelled || Application->Terminated())
            return std::nullopt;
    }
    return turn.Finish();
}
