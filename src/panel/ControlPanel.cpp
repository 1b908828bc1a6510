#include "panel/ControlPanel.h"

#include <memory>

#include "drawing/PictureSize.h"
#include "panel/PanelFields.h"
#include "panel/Program.h"
#include "panel/View3D.h"
#include "platform/Application.h"

TControl_Panel* Control_Panel = nullptr;

namespace {

const TFontDescription LabelFont = {"MS Sans Serif", 15};
const TFontDescription NoticeSignFont = {"Symbol", 9};
const TFontDescription NoticeTextFont = {"Small Fonts", 9};

using Kind = TControlKind;

// The panel as stored: three columns of fields under their headings, the two buttons at the
// bottom right and the notice line at the bottom left. The names are the stored form's own; the
// code names the static texts by what they hold.
const TControlDescription PanelControls[] = {
    {"Start_Button", Kind::Button, 293, 85, 39, 20, "Start", nullptr, 0},
    {"StaticText10", Kind::StaticText, 33, 7, 64, 20, "Projection", &LabelFont, 1},
    {"EditAlfa", Kind::Edit, 106, 33, 39, 21, StoredText(TPanelField::Alfa), nullptr, 2},
    {"EditBeta", Kind::Edit, 106, 59, 39, 21, StoredText(TPanelField::Beta), nullptr, 3},
    {"StaticText14", Kind::StaticText, 195, 7, 39, 20, "Scale", &LabelFont, 4},
    {"StaticText15", Kind::StaticText, 150, 33, 20, 20, "x =", &LabelFont, 5},
    {"StaticText16", Kind::StaticText, 150, 59, 21, 20, "y =", &LabelFont, 6},
    {"EditX1", Kind::Edit, 176, 33, 39, 21, StoredText(TPanelField::X1), nullptr, 7},
    {"EditX2", Kind::Edit, 221, 33, 40, 21, StoredText(TPanelField::X2), nullptr, 8},
    {"EditY1", Kind::Edit, 176, 59, 39, 21, StoredText(TPanelField::Y1), nullptr, 9},
    {"EditY2", Kind::Edit, 221, 59, 40, 21, StoredText(TPanelField::Y2), nullptr, 10, /*Enabled*/ false},
    {"Exit_Button", Kind::Button, 338, 85, 40, 20, "Exit", nullptr, 11},
    {"StaticText1", Kind::StaticText, 293, 7, 87, 20, "Function limits", &LabelFont, 12},
    {"EditBoundX1", Kind::Edit, 293, 33, 39, 21, StoredText(TPanelField::BoundX1), nullptr, 13},
    {"EditBoundX2", Kind::Edit, 338, 33, 40, 21, StoredText(TPanelField::BoundX2), nullptr, 14},
    {"EditBoundY1", Kind::Edit, 293, 59, 39, 21, StoredText(TPanelField::BoundY1), nullptr, 15},
    {"EditBoundY2", Kind::Edit, 338, 59, 40, 21, StoredText(TPanelField::BoundY2), nullptr, 16},
    {"StaticText2", Kind::StaticText, 267, 33, 20, 20, "x =", &LabelFont, 17},
    {"StaticText3", Kind::StaticText, 267, 59, 21, 20, "y =", &LabelFont, 18},
    {"StaticText4", Kind::StaticText, 7, 33, 93, 20, "Horizont. angle", &LabelFont, 19},
    {"StaticText5", Kind::StaticText, 7, 59, 86, 20, "Vertical angle", &LabelFont, 20},
    {"StaticText11", Kind::StaticText, 7, 92, 11, 15, "\xA9", &NoticeSignFont, 21},
    {"StaticText12", Kind::StaticText, 20, 92, 74, 15, "2026 Orthoplot", &NoticeTextFont, 22},
};

const TFormDescription PanelForm = {
    .Name = "Control_Panel",
    .Caption = "Control Panel",
    .Left = 26,
    .Top = 30,
    .Width = 399,
    .Height = 144,
    .Font = {"MS Sans Serif", 10},
    .WhiteBackground = false,
    .Visible = true,
    .Controls = PanelControls,
};

} // namespace

