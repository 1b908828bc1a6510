#include "view/PixelLine.h"

#include <algorithm>
#include <cstring>

#include "view/internal/PixelWalk.h"

namespace {

// The surface's bitmap for the line's columns Left..Right: a row's address is asked afresh at
// each fetch, and a pixel is stored as blue, green, red from byte 3c on.
class TBitmapRows {
public:
    TBitmapRows(TBitmap& Picture, std::int32_t Left, std::int32_t Right, TColour Colour)
        : Picture(Picture), Left(Left), Right(Right), Colour(Colour)
    {}

    void FetchRow(std::int32_t r) { Row = Picture.ScanLine(r, Left, Right); }
    void Put(std::int32_t c)
    {
        Row[3 * c] = Colour.B;
        Row[3 * c + 1] = Colour.G;
        Row[3 * c + 2] = Colour.R;
    }

private:
    TBitmap& Picture;
    std::int32_t Left, Right;
    TColour Colour;
    std::uint8_t* Row = nullptr;
};

// No picture: the pixels go nowhere.
struct TNoRows {
    void FetchRow(std::int32_t) {}
    void Put(std::int32_t) {}
};

// Passes the line that the walk tells of on to an observer, and nothing of its pixels.
struct TLineWatch {
    static constexpr bool Watching = true;
    TDrawingObserver& Observer;
    TPoint From, To;
    void Line(TLineEvent Line)
    {
        Line.From = From;
        Line.To = To;
        Observer.Line(Line);
    }
    void Pixel(const TPixelEvent&) {}
};

// Passes everything that the walk tells on to an observer.
struct TObserverWatch : TLineWatch {
    void Pixel(const TPixelEvent& Pixel) { Observer.Pixel(Pixel); }
};

// The walk into the rows, told to the observer as far as it hears.
template <class TRows>
void Walk(TPoint P1, TPoint P2, TRows& Rows, TDrawingObserver* Observer)
{
    if (!Observer)
        WalkLine(P1, P2, Rows);
    else if (Observer->HearsPixels())
        WalkLine(P1, P2, Rows, TObserverWatch{{*Observer, P1, P2}});
    else
        WalkLine(P1, P2, Rows, TLineWatch{*Observer, P1, P2});
}

} // namespace

void PixelLine(const TSurface& Surface, TPoint P1, TPoint P2, TColour Colour, TDrawingObserver* Observer)
{
    // Both ends on the surface, or nothing at all: the ends bound every pixel between them.
    const std::int32_t W = Surface.Width;
    const std::int32_t H = Surface.Height;
    if (!(0 <= P1.X && P1.X < W && 0 <= P1.Y && P1.Y < H && 0 <= P2.X && P2.X < W && 0 <= P2.Y && P2.Y < H)) {
        if (Observer) {
            TLineEvent line;
            line.From = P1;
            line.To = P2;
            Observer->Line(line);
        }
        return;
    }
    if (!Surface.Picture) {
        TNoRows none;
        if (Observer)
            Walk(P1, P2, none, Observer);
        return;
    }
    TBitmapRows Rows(*Surface.Picture, std::min(P1.X, P2.X), std::max(P1.X, P2.X), Colour);
    Walk(P1, P2, Rows, Observer);
}

std::vector<TPoint> LinePixels(TPoint P1, TPoint P2)
{
    struct TCollect {
        std::vector<TPoint>& Pixels;
        std::int32_t Row = 0;
        void FetchRow(std::int32_t r) { Row = r; }
        void Put(std::int32_t c) { Pixels.push_back({c, Row}); }
    };
    std::vector<TPoint> pixels;
    TCollect collect{pixels};
    WalkLine(P1, P2, collect);
    return pixels;
}

// A grey (white included) fills each row's bytes in one go.
void ClearSurface(const TSurface& Surface, TColour Colour)
{
    for (std::int32_t r = 0; Surface.Picture && r < Surface.Height; ++r) {
        std::uint8_t* row = Surface.Picture->ScanLine(r);
        if (Colour.R == Colour.G && Colour.G == Colour.B && Surface.Width > 0) {
            std::memset(row, Colour.R, 3 * static_cast<std::size_t>(Surface.Width));
            continue;
        }
        for (std::int32_t c = 0; c < Surface.Width; ++c) {
            row[3 * c] = Colour.B;
            row[3 * c + 1] = Colour.G;
            row[3 * c + 2] = Colour.R;
        }
    }
}
