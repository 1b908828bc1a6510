/*
 * Builds the view window from a stored description and hands its bitmap to the drawing code as a
 * surface. The controls are found by name, so the strings in the constructor must match the table.
 * At first the layout follows the window; SetImageSize changes it to a fixed size.
 */
#include "panel/View3D.h"

// Null until the view is created; StartProgram tests it before adding commands to the picture.
TDraw3D* Draw3D = nullptr;

namespace {

// The view window as stored: a panel filling the client area, and inside the panel's bevel the
// drawing surface.
// clang-format off
const TControlDescription ViewControls[] = {
    {.Name = "Panel", .Kind = TControlKind::Panel, .Left = 0, .Top = 0, .Width = 500, .Height = 500,
     .TabOrder = 0, .Align = TAlign::alClient},
    {.Name = "Image", .Kind = TControlKind::Image, .Left = 1, .Top = 1, .Width = 498, .Height = 498,
     .Align = TAlign::alClient, .ParentName = "Panel"},
};
// clang-format on

const TFormDescription ViewForm = {
    .Name = "Draw3D",
    .Caption = "3-D View Window ",
    .Left = 311,
    .Top = 91,
    .Width = 508,
    .Height = 527,
    .Font = {"MS Sans Serif", 10},
    .WhiteBackground = true,
    .Visible = true,
    .Controls = ViewControls,
};

} // namespace

TDraw3D::TDraw3D() : TForm(ViewForm)
{
    Panel = Find<TPanel>("Panel");
    Image = Find<TImage>("Image");
}

void TDraw3D::SetImageSize(std::int32_t Width, std::int32_t Height)
{
    // The alignment goes first, since an aligned control takes its size from its parent and would
    // not keep the one set here.
    Panel->SetAlign(TAlign::alNone);
    Panel->SetWidth(Width);
    Panel->SetHeight(Height);
    Image->SetAlign(TAlign::alNone);
    TBitmap* bitmap = Image->Picture()->Bitmap();
    // The bitmap gets the same size as Image, because Surface() pairs this bitmap with Image's
    // width and height.
    bitmap->Reset();
    bitmap->SetPixelFormat(TPixelFormat::pf24bit);
    bitmap->SetWidth(Width);
    bitmap->SetHeight(Height);
    Image->SetWidth(Width);
    Image->SetHeight(Height);
    Image->SetVisible(true);
}

void TDraw3D::ClearImage(std::uint8_t R, std::uint8_t G, std::uint8_t B) { ClearSurface(Surface(), {R, G, B}); }

TSurface TDraw3D::Surface() { return {Image->Picture()->Bitmap(), Image->Width(), Image->Height()}; }
