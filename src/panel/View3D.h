// The view window: a form whose client area shows the program's one 24-bit picture through an
// image control. Everything drawn into the picture is drawn by the drawing (drawing/, view/) on
// the view's surface.
#pragma once

#include <cstdint>

#include "platform/Forms.h"
#include "raster/Bitmap.h"
#include "view/PixelLine.h"

class TDraw3D : public TForm {
public:
    TDraw3D();

    TPanel* Panel = nullptr; // fills the client area
    TImage* Image = nullptr; // the drawing surface

    // Fixes the panel and the drawing surface at the given size and gives the surface a new 24-bit
    // bitmap of that size. From here on the image control and its bitmap have the same size.
    void SetImageSize(std::int32_t Width, std::int32_t Height);
    // Fills the surface with one colour; the new colour shows at the next paint.
    void ClearImage(std::uint8_t R, std::uint8_t G, std::uint8_t B);

    // The picture, as large as the image control.
    TSurface Surface();
};

// The one view form.
extern TDraw3D* Draw3D;
