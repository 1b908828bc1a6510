#include "ReadParameters.h"

#include "ControlPanel.h"
#include "ParseReal.h"
#include "View3D.h"

namespace {

// One field's road: the text's number, rounded into the 6-byte real.
Real48 ReadField(const TEdit* Edit, std::int32_t& ErrorPosition)
{
    const TParseResult parsed = ParseReal(Edit->Text());
    ErrorPosition = parsed.ErrorPosition;
    return ToReal48(parsed.Value);
}

double ReadDouble(const TEdit* Edit, std::int32_t& ErrorPosition)
{
    return ToDouble(FromReal48(ReadField(Edit, ErrorPosition)));
}

} // namespace

// The fields are read in this order; an overflow stops the reading at the failing field, so the
// destinations before it hold their new values and the others their old ones.
void ReadParameters(Real48& Alfa, Real48& Beta, std::int32_t& ErrorPosition)
{
    Draw3D->X1 = ReadDouble(Control_Panel->EditX1, ErrorPosition);
    Draw3D->X2 = ReadDouble(Control_Panel->EditX2, ErrorPosition);
    Draw3D->Y1 = ReadDouble(Control_Panel->EditY1, ErrorPosition);
    Draw3D->Y2 = ReadDouble(Control_Panel->EditY2, ErrorPosition);
    BoundX1 = ReadDouble(Control_Panel->EditBoundX1, ErrorPosition);
    BoundX2 = ReadDouble(Control_Panel->EditBoundX2, ErrorPosition);
    BoundY1 = ReadDouble(Control_Panel->EditBoundY1, ErrorPosition);
    BoundY2 = ReadDouble(Control_Panel->EditBoundY2, ErrorPosition);
    Alfa = ReadField(Control_Panel->EditAlfa, ErrorPosition);
    Beta = ReadField(Control_Panel->EditBeta, ErrorPosition);
}
