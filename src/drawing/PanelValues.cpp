/*
 * Parses each text and rounds it to Real48; the window and limits are then widened to double,
 * while the angles stay Real48 until AngleOf widens them.
 */
#include "drawing/PanelValues.h"

#include "numbers/Extended.h"
#include "numbers/ParseReal.h"

namespace {

// The double keeps the Real48 rounding, so it can differ from the double nearest to the text.
double ReadDouble(const std::string& Text) { return ToDouble(FromReal48(ReadFieldText(Text))); }

} // namespace

Real48 ReadFieldText(const std::string& Text) { return ToReal48(ParseReal(Text).Value); }

double AngleOf(const Real48& Angle) { return ToDouble(FromReal48(Angle)); }

void ReadParameters(const TPanelTexts& Texts, TPanelValues& Values)
{
    using F = TPanelField;
    Values.X1 = ReadDouble(Texts[F::X1]);
    Values.X2 = ReadDouble(Texts[F::X2]);
    Values.Y1 = ReadDouble(Texts[F::Y1]);
    Values.Y2 = ReadDouble(Texts[F::Y2]);
    Values.BoundX1 = ReadDouble(Texts[F::BoundX1]);
    Values.BoundX2 = ReadDouble(Texts[F::BoundX2]);
    Values.BoundY1 = ReadDouble(Texts[F::BoundY1]);
    Values.BoundY2 = ReadDouble(Texts[F::BoundY2]);
    Values.Alfa = ReadFieldText(Texts[F::Alfa]);
    Values.Beta = ReadFieldText(Texts[F::Beta]);
}
