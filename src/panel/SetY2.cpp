#include "drawing/WindowProportions.h"
#include "panel/ControlPanel.h"
#include "panel/PanelFields.h"
#include "panel/View3D.h"

// Gives the picture window the proportions of the view's client area, written into EditY2. The
// typed values go straight into the shared window, without the 6-byte rounding of a Start; a fault
// leaves EditY2 as it was.
void TControl_Panel::SetY2(TObject*)
{
    EditY2->SetText(DeriveY2(TextsOf(*this), Draw3D->ClientWidth(), Draw3D->ClientHeight(), Sweep.Panel));
}
