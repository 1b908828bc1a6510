// The pixel line: a line one pixel wide between two pixel points, written straight into the rows
// of the surface's 24-bit bitmap by integer stepping.
#include "view/View3D.h"

#include "view/PixelWalk.h"

#include <algorithm>

namespace {

// The view's bitmap: a row's address is asked of the image control's picture afresh at each
// fetch, for the line's columns Left..Right; a pixel is stored as blue, green, red from byte 3c on.
class TBitmapSurface {
public:
    TBitmapSurface(TImage* Image, std::int32_t Left, std::int32_t Right, std::uint8_t R, std::uint8_t G, std::uint8_t B)
        : Image(Image), Left(Left), Right(Right), R(R), G(G), B(B)
    {}

    void FetchRow(std::int32_t r) { Row = Image->Picture()->Bitmap()->ScanLine(r, Left, Right); }
    void Put(std::int32_t c)
    {
        Row[3 * c] = B;
        Row[3 * c + 1] = G;
        Row[3 * c + 2] = R;
    }

private:
    TImage* Image;
    std::int32_t Left, Right;
    std::uint8_t R, G, B;
    std::uint8_t* Row = nullptr;
};

} // namespace

void TDraw3D::PixelLine(TPoint P1, TPoint P2, std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    // Both ends on the surface, or nothing at all: the ends bound every pixel between them. The
    // surface's size is the image control's.
    const std::int32_t W = Image->Width();
    const std::int32_t H = Image->Height();
    if (!(0 <= P1.X && P1.X < W && 0 <= P1.Y && P1.Y < H && 0 <= P2.X && P2.X < W && 0 <= P2.Y && P2.Y < H))
        return;
    TBitmapSurface Surface(Image, std::min(P1.X, P2.X), std::max(P1.X, P2.X), R, G, B);
    WalkLine(P1, P2, Surface);
}
