// The picture as PNG through libspng, where the build has it (not on the page, whose browser
// makes its own PNG of the canvas).
#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "files/PictureEncoding.h"

namespace {

// The picture as PNG pixel rows.
struct PngRows {
    spng_ihdr Header{};
    spng_plte Palette{};
    std::vector<std::uint8_t> Bytes;
};

// A pixel's colour as one number: blue, green, red from the lowest byte up.
std::uint32_t ColourKey(const std::uint8_t* Pixel) { return Pixel[0] | Pixel[1] << 8 | std::uint32_t(Pixel[2]) << 16; }

// The palette entry of a colour, added when new; -1 when the palette is full.
int PaletteIndex(spng_plte& Palette, std::uint32_t Key)
{
    const std::uint8_t blue = Key & 0xFF, green = Key >> 8 & 0xFF, red = Key >> 16 & 0xFF;
    for (std::uint32_t i = 0; i < Palette.n_entries; ++i) {
        const spng_plte_entry& e = Palette.entries[i];
        if (e.blue == blue && e.green == green && e.red == red)
            return static_cast<int>(i);
    }
    if (Palette.n_entries == 256)
        return -1;
    Palette.entries[Palette.n_entries] = {red, green, blue, 255};
    return static_cast<int>(Palette.n_entries++);
}

// Walks a row as runs of one colour: long runs are passed over 64 pixels at a time by comparing
// the row with a stretch of that colour, so a picture of a few lines on one background costs
// little more than reading it. Visit(first, end, key) is called for each run.
class RunFinder {
public:
    template <class TVisit>
    void Walk(const std::uint8_t* Row, std::int32_t Width, TVisit&& Visit)
    {
        for (std::int32_t c = 0; c < Width;) {
            const std::uint32_t key = ColourKey(Row + 3 * c);
            std::int32_t end = c + 1;
            // Short runs pixel by pixel; a run that goes on is passed over a stretch at a time.
            while (end < Width && end - c < Stretch / 4 && ColourKey(Row + 3 * end) == key)
                ++end;
            if (end - c == Stretch / 4) {
                if (key != FKey || !FFilled)
                    Fill(key);
                for (std::int32_t stretch = Stretch; stretch >= 4; stretch /= 4)
                    while (end + stretch <= Width &&
                           std::memcmp(Row + 3 * end, FPattern, 3 * static_cast<std::size_t>(stretch)) == 0)
                        end += stretch;
                while (end < Width && ColourKey(Row + 3 * end) == key)
                    ++end;
            }
            Visit(c, end, key);
            c = end;
        }
    }

private:
    static constexpr std::int32_t Stretch = 64;
    void Fill(std::uint32_t Key)
    {
        for (std::int32_t i = 0; i < Stretch; ++i) {
            FPattern[3 * i] = Key & 0xFF;
            FPattern[3 * i + 1] = Key >> 8 & 0xFF;
            FPattern[3 * i + 2] = Key >> 16 & 0xFF;
        }
        FKey = Key;
        FFilled = true;
    }
    std::uint8_t FPattern[3 * Stretch] = {};
    std::uint32_t FKey = 0;
    bool FFilled = false;
};

PngRows MakePngRows(const TBitmap& Bitmap)
{
    const std::int32_t width = Bitmap.Width(), height = Bitmap.Height();
    PngRows png;
    png.Header.width = static_cast<std::uint32_t>(width);
    png.Header.height = static_cast<std::uint32_t>(height);
    png.Header.bit_depth = 8;

    // First the palette, in the order the colours appear.
    RunFinder runs;
    bool indexed = true;
    // The last two colours met, with their entries: a mesh on a background alternates between two.
    std::uint32_t lastKey = 0, otherKey = 0;
    int last = -1, other = -1;
    const auto indexOf = [&](std::uint32_t key) {
        if (key == lastKey && last >= 0)
            return last;
        std::swap(lastKey, otherKey);
        std::swap(last, other);
        if (key != lastKey || last < 0) {
            lastKey = key;
            last = PaletteIndex(png.Palette, key);
        }
        return last;
    };
    for (std::int32_t r = 0; r < height && indexed; ++r)
        runs.Walk(Bitmap.ScanLine(r), width,
                  [&](std::int32_t, std::int32_t, std::uint32_t key) { indexed = indexed && indexOf(key) >= 0; });

    if (!indexed) {
        png.Header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
        png.Bytes.reserve(3u * width * height);
        for (std::int32_t r = 0; r < height; ++r)
            AppendRgb(png.Bytes, Bitmap.ScanLine(r), width);
        return png;
    }

    // Then the rows, each pixel its palette index in the fewest bits that hold them all, packed
    // from the most significant bit; index 0, the first colour, is all zero bits.
    const std::uint32_t colours = png.Palette.n_entries;
    const int depth = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    png.Header.color_type = SPNG_COLOR_TYPE_INDEXED;
    png.Header.bit_depth = static_cast<std::uint8_t>(depth);
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * depth + 7) / 8;
    png.Bytes.assign(rowBytes * height, 0);
    for (std::int32_t r = 0; r < height; ++r) {
        std::uint8_t* out = &png.Bytes[rowBytes * r];
        runs.Walk(Bitmap.ScanLine(r), width, [&](std::int32_t first, std::int32_t end, std::uint32_t key) {
            const int index = indexOf(key);
            if (index == 0)
                return;
            for (std::int32_t c = first; c < end; ++c) {
                const std::size_t bit = static_cast<std::size_t>(c) * depth;
                out[bit / 8] |= static_cast<std::uint8_t>(index << (8 - depth - bit % 8));
            }
        });
    }
    return png;
}

} // namespace

std::vector<std::uint8_t> EncodePng(const TBitmap& Bitmap)
{
    PngRows rows = MakePngRows(Bitmap);
    spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!context)
        throw std::bad_alloc();
    // The fastest settings that still give a small file: the rows are few colours and long runs.
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(context, SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(context, SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING);
    int error = spng_set_ihdr(context, &rows.Header);
    if (!error && rows.Header.color_type == SPNG_COLOR_TYPE_INDEXED)
        error = spng_set_plte(context, &rows.Palette);
    if (!error)
        error = spng_encode_image(context, rows.Bytes.data(), rows.Bytes.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    void* buffer = error ? nullptr : spng_get_png_buffer(context, &size, &error);
    spng_ctx_free(context);
    if (!buffer)
        throw std::runtime_error(std::string("cannot encode PNG: ") + spng_strerror(error));
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::vector<std::uint8_t> out(bytes, bytes + size);
    std::free(buffer);
    return out;
}
