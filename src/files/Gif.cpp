#include "files/Gif.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "files/EightPixels.h"

namespace {

using TWord = std::uint64_t;

// The file's head: the signature and version, the screen (its size, a palette of two colours,
// background index 0, no aspect ratio), the palette (white, red), and the application extension
// that makes browsers and viewers loop the frames for ever.
constexpr std::uint8_t Screen[] = {0x80, 0, 0, 255, 255, 255, 255, 0, 0};
constexpr std::uint8_t Loop[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
constexpr std::uint8_t Trailer = 0x3B;

void CheckSize(std::int32_t width, std::int32_t height)
{
    if (width < 1 || height < 1 || width > 65535 || height > 65535)
        throw std::invalid_argument("GIF: a frame of " + std::to_string(width) + " x " + std::to_string(height));
}

void PutWord(std::vector<std::uint8_t>& out, std::int32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::size_t WordsPerRow(std::int32_t width) { return (static_cast<std::size_t>(width) + 63) / 64; }

// Word i of a frame's indices: eight bytes, the first the lowest.
TWord WordOf(const std::uint8_t* bytes, std::size_t i)
{
    TWord word;
    std::memcpy(&word, bytes + 8 * i, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// Count bits of the rows from bit `from` on, appended to the stream at bit `to`.
void CopyBits(const std::uint8_t* row, std::size_t from, std::size_t count, std::vector<TWord>& stream, std::size_t to)
{
    while (count > 0) {
        const std::size_t take = std::min<std::size_t>({count, 64 - from % 64, 64 - to % 64});
        const TWord bits = (WordOf(row, from / 64) >> (from % 64)) & (take == 64 ? ~TWord(0) : (TWord(1) << take) - 1);
        stream[to / 64] |= bits << (to % 64);
        from += take;
        to += take;
        count -= take;
    }
}

// The pixels of two colours compressed by LZW as a GIF holds them: codes of the smallest size
// allowed (codes 0 to 3 the pixel values, 4 the clear code, 5 the end), three bits wide at first
// and one bit wider each time the next new code needs it, up to twelve; when the table's last
// code (4094) is taken, a clear code starts it again. The codes are packed from the lowest bit.
//
// A string is a path of a trie with two children a code. The strings that go on with white (0)
// make chains that only ever grow at their end, and every run of white begins at a chain's first
// code (the first pixel's, or one that ends in red): each chain is kept as a list with its first
// code, so that a run of white pixels, which makes most of a picture, follows it in one step.
class TLzwEncoder {
public:
    // The codes of the Count pixels, bit i of the words (the lowest first) pixel i.
    std::vector<std::uint8_t> Encode(const TWord* Pixels, std::size_t Count)
    {
        // At most a code a pixel, a clear code every 4089 codes, the first clear code and the end,
        // each of at most 12 bits, and the byte that Emit stores ahead.
        FCodes.reset(new std::uint8_t[Count / 2 * 3 + Count / 2048 + 16]);
        FOut = FCodes.get();
        FBits = 0;
        FPending = 0;
        FWidth = 3;
        Reset();
        Emit(ClearCode);
        unsigned code = Pixel(Pixels, 0);
        for (std::size_t i = 1;;) {
            // A run of white along the chain that the string's code begins...
            std::size_t white = Run(Pixels, i, Count, 0);
            i += white;
            for (;;) {
                const TCode& first = FCode[code];
                if (white < first.Length) {
                    code = FPool[first.Start + white];
                    break;
                }
                // The chain ends first: its last string and a white pixel make a new one.
                white -= first.Length;
                NewString(FPool[first.Start + first.Length - 1], 0, code);
                code = 0;
            }
            if (i >= Count)
                break;
            // ...then a run of red through the trie, which ends where a chain begins.
            std::size_t red = Run(Pixels, i, Count, ~TWord(0));
            i += red;
            for (; red > 0; --red) {
                if (const unsigned child = FCode[code].Red) {
                    code = child;
                    continue;
                }
                NewString(code, 1, code);
                code = 1;
            }
        }
        Emit(code);
        Emit(EndCode);
        for (; FPending > 0; FPending -= 8) {
            *FOut++ = static_cast<std::uint8_t>(FBits);
            FBits >>= 8;
        }
        return std::vector<std::uint8_t>(FCodes.get(), FOut);
    }

private:
    static constexpr unsigned ClearCode = 4, EndCode = 5, FirstCode = 6, TableSize = 4095;

    static unsigned Pixel(const TWord* Pixels, std::size_t i) { return Pixels[i / 64] >> (i % 64) & 1; }

    // The run of pixels alike from pixel i on, before the Count-th: white ones for Flip 0, red
    // ones for all ones.
    static std::size_t Run(const TWord* Pixels, std::size_t i, std::size_t Count, TWord Flip)
    {
        std::size_t j = i;
        while (j < Count) {
            if (const TWord rest = (Pixels[j / 64] ^ Flip) >> (j % 64)) {
                j += static_cast<std::size_t>(std::countr_zero(rest));
                break;
            }
            j = (j / 64 + 1) * 64;
        }
        return std::min(j, Count) - i;
    }

    // The code's bits after those pending, and the whole bytes among them written out (two bytes
    // stored each time, as many kept as are whole).
    void Emit(unsigned Code)
    {
        FBits |= TWord(Code) << FPending;
        FPending += FWidth;
        FOut[0] = static_cast<std::uint8_t>(FBits);
        FOut[1] = static_cast<std::uint8_t>(FBits >> 8);
        const int whole = FPending / 8;
        FOut += whole;
        FBits >>= 8 * whole;
        FPending -= 8 * whole;
        // The next new code needs a wider one from now on.
        if (FNext >= 1u << FWidth)
            ++FWidth;
    }

    // The string Prefix no longer matches: its code goes out, and the string of Prefix and
    // Pixel takes the next code (for white, the next of the chain that First begins), or a clear
    // code starts the table again when it is full.
    void NewString(unsigned Prefix, unsigned Pixel, unsigned First)
    {
        Emit(Prefix);
        if (FNext >= TableSize) {
            Emit(ClearCode);
            Reset();
            FWidth = 3;
            return;
        }
        const unsigned code = FNext++;
        if (Pixel == 1) {
            FCode[Prefix].Red = static_cast<std::uint16_t>(code);
            StartChain(code);
            return;
        }
        TCode& chain = FCode[First];
        if (chain.Length == chain.Room) {
            // Moved to the end of the pool with twice the room.
            std::copy_n(FPool + chain.Start, chain.Length, FPool + FPoolUsed);
            chain.Start = static_cast<std::uint16_t>(FPoolUsed);
            chain.Room = static_cast<std::uint16_t>(2 * chain.Room);
            FPoolUsed += chain.Room;
        }
        FPool[chain.Start + chain.Length++] = static_cast<std::uint16_t>(code);
        FCode[code].Red = 0;
    }

    void StartChain(unsigned Code)
    {
        FCode[Code] = {0, static_cast<std::uint16_t>(FPoolUsed), 1, 1};
        FPool[FPoolUsed++] = static_cast<std::uint16_t>(Code);
    }

    // An empty table: the four pixel values, each a chain of its own.
    void Reset()
    {
        FNext = FirstCode;
        FPoolUsed = 0;
        for (unsigned pixel = 0; pixel < 4; ++pixel)
            StartChain(pixel);
    }

    // A code: the code of its string and a red pixel (0: none, as no code has a pixel value's
    // code as a child), and for a chain's first code, where the chain is in the pool.
    struct TCode {
        std::uint16_t Red, Start, Length, Room;
    };

    std::unique_ptr<std::uint8_t[]> FCodes;
    std::uint8_t* FOut = nullptr;
    TWord FBits = 0;  // bits not yet a whole byte, from the lowest
    int FPending = 0; // how many
    unsigned FWidth = 3;
    unsigned FNext = FirstCode;
    TCode FCode[TableSize];
    // A chain of n codes never takes more than 2n places at a time, nor 4n over all its moves;
    // the chains of one table hold fewer than 4096 codes.
    std::uint16_t FPool[4 * 4096];
    unsigned FPoolUsed = 0;
};

} // namespace

std::vector<std::uint8_t> GifIndices(const TBitmap& Picture)
{
    const std::int32_t width = Picture.Width();
    const std::size_t rowBytes = 8 * WordsPerRow(width);
    std::vector<std::uint8_t> indices(rowBytes * static_cast<std::size_t>(Picture.Height()));
    // Eight pixels a byte, most of them white.
    const TEightPixels white(0xFFFFFF), red(0xFF0000);
    unsigned other = 0; // pixels of neither colour
    for (std::int32_t row = 0; row < Picture.Height(); ++row) {
        const std::uint8_t* pixel = Picture.ScanLine(row);
        std::uint8_t* index = indices.data() + static_cast<std::size_t>(row) * rowBytes;
        std::int32_t column = 0;
        for (; column + 8 <= width; column += 8, pixel += 24, ++index)
            if (!white.Matches(pixel)) {
                const unsigned notWhite = white.Differing(pixel);
                other |= notWhite & red.Differing(pixel);
                *index = static_cast<std::uint8_t>(notWhite);
            }
        for (int bit = 0; column < width; ++column, ++bit, pixel += 3) {
            const std::uint32_t key = pixel[0] | pixel[1] << 8 | std::uint32_t(pixel[2]) << 16;
            other |= key != 0xFFFFFF && key != 0xFF0000;
            *index |= static_cast<std::uint8_t>((key != 0xFFFFFF) << bit);
        }
    }
    if (other)
        throw std::invalid_argument("GIF: a colour other than white and red");
    return indices;
}

std::vector<std::uint8_t> GifFrameBytes(const std::vector<std::uint8_t>* Previous,
                                        const std::vector<std::uint8_t>& Indices, std::int32_t Width,
                                        std::int32_t Height, int Delay)
{
    CheckSize(Width, Height);
    const std::size_t words = WordsPerRow(Width);
    // The rectangle that changed since the frame before.
    std::int32_t left = 0, top = 0, right = Width - 1, bottom = Height - 1;
    if (Previous) {
        left = Width;
        top = Height;
        right = bottom = -1;
        for (std::int32_t row = 0; row < Height; ++row) {
            const std::uint8_t* now = Indices.data() + 8 * words * static_cast<std::size_t>(row);
            const std::uint8_t* before = Previous->data() + 8 * words * static_cast<std::size_t>(row);
            if (std::memcmp(now, before, 8 * words) == 0)
                continue;
            top = std::min(top, row);
            bottom = row;
            std::size_t first = 0, last = words - 1;
            while (WordOf(now, first) == WordOf(before, first))
                ++first;
            while (WordOf(now, last) == WordOf(before, last))
                --last;
            left = std::min(
                left,
                static_cast<std::int32_t>(64 * first + std::countr_zero(WordOf(now, first) ^ WordOf(before, first))));
            right = std::max(
                right,
                static_cast<std::int32_t>(64 * last + 63 - std::countl_zero(WordOf(now, last) ^ WordOf(before, last))));
        }
        if (bottom < 0)
            left = right = top = bottom = 0;
    }
    const std::size_t columns = static_cast<std::size_t>(right - left + 1);
    const std::size_t count = columns * static_cast<std::size_t>(bottom - top + 1);

    // The rectangle's rows one after another, as the codes take them.
    std::vector<TWord> pixels((count + 63) / 64, 0);
    for (std::int32_t row = top; row <= bottom; ++row)
        CopyBits(Indices.data() + 8 * words * static_cast<std::size_t>(row), static_cast<std::size_t>(left), columns,
                 pixels, columns * static_cast<std::size_t>(row - top));
    const std::vector<std::uint8_t> codes = std::make_unique<TLzwEncoder>()->Encode(pixels.data(), count);

    // The graphic control extension (left in place, no transparent colour), the image
    // descriptor, the code size, and the codes in blocks of at most 255 bytes, then an empty one.
    std::vector<std::uint8_t> frame = {0x21, 0xF9, 4, 0x04};
    frame.reserve(8 + 10 + 1 + codes.size() + codes.size() / 255 + 2);
    PutWord(frame, Delay);
    frame.insert(frame.end(), {0xFF, 0, 0x2C});
    PutWord(frame, left);
    PutWord(frame, top);
    PutWord(frame, right - left + 1);
    PutWord(frame, bottom - top + 1);
    frame.insert(frame.end(), {0, 2});
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t block = std::min<std::size_t>(255, codes.size() - at);
        frame.push_back(static_cast<std::uint8_t>(block));
        frame.insert(frame.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
                     codes.begin() + static_cast<std::ptrdiff_t>(at + block));
    }
    frame.push_back(0);
    return frame;
}

TGifAnimation::TGifAnimation(std::int32_t Width, std::int32_t Height, int Delay)
    : FWidth(Width), FHeight(Height), FDelay(Delay)
{
    CheckSize(Width, Height);
    FBytes = {'G', 'I', 'F', '8', '9', 'a'};
    PutWord(FBytes, Width);
    PutWord(FBytes, Height);
    FBytes.insert(FBytes.end(), std::begin(Screen), std::end(Screen));
    FBytes.insert(FBytes.end(), std::begin(Loop), std::end(Loop));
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
    std::vector<std::uint8_t> file;
    file.reserve(FBytes.size() + 1);
    file = FBytes;
    file.push_back(Trailer);
    return file;
}

std::vector<std::uint8_t> EncodeGif(const TBitmap& Picture)
{
    TGifAnimation still(Picture.Width(), Picture.Height(), 0);
    still.AddFrame(Picture);
    return still.Finish();
}
