#include "program/Program.h"

#include "inspector/Inspector.h"
#include "lessons/Turn.h"
#include "lessons/VectorPicture.h"
#include "numbers/Extended.h"
#include "panel/ControlPanel.h"
#include "platform/Application.h"
#include "view/View3D.h"

namespace {

const char* const ShowPanelCaption = "Show Panel";

// "Show Panel": brings the hidden panel back, the active window again, and goes away.
void ShowPanel(TObject*)
{
    Draw3D->Image->RemoveCommand(ShowPanelCaption);
    Control_Panel->SetVisible(true);
}

// Closing the panel hides it, as closing any window but the main one does; while it is hidden the
// picture offers "Show Panel".
void OfferPanelWhileHidden()
{
    Control_Panel->SetCloseAction([] {
        Control_Panel->SetVisible(false);
        Draw3D->Image->RemoveCommand(ShowPanelCaption);
        Draw3D->Image->AddCommand({ShowPanelCaption, 0, ShowPanel});
    });
}

} // namespace

void StartProgram(TApplication& Application)
{
    InitFloatEnvironment();
    Application.Initialize();
    Application.CreateForm(Control_Panel);
    OfferInspector();
    if (Draw3D) {
        Draw3D->Image->AddCommand({"Save Animation...", 0, [](TObject*) { SaveTurnAnimation(); }});
        Draw3D->Image->VectorPicture = ViewSvg;
        OfferPanelWhileHidden();
    }
}
