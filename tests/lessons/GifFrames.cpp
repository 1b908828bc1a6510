/*
 * Turns the bytes of a GIF into the picture a viewer would show after each of its images.
 * DecodeGif lets DGifSlurp pull the whole stream through Read, with TReader remembering the
 * position between calls, and then works only on the structure giflib has built. One canvas is
 * carried from image to image: each image overwrites its own rectangle, and a copy of the full
 * canvas goes into the frame.
 */
#include "GifFrames.h"

#include <gif_lib.h>

#include <cstring>
#include <stdexcept>

namespace {

struct TReader {
    const std::vector<std::uint8_t>* Bytes;
    std::size_t At = 0;
};

// Hands over at most what is left, so a request past the end gets a short count, or 0, which is
// how giflib learns that the data has run out.
int Read(GifFileType* gif, GifByteType* out, int count)
{
    auto* reader = static_cast<TReader*>(gif->UserData);
    const std::size_t left = reader->Bytes->size() - reader->At;
    const std::size_t n = static_cast<std::size_t>(count) < left ? static_cast<std::size_t>(count) : left;
    std::memcpy(out, reader->Bytes->data() + reader->At, n);
    reader->At += n;
    return static_cast<int>(n);
}

} // namespace

TDecodedGif DecodeGif(const std::vector<std::uint8_t>& Bytes)
{
    TReader reader{&Bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, Read, &error);
    if (!gif)
        throw std::runtime_error(std::string("DGifOpen: ") + GifErrorString(error));
    if (DGifSlurp(gif) != GIF_OK) {
        // The text is taken before the close, which frees gif and its error code with it.
        const std::string message = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        throw std::runtime_error("DGifSlurp: " + message);
    }
    TDecodedGif decoded;
    decoded.Width = gif->SWidth;
    decoded.Height = gif->SHeight;
    if (gif->SColorMap)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            decoded.Palette.insert(decoded.Palette.end(), {c.Red, c.Green, c.Blue});
        }
    // The loop's application extension: before the first image (giflib keeps it with that image)
    // or after the last.
    const auto findLoop = [&decoded](const ExtensionBlock* blocks, int count) {
        // The identifier and its data are neighbouring blocks, so the last block cannot start a
        // pair.
        for (int i = 0; i + 1 < count; ++i)
            if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
                std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0) {
                const ExtensionBlock& loop = blocks[i + 1];
                // The data is a 1 followed by a 16-bit repeat count, where 0 means without end.
                decoded.Loops = loop.ByteCount == 3 && loop.Bytes[0] == 1 && loop.Bytes[1] == 0 && loop.Bytes[2] == 0;
            }
    };
    if (gif->ImageCount > 0)
        findLoop(gif->SavedImages[0].ExtensionBlocks, gif->SavedImages[0].ExtensionBlockCount);
    findLoop(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    std::string canvas(3 * static_cast<std::size_t>(decoded.Width) * static_cast<std::size_t>(decoded.Height), '\0');
    for (int f = 0; f < gif->ImageCount; ++f) {
        const SavedImage& image = gif->SavedImages[f];
        TGifFrame frame;
        frame.Left = image.ImageDesc.Left;
        frame.Top = image.ImageDesc.Top;
        frame.Width = image.ImageDesc.Width;
        frame.Height = image.ImageDesc.Height;
        GraphicsControlBlock control;
        // An image without a graphics control block keeps -1 in both fields, which no stored delay
        // can equal.
        if (DGifSavedExtensionToGCB(gif, f, &control) == GIF_OK) {
            frame.Delay = control.DelayTime;
            frame.Disposal = control.DisposalMode;
        }
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int r = 0; r < frame.Height; ++r)
            for (int c = 0; c < frame.Width; ++c) {
                const GifColorType colour = map->Colors[image.RasterBits[r * frame.Width + c]];
                // In a picture 40 wide, the first pixel of a rectangle at left 5, top 3 lands at 3
                // * (3 * 40 + 5) = 375.
                const std::size_t at = 3 *
                    (static_cast<std::size_t>(frame.Top + r) * static_cast<std::size_t>(decoded.Width) +
                     static_cast<std::size_t>(frame.Left + c));
                canvas[at] = static_cast<char>(colour.Red);
                canvas[at + 1] = static_cast<char>(colour.Green);
                canvas[at + 2] = static_cast<char>(colour.Blue);
            }
        frame.Rgb = canvas;
        decoded.Frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    return decoded;
}
