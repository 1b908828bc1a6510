#include "program/Program.h"

#include "inspector/Inspector.h"
#include "numbers/Extended.h"
#include "panel/ControlPanel.h"
#include "platform/Application.h"

void StartProgram(TApplication& Application)
{
    InitFloatEnvironment();
    Application.Initialize();
    Application.CreateForm(Control_Panel);
    OfferInspector();
}
