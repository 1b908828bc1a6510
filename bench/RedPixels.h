// The pixels of the view's picture in the line colour (pure red): shows that a Start drew its mesh.
#pragma once

#include "panel/View3D.h"

inline long RedPixels()
{
    const TBitmap* bitmap = Draw3D->Image->Picture()->Bitmap();
    long red = 0;
    for (int r = 0; r < bitmap->Height(); ++r) {
        const std::uint8_t* row = bitmap->ScanLine(r);
        for (int c = 0; c < bitmap->Width(); ++c)
            red += row[3 * c] == 0 && row[3 * c + 1] == 0 && row[3 * c + 2] == 255;
    }
    return red;
}
