#include "view/View3D.h"

#include <cstring>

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

// Fixes the panel and the drawing surface at the given size and gives the surface a new 24-bit
// bitmap of that size. From here on the image control and its bitmap have the same size.
void TDraw3D::SetImageSize(std::int32_t Width, std::int32_t Height)
{
    Panel->SetAlign(TAlign::alNone);
    Panel->SetWidth(Width);
    Panel->SetHeight(Height);
    Image->SetAlign(TAlign::alNone);
    TBitmap* bitmap = Image->Picture()->Bitmap();
    bitmap->Reset();
    bitmap->SetPixelFormat(TPixelFormat::pf24bit);
    bitmap->SetWidth(Width);
    bitmap->SetHeight(Height);
    Image->SetWidth(Width);
    Image->SetHeight(Height);
    Image->SetVisible(true);
}

// Fills the surface with one colour, row by row, through each row's address; the new colour
// shows at the next paint. A grey (white included) fills each row's bytes in one go.
void TDraw3D::ClearImage(std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    const std::int32_t W = Image->Width();
    const std::int32_t H = Image->Height();
    for (std::int32_t r = 0; r < H; ++r) {
        std::uint8_t* row = Image->Picture()->Bitmap()->ScanLine(r);
        if (R == G && G == B && W > 0) {
            std::memset(row, R, 3 * static_cast<std::size_t>(W));
            continue;
        }
        for (std::int32_t c = 0; c < W; ++c) {
            row[3 * c] = B;
            row[3 * c + 1] = G;
            row[3 * c + 2] = R;
        }
    }
}
