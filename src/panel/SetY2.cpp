#include "numbers/Extended.h"
#include "numbers/FixedText.h"
#include "numbers/ParseReal.h"
#include "panel/ControlPanel.h"
#include "view/View3D.h"

// Gives the picture window the proportions of the view's client area: Y2 = Y1 + h (X2 - X1) / w,
// written into EditY2 with two decimals. The typed values go straight into the window, without
// the 6-byte rounding of a Start; a fault leaves EditY2 as it was.
void TControl_Panel::SetY2(TObject*)
{
    TPanelValues& Window = Sweep.Panel;
    Window.X1 = ToDouble(ParseReal(EditX1->Text()).Value);
    Window.X2 = ToDouble(ParseReal(EditX2->Text()).Value);
    Window.Y1 = ToDouble(ParseReal(EditY1->Text()).Value);
    const Extended h = Draw3D->ClientHeight();
    const Extended w = Draw3D->ClientWidth();
    Window.Y2 = ToDouble((Extended(Window.X2) - Window.X1) * h / w + Window.Y1);
    EditY2->SetText(FixedText(Window.Y2, 4, 2));
}
