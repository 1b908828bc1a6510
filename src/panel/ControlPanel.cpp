#include "panel/ControlPanel.h"

#include "platform/Application.h"
#include "view/View3D.h"

TControl_Panel* Control_Panel = nullptr;

double BoundX1 = 0, BoundX2 = 0, BoundY1 = 0, BoundY2 = 0;

namespace {

const TFontDescription LabelFont = {"MS Sans Serif", 15};
const TFontDescription NoticeSignFont = {"Symbol", 9};
const TFontDescription NoticeTextFont = {"Small Fonts", 9};

using K = TControlKind;

// The panel as stored: three columns of fields under their headings, the two buttons at the
// bottom right and the notice line at the bottom left.
const TControlDescription PanelControls[] = {
    {"Start_Button", K::Button, 293, 85, 39, 20, "Start", nullptr, 0},
    {"StaticText10", K::StaticText, 33, 7, 64, 20, "Projection", &LabelFont, 1},
    {"EditAlfa", K::Edit, 106, 33, 39, 21, "20", nullptr, 2},
    {"EditBeta", K::Edit, 106, 59, 39, 21, "30", nullptr, 3},
    {"StaticText14", K::StaticText, 195, 7, 39, 20, "Scale", &LabelFont, 4},
    {"StaticText15", K::StaticText, 150, 33, 20, 20, "x =", &LabelFont, 5},
    {"StaticText16", K::StaticText, 150, 59, 21, 20, "y =", &LabelFont, 6},
    {"EditX1", K::Edit, 176, 33, 39, 21, "-3.5", nullptr, 7},
    {"EditX2", K::Edit, 221, 33, 40, 21, "3.5", nullptr, 8},
    {"EditY1", K::Edit, 176, 59, 39, 21, "-2.5", nullptr, 9},
    {"EditY2", K::Edit, 221, 59, 40, 21, "2.17", nullptr, 10, /*Enabled*/ false},
    {"Exit_Button", K::Button, 338, 85, 40, 20, "Exit", nullptr, 11},
    {"StaticText1", K::StaticText, 293, 7, 87, 20, "Function limits", &LabelFont, 12},
    {"EditBoundX1", K::Edit, 293, 33, 39, 21, "-2.5", nullptr, 13},
    {"EditBoundX2", K::Edit, 338, 33, 40, 21, "2.5", nullptr, 14},
    {"EditBoundY1", K::Edit, 293, 59, 39, 21, "-2.5", nullptr, 15},
    {"EditBoundY2", K::Edit, 338, 59, 40, 21, "2.5", nullptr, 16},
    {"StaticText2", K::StaticText, 267, 33, 20, 20, "x =", &LabelFont, 17},
    {"StaticText3", K::StaticText, 267, 59, 21, 20, "y =", &LabelFont, 18},
    {"StaticText4", K::StaticText, 7, 33, 93, 20, "Horizont. angle", &LabelFont, 19},
    {"StaticText5", K::StaticText, 7, 59, 86, 20, "Vertical angle", &LabelFont, 20},
    {"StaticText11", K::StaticText, 7, 92, 11, 15, "\xA9", &NoticeSignFont, 21},
    {"StaticText12", K::StaticText, 20, 92, 74, 15, "2026 Orthoplot", &NoticeTextFont, 22},
};

const TFormDescription PanelForm = {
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
    StaticText10 = Find<TStaticText>("StaticText10");
    EditAlfa = Find<TEdit>("EditAlfa");
    EditBeta = Find<TEdit>("EditBeta");
    StaticText14 = Find<TStaticText>("StaticText14");
    StaticText15 = Find<TStaticText>("StaticText15");
    StaticText16 = Find<TStaticText>("StaticText16");
    EditX1 = Find<TEdit>("EditX1");
    EditX2 = Find<TEdit>("EditX2");
    EditY1 = Find<TEdit>("EditY1");
    EditY2 = Find<TEdit>("EditY2");
    Exit_Button = Find<TButton>("Exit_Button");
    StaticText1 = Find<TStaticText>("StaticText1");
    EditBoundX1 = Find<TEdit>("EditBoundX1");
    EditBoundX2 = Find<TEdit>("EditBoundX2");
    EditBoundY1 = Find<TEdit>("EditBoundY1");
    EditBoundY2 = Find<TEdit>("EditBoundY2");
    StaticText2 = Find<TStaticText>("StaticText2");
    StaticText3 = Find<TStaticText>("StaticText3");
    StaticText4 = Find<TStaticText>("StaticText4");
    StaticText5 = Find<TStaticText>("StaticText5");
    StaticText11 = Find<TStaticText>("StaticText11");
    StaticText12 = Find<TStaticText>("StaticText12");

    Start_Button->OnClick = [this](TObject* sender) { Plocha(sender); };
    Exit_Button->OnClick = [this](TObject* sender) { Exit(sender); };
    for (TEdit* edit : {EditX1, EditX2, EditY1})
        edit->OnExit = [this](TObject* sender) { SetY2(sender); };
    OnCreate = [this](TObject* sender) { SetDraw3D(sender); };
}

void TControl_Panel::SetDraw3D(TObject*)
{
    Application->CreateForm(Draw3D);
    Draw3D->SetCaption("Orthographic Projection of z=f(x,y)");
    Draw3D->SetClientWidth(750);
    Draw3D->SetClientHeight(500);
    Draw3D->SetTop(175);
    Draw3D->SetLeft(10);
    Draw3D->SetImageSize(750, 500);
    Draw3D->ClearImage(255, 255, 255);
    Draw3D->SetVisible(true);
}

void TControl_Panel::Exit(TObject*)
{
    Draw3D->SetVisible(false);
    Application->Halt(0);
}
