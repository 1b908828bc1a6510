#include "files/Gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// The palette: index 0 the background's white, 1 the pen's red.
constexpr GifColorType Palette[2] = {{255, 255, 255}, {255, 0, 0}};

// What giflib writes before the first block: the signature and version (6 bytes), the screen's
// size and flags (7), and the two colours of the palette (6).
constexpr std::size_t HeadSize = 6 + 7 + 6;
// What it writes after the last: the trailer.
constexpr std::uint8_t Trailer = 0x3B;

[[noreturn]] void Fail(const char* what, int error)
{
    const char* reason = GifErrorString(error);
    throw std::runtime_error(std::string("GIF: ") + what + ": " + (reason ? reason : "unknown error"));
}

int Append(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

// A file being written by giflib into memory: its head written on opening, then whatever the
// caller puts; closing it writes the trailer.
class TGifWriter {
public:
    TGifWriter(std::int32_t width, std::int32_t height)
    {
        int error = 0;
        FGif = EGifOpen(&FBytes, Append, &error);
        if (!FGif)
            Fail("open", error);
        EGifSetGifVersion(FGif, true);
        ColorMapObject* palette = GifMakeMapObject(2, Palette);
        if (!palette)
            Fail("palette", E_GIF_ERR_NOT_ENOUGH_MEM);
        const int screen = EGifPutScreenDesc(FGif, width, height, 1, 0, palette);
        GifFreeMapObject(palette);
        Check(screen, "screen");
    }
    ~TGifWriter()
    {
        if (FGif) {
            int error = 0;
            EGifCloseFile(FGif, &error);
        }
    }
    TGifWriter(const TGifWriter&) = delete;
    TGifWriter& operator=(const TGifWriter&) = delete;

    GifFileType* Gif() const { return FGif; }
    void Check(int result, const char* what) const
    {
        if (result == GIF_ERROR)
            Fail(what, FGif->Error);
    }
    // Closes the file; its bytes, the trailer included.
    std::vector<std::uint8_t> Close()
    {
        int error = 0;
        const int closed = EGifCloseFile(FGif, &error);
        FGif = nullptr;
        if (closed == GIF_ERROR)
            Fail("end", error);
        return std::move(FBytes);
    }

private:
    // Declared first: the file's bytes outlive the writer that writes into them.
    std::vector<std::uint8_t> FBytes;
    GifFileType* FGif = nullptr;
};

void CheckSize(std::int32_t width, std::int32_t height)
{
    if (width < 1 || height < 1 || width > 65535 || height > 65535)
        throw std::invalid_argument("GIF: a frame of " + std::to_string(width) + " x " + std::to_string(height));
}

} // namespace

std::vector<std::uint8_t> GifIndices(const TBitmap& Picture)
{
    const std::size_t width = static_cast<std::size_t>(Picture.Width());
    std::vector<std::uint8_t> indices(width * static_cast<std::size_t>(Picture.Height()));
    // Most of the picture is white: eight white pixels at a time where they are.
    constexpr std::size_t Run = 8;
    std::uint8_t white[3 * Run];
    std::memset(white, 255, sizeof white);
    unsigned bad = 0;
    for (std::int32_t row = 0; row < Picture.Height(); ++row) {
        const std::uint8_t* pixel = Picture.ScanLine(row);
        std::uint8_t* index = indices.data() + static_cast<std::size_t>(row) * width;
        std::size_t column = 0;
        while (column < width) {
            if (column + Run <= width && std::memcmp(pixel, white, sizeof white) == 0) {
                column += Run;
                pixel += sizeof white;
                continue; // the indices are 0 already
            }
            const std::size_t end = std::min(width, column + Run);
            for (; column < end; ++column, pixel += 3) {
                // White (255, 255, 255) or red (blue 0, green 0, red 255): blue and green alike
                // and either 0 or 255, red 255. Told apart by green.
                const unsigned blue = pixel[0], green = pixel[1], red = pixel[2];
                bad |= (blue ^ green) | (red ^ 255u) | ((green + 1u) & 0xFEu);
                index[column] = static_cast<std::uint8_t>(green == 0);
            }
        }
    }
    if (bad)
        throw std::invalid_argument("GIF: a colour other than white and red");
    return indices;
}

