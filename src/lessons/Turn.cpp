#include "lessons/Turn.h"

#include <stdexcept>

#include "inspector/DrawingRecord.h"
#include "lessons/AngleRange.h"
#include "lessons/Gif.h"
#include "panel/ControlPanel.h"
#include "panel/ReadParameters.h"
#include "platform/Application.h"
#include "view/View3D.h"

TTurnProgress* TurnProgress = nullptr;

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

std::vector<std::string> TurnTexts(const std::string& Alfa)
{
    std::vector<std::string> texts;
    const std::string start = DecimalSum(Alfa, "0", 0) ? Alfa : "0";
    for (int i = 0; i < TurnFrames; ++i)
        texts.push_back(*DecimalSum(start, TurnStep, i));
    return texts;
}

TTurnProgress::TTurnProgress() : TForm(ProgressForm)
{
    FrameText = Find<TStaticText>("FrameText");
    CancelButton = Find<TButton>("CancelButton");
    CancelButton->OnClick = [this](TObject*) { FCancelled = true; };
    SetCloseAction([this] { FCancelled = true; });
    SetClientWidth(ProgressForm.Width);
    SetClientHeight(ProgressForm.Height);
}

TTurnProgress::~TTurnProgress()
{
    if (TurnProgress == this)
        TurnProgress = nullptr;
}

std::optional<std::vector<std::uint8_t>> TTurnProgress::MakeTurn()
{
    TPanelValues values;
    ReadParameters(*Control_Panel, values);
    const std::vector<std::string> texts = TurnTexts(Control_Panel->EditAlfa->Text());
    const std::int32_t width = Draw3D ? Draw3D->Image->Width() : 750;
    const std::int32_t height = Draw3D ? Draw3D->Image->Height() : 500;
    TBitmap frame;
    frame.SetPixelFormat(TPixelFormat::pf24bit);
    frame.SetWidth(width);
    frame.SetHeight(height);
    TGifAnimation animation(width, height, TurnDelay);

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
    for (std::size_t i = 0; i < texts.size(); ++i) {
        FrameText->SetText("Frame " + std::to_string(i + 1) + " of " + std::to_string(texts.size()));
        values.Alfa = ReadFieldText(texts[i]);
        const std::string fault = DrawWhole(values, {&frame, width, height});
        if (!fault.empty())
            throw std::runtime_error("Frame " + std::to_string(i + 1) + ", horizontal angle " + texts[i] + ": " +
                                     fault);
        animation.AddFrame(frame);
        // The panel, the view and Cancel stay usable between frames.
        Application->ProcessMessages();
        if (FCancelled || Application->Terminated())
            return std::nullopt;
    }
    return animation.Finish();
}

void SaveTurnAnimation()
{
    if (!TurnProgress)
        Application->CreateForm(TurnProgress);
    if (TurnProgress->Running())
        return;
    const auto gif = TurnProgress->MakeTurn();
    if (!gif)
        return;
    Application->OfferFile({.Title = "Save Animation",
                            .Name = "orthoplot-turn.gif",
                            .Description = "GIF animation",
                            .Ending = ".gif",
                            .MediaType = "image/gif",
                            .Bytes = std::string(gif->begin(), gif->end())});
}