TControl_Panel::TControl_Panel() : TForm(PanelForm)
{
    Start_Button = Find<TButton>("Start_Button");
    Exit_Button = Find<TButton>("Exit_Button");
    ProjectionHeading = Find<TStaticText>("StaticText10");
    AlfaLabel = Find<TStaticText>("StaticText4");
    BetaLabel = Find<TStaticText>("StaticText5");
    EditAlfa = Find<TEdit>("EditAlfa");
    EditBeta = Find<TEdit>("EditBeta");
    ScaleHeading = Find<TStaticText>("StaticText14");
    ScaleXLabel = Find<TStaticText>("StaticText15");
    ScaleYLabel = Find<TStaticText>("StaticText16");
    EditX1 = Find<TEdit>("EditX1");
    EditX2 = Find<TEdit>("EditX2");
    EditY1 = Find<TEdit>("EditY1");
    EditY2 = Find<TEdit>("EditY2");
    LimitsHeading = Find<TStaticText>("StaticText1");
    LimitsXLabel = Find<TStaticText>("StaticText2");
    LimitsYLabel = Find<TStaticText>("StaticText3");
    EditBoundX1 = Find<TEdit>("EditBoundX1");
    EditBoundX2 = Find<TEdit>("EditBoundX2");
    EditBoundY1 = Find<TEdit>("EditBoundY1");
    EditBoundY2 = Find<TEdit>("EditBoundY2");
    NoticeSign = Find<TStaticText>("StaticText11");
    NoticeText = Find<TStaticText>("StaticText12");

    Start_Button->OnClick = [this](TObject* sender) { DrawSurface(sender); };
    Exit_Button->OnClick = [this](TObject* sender) { Exit(sender); };
    for (TEdit* edit : {EditX1, EditX2, EditY1})
        edit->OnExit = [this](TObject* sender) { SetY2(sender); };
    OnCreate = [this](TObject* sender) { CreateView(sender); };
}

void TControl_Panel::CreateView(TObject*)
{
    Application->CreateForm(Draw3D);
    Draw3D->SetCaption("Orthographic Projection of z=f(x,y)");
    Draw3D->SetClientWidth(PictureWidth);
    Draw3D->SetClientHeight(PictureHeight);
    Draw3D->SetTop(175);
    Draw3D->SetLeft(10);
    Draw3D->SetImageSize(PictureWidth, PictureHeight);
    Draw3D->ClearImage(255, 255, 255);
    Draw3D->SetVisible(true);
}

void TControl_Panel::Exit(TObject*)
{
    Draw3D->SetVisible(false);
    Application->Halt(0);
}

namespace {

// How many sweeps may run at once, each nested in the one before. A user who clicks "Start"
// during a drawing nests a sweep or two (each nested sweep draws its whole mesh before the one it
// interrupted goes on); an auto-clicker could nest one per repaint until the stack overflows.
// A nested level takes a few kilobytes of stack, so this bound keeps every level far inside it;
// a click on "Start" that finds this many sweeps running is ignored.
constexpr int MaxRunningSweeps = 64;

// Counts a sweep as running for as long as its handler runs, also when an error ends it.
struct TRunningSweep {
    int& Running;
    explicit TRunningSweep(int& running) : Running(running) { ++Running; }
    ~TRunningSweep() { --Running; }
    TRunningSweep(const TRunningSweep&) = delete;
    TRunningSweep& operator=(const TRunningSweep&) = delete;
};

// After each grid line the view shows it, and waiting input runs: the panel stays usable, and a
// second Start runs nested here.
class TShowEachLine : public TSweepPace {
public:
    void LineDrawn() override
    {
        Draw3D->Image->Repaint();
        Application->ProcessMessages();
    }
};

} // namespace

void TControl_Panel::DrawSurface(TObject*)
{
    if (FRunningSweeps >= MaxRunningSweeps)
        return;
    const TRunningSweep running(FRunningSweeps);
    if (FRunningSweeps == 1 && OnDrawingStarted)
        OnDrawingStarted(this);
    try {
        Draw();
    } catch (...) {
        DrawingEnded();
        throw;
    }
    DrawingEnded();
}

void TControl_Panel::DrawingEnded()
{
    if (FRunningSweeps == 1 && OnDrawingEnded)
        OnDrawingEnded(this);
}

void TControl_Panel::Draw()
{
    ReadParameters(TextsOf(*this), Sweep.Panel);
    const double Alfa = AngleOf(Sweep.Panel.Alfa);
    const double Beta = AngleOf(Sweep.Panel.Beta);
    Draw3D->SetVisible(true);
    // The outermost sweep keeps its memory for the next Start; a nested one has its own, off the
    // stack.
    if (!FMemory)
        FMemory = std::make_unique<TSweepMemory>();
    const auto Nested = FRunningSweeps > 1 ? std::make_unique<TSweepMemory>() : nullptr;
    TShowEachLine pace;
    SweepSurface(Sweep, Nested ? *Nested : *FMemory, Draw3D->Surface(), Alfa, Beta, pace);
}
