// The pixels of the line from P1 to P2 in the order PixelLine writes them (each with the row of
// the address it is written through), and the number of row addresses fetched. There is no
// bounds test. It lets the stepping be checked apart from the bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/Bitmap.h"

void TracePixelLine(TPoint P1, TPoint P2, std::vector<TPoint>& Pixels, std::int32_t& RowFetches);
