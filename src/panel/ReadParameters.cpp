#include "panel/ReadParameters.h"

#include "numbers/ParseReal.h"
#include "panel/ControlPanel.h"
#include "view/View3D.h"

namespace {

// One field's road: the text's number, rounded into the 6-byte real. A text that is not a number
// gives the digits read so far, and nothing is told.
Real48 ReadField(const TEdit* Edit) { return ToReal48(ParseReal(Edit->Text()).Value); }

double ReadDouble(const TEdit* Edit) { return ToDouble(FromReal48(ReadField(Edit))); }

} // namespace

// The fields are read in this order; an overflow stops the reading at the failing field, so the
// destinations before it hold their new values and the others their old ones.
void ReadParameters(Real48& Alfa, Real48& Beta)
{
    Draw3D->X1 = ReadDouble(Control_Panel->EditX1);
    Draw3D->X2 = ReadDouble(Control_Panel->EditX2);
    Draw3D->Y1 = ReadDouble(Control_Panel->EditY1);
    Draw3D->Y2 = ReadDouble(Control_Panel->EditY2);
    BoundX1 = ReadDouble(Control_Panel->EditBoundX1);
    BoundX2 = ReadDouble(Control_Panel->EditBoundX2);
    BoundY1 = ReadDouble(Control_Panel->EditBoundY1);
    BoundY2 = ReadDouble(Control_Panel->EditBoundY2);
    Alfa = ReadField(Control_Panel->EditAlfa);
    Beta = ReadField(Control_Panel->EditBeta);
}
