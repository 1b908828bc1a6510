/*
 * Field texts become numbers along one road: ParseReal, the 6-byte rounding, then, for the window
 * and the limits only, widening to double. The angles stay Real48.
 */
#include "panel/ReadParameters.h"

#include "numbers/Extended.h"
#include "numbers/ParseReal.h"
#include "panel/ControlPanel.h"

namespace {

// One field's road: the text's number, rounded into the 6-byte real.
Real48 ReadField(const TEdit* Edit) { return ReadFieldText(Edit->Text()); }

// Widening after the rounding keeps the 6-byte value: a typed 0.1 gives a double slightly off the
// double 0.1.
double ReadDouble(const TEdit* Edit) { return ToDouble(FromReal48(ReadField(Edit))); }

} // namespace

Real48 ReadFieldText(const std::string& Text) { return ToReal48(ParseReal(Text).Value); }

void ReadParameters(const TControl_Panel& Panel, TPanelValues& Values)
{
    Values.X1 = ReadDouble(Panel.EditX1);
    Values.X2 = ReadDouble(Panel.EditX2);
    Values.Y1 = ReadDouble(Panel.EditY1);
    Values.Y2 = ReadDouble(Panel.EditY2);
    Values.BoundX1 = ReadDouble(Panel.EditBoundX1);
    Values.BoundX2 = ReadDouble(Panel.EditBoundX2);
    Values.BoundY1 = ReadDouble(Panel.EditBoundY1);
    Values.BoundY2 = ReadDouble(Panel.EditBoundY2);
    Values.Alfa = ReadField(Panel.EditAlfa);
    Values.Beta = ReadField(Panel.EditBeta);
}
