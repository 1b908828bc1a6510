/*
 * Encodes pictures through giflib into a byte vector in memory. The constructor opens the encoder
 * and writes the screen, palette and loop extension; each AddFrame turns a picture into palette
 * indices, compares them with the previous frame's and writes just the rectangle that differs;
 * Finish closes the encoder and hands the bytes over. The encoder holds a pointer to FBytes, so
 * FBytes must stay in place and outlive it. A null Gif marks the animation as ended.
 */
#include "lessons/Gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// The palette: index 0 the background's white, 1 the pen's red.
constexpr GifColorType Palette[2] = {{255, 255, 255}, {255, 0, 0}};

// The write callback giflib calls for its output. UserData is the vector given to EGifOpen, and
// returning the full count reports success.
int Append(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

[[noreturn]] void Fail(const char* what, int error)
{
    const char* reason = GifErrorString(error);
    throw std::runtime_error(std::string("GIF: ") + what + ": " + (reason ? reason : "unknown error"));
}

} // namespace

struct TGifAnimation::TEncoder {
    GifFileType* Gif = nullptr;
    ~TEncoder()
    {
        if (Gif) {
            int error = 0;
            EGifCloseFile(Gif, &error);
        }
    }
    // Reads the error from Gif itself, so it may be called only while the encoder is open.
    void Check(int result, const char* what) const
    {
        if (result == GIF_ERROR)
            Fail(what, Gif->Error);
    }
};

TGifAnimation::TGifAnimation(std::int32_t Width, std::int32_t Height, int Delay)
    : FEncoder(std::make_unique<TEncoder>()), FWidth(Width), FHeight(Height), FDelay(Delay)
{
    // GIF stores width and height in 16 bits, which makes 65535 the largest size.
    if (Width < 1 || Height < 1 || Width > 65535 || Height > 65535)
        throw std::invalid_argument("GIF: a frame of " + std::to_string(Width) + " x " + std::to_string(Height));
    int error = 0;
    FEncoder->Gif = EGifOpen(&FBytes, Append, &error);
    if (!FEncoder->Gif)
        Fail("open", error);
    // Selects GIF89a, the version that defines the extension blocks used for looping and frame
    // delays.
    EGifSetGifVersion(FEncoder->Gif, true);
    ColorMapObject* palette = GifMakeMapObject(2, Palette);
    if (!palette)
        Fail("palette", E_GIF_ERR_NOT_ENOUGH_MEM);
    const int screen = EGifPutScreenDesc(FEncoder->Gif, Width, Height, 1, 0, palette);
    // giflib has made its own copy of the palette, so ours is freed before the check, which may
    // throw.
    GifFreeMapObject(palette);
    FEncoder->Check(screen, "screen");
    // Loops for ever: the application extension that browsers and viewers read.
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    FEncoder->Check(EGifPutExtensionLeader(FEncoder->Gif, APPLICATION_EXT_FUNC_CODE), "loop");
    FEncoder->Check(EGifPutExtensionBlock(FEncoder->Gif, sizeof application, application), "loop");
    FEncoder->Check(EGifPutExtensionBlock(FEncoder->Gif, sizeof loop, loop), "loop");
    FEncoder->Check(EGifPutExtensionTrailer(FEncoder->Gif), "loop");
}

// The encoder goes first: closing it writes into FBytes.
TGifAnimation::~TGifAnimation() { FEncoder.reset(); }

void TGifAnimation::AddFrame(const TBitmap& Picture)
{
    if (!FEncoder->Gif)
        throw std::logic_error("GIF: a frame after the end");
    if (Picture.Width() != FWidth || Picture.Height() != FHeight)
        throw std::invalid_argument("GIF: a frame of another size");
    const std::size_t width = static_cast<std::size_t>(FWidth);
    // The whole picture is converted before anything is written, so a wrong colour throws with the
    // encoder and FPrevious unchanged.
    std::vector<std::uint8_t> indices(width * static_cast<std::size_t>(FHeight));
    for (std::int32_t row = 0; row < FHeight; ++row) {
        const std::uint8_t* pixel = Picture.ScanLine(row);
        std::uint8_t* index = indices.data() + static_cast<std::size_t>(row) * width;
        for (std::size_t column = 0; column < width; ++column, pixel += 3) {
            // Pixel bytes come as blue, green, red, so 0, 0, 255 is the pen's red.
            if (pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255)
                index[column] = 0;
            else if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 255)
                index[column] = 1;
            else
                throw std::invalid_argument("GIF: a colour other than white and red");
        }
    }

    // The rectangle that changed since the frame before: the whole picture at first; a single
    // pixel, unchanged, when nothing changed (a frame needs at least one).
    std::int32_t left = 0, top = 0, right = FWidth - 1, bottom = FHeight - 1;
    if (!FPrevious.empty()) {
        // Starts from an inside-out rectangle that the first difference replaces. Changes at
        // column 3, row 2 and column 7, row 5 give left 3, top 2, right 7, bottom 5: a rectangle
        // of 5 by 4.
        left = FWidth;
        top = FHeight;
        right = bottom = -1;
        for (std::int32_t row = 0; row < FHeight; ++row) {
            const std::size_t start = static_cast<std::size_t>(row) * width;
            if (std::memcmp(indices.data() + start, FPrevious.data() + start, width) == 0)
                continue;
            top = std::min(top, row);
            bottom = row;
            for (std::int32_t column = 0; column < FWidth; ++column)
                if (indices[start + static_cast<std::size_t>(column)] !=
                    FPrevious[start + static_cast<std::size_t>(column)]) {
                    left = std::min(left, column);
                    right = std::max(right, column);
                }
        }
        if (bottom < 0)
            left = right = top = bottom = 0;
    }

    GraphicsControlBlock control{};
    // Keeps the earlier frames on screen; without it a frame holding only the changed rectangle
    // would not show the full picture.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = FDelay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // The control extension applies to the image that follows it, so it must be written before the
    // image descriptor.
    FEncoder->Check(EGifPutExtension(FEncoder->Gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension), "frame");
    const int width2 = right - left + 1;
    // The null colour map makes the frame use the palette from the screen descriptor.
    FEncoder->Check(EGifPutImageDesc(FEncoder->Gif, left, top, width2, bottom - top + 1, false, nullptr), "frame");
    for (std::int32_t row = top; row <= bottom; ++row)
        FEncoder->Check(
            EGifPutLine(FEncoder->Gif,
                        indices.data() + static_cast<std::size_t>(row) * width + static_cast<std::size_t>(left),
                        width2),
            "frame");
    // Replaced only once every row is written, so the next comparison is with a frame that went
    // out whole.
    FPrevious = std::move(indices);
    ++FFrames;
}

std::vector<std::uint8_t> TGifAnimation::Finish()
{
    if (FEncoder->Gif) {
        int error = 0;
        // Closing writes the end of the file into FBytes, so it must come before the bytes are
        // moved out.
        const int closed = EGifCloseFile(FEncoder->Gif, &error);
        // Cleared before a failure can throw, so that the destructor does not close the same
        // encoder again.
        FEncoder->Gif = nullptr;
        if (closed == GIF_ERROR)
            Fail("end", error);
    }
    return std::move(FBytes);
}
