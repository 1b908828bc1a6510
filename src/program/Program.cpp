#include "program/Program.h"

#include "inspector/Inspector.h"
#include "lessons/Turn.h"
#include "lessons/VectorPicture.h"
#include "numbers/Extended.h"
#include "panel/ControlPanel.h"
#include "platform/Application.h"
#include "view/View3D.h"

void StartProgram(TApplication& Application)
{
    InitFloatEnvironment();
    Application.Initialize();
    Application.CreateForm(Control_Panel);
    OfferInspector();
    if (Draw3D) {
        Draw3D->Image->AddCommand({"Save Animation...", 0, [](TObject*) { SaveTurnAnimation(); }});
        Draw3D->Image->VectorPicture = ViewSvg;
    }
}