std::vector<std::uint8_t> GifFrameBytes(const std::vector<std::uint8_t>* Previous,
                                        const std::vector<std::uint8_t>& Indices, std::int32_t Width,
                                        std::int32_t Height, int Delay)
{
    CheckSize(Width, Height);
    const std::size_t width = static_cast<std::size_t>(Width);
    // The rectangle that changed since the frame before.
    std::int32_t left = 0, top = 0, right = Width - 1, bottom = Height - 1;
    if (Previous) {
        left = Width;
        top = Height;
        right = bottom = -1;
        for (std::int32_t row = 0; row < Height; ++row) {
            const std::uint8_t* now = Indices.data() + static_cast<std::size_t>(row) * width;
            const std::uint8_t* before = Previous->data() + static_cast<std::size_t>(row) * width;
            if (std::memcmp(now, before, width) == 0)
                continue;
            top = std::min(top, row);
            bottom = row;
            std::int32_t first = 0, last = Width - 1;
            while (now[first] == before[first])
                ++first;
            while (now[last] == before[last])
                --last;
            left = std::min(left, first);
            right = std::max(right, last);
        }
        if (bottom < 0)
            left = right = top = bottom = 0;
    }

    TGifWriter writer(Width, Height);
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = Delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    writer.Check(EGifPutExtension(writer.Gif(), GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension), "frame");
    const int columns = right - left + 1;
    writer.Check(EGifPutImageDesc(writer.Gif(), left, top, columns, bottom - top + 1, false, nullptr), "frame");
    for (std::int32_t row = top; row <= bottom; ++row) {
        auto* line = const_cast<GifByteType*>(Indices.data() + static_cast<std::size_t>(row) * width +
                                              static_cast<std::size_t>(left));
        writer.Check(EGifPutLine(writer.Gif(), line, columns), "frame");
    }
    std::vector<std::uint8_t> bytes = writer.Close();
    if (bytes.size() < HeadSize + 1 || bytes.back() != Trailer)
        throw std::runtime_error("GIF: the encoder wrote an unexpected file");
    return std::vector<std::uint8_t>(bytes.begin() + HeadSize, bytes.end() - 1);
}

TGifAnimation::TGifAnimation(std::int32_t Width, std::int32_t Height, int Delay)
    : FWidth(Width), FHeight(Height), FDelay(Delay)
{
    CheckSize(Width, Height);
    TGifWriter writer(Width, Height);
    // Loops for ever: the application extension that browsers and viewers read.
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    writer.Check(EGifPutExtensionLeader(writer.Gif(), APPLICATION_EXT_FUNC_CODE), "loop");
    writer.Check(EGifPutExtensionBlock(writer.Gif(), sizeof application, application), "loop");
    writer.Check(EGifPutExtensionBlock(writer.Gif(), sizeof loop, loop), "loop");
    writer.Check(EGifPutExtensionTrailer(writer.Gif()), "loop");
    FBytes = writer.Close();
    FBytes.pop_back(); // the trailer comes after the frames
}

void TGifAnimation::AddFrame(const TBitmap& Picture)
{
    if (Picture.Width() != FWidth || Picture.Height() != FHeight)
        throw std::invalid_argument("GIF: a frame of another size");
    std::vector<std::uint8_t> indices = GifIndices(Picture);
    AddFrameBytes(GifFrameBytes(FFrames ? &FPrevious : nullptr, indices, FWidth, FHeight, FDelay));
    FPrevious = std::move(indices);
}

void TGifAnimation::AddFrameBytes(const std::vector<std::uint8_t>& Frame)
{
    FBytes.insert(FBytes.end(), Frame.begin(), Frame.end());
    ++FFrames;
}

std::vector<std::uint8_t> TGifAnimation::Finish() const
{
    std::vector<std::uint8_t> file = FBytes;
    file.push_back(Trailer);
    return file;
}

std::vector<std::uint8_t> EncodeGif(const TBitmap& Picture)
{
    TGifAnimation still(Picture.Width(), Picture.Height(), 0);
    still.AddFrame(Picture);
    return still.Finish();
}
