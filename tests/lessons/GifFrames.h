// An animated GIF decoded frame by frame with giflib's decoder: each frame composed onto the one
// before it (frames that leave the picture in place), as RGB rows, with its rectangle and delay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TGifFrame {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Delay = -1; // hundredths of a second
    int Disposal = -1;
    std::string Rgb; // the whole picture after this frame
};

struct TDecodedGif {
    int Width = 0, Height = 0;
    bool Loops = false;                // an application extension that loops for ever
    std::vector<std::uint8_t> Palette; // RGB triples of the global colour table
    std::vector<TGifFrame> Frames;
};

// Throws std::runtime_error for a file that giflib cannot read.
TDecodedGif DecodeGif(const std::vector<std::uint8_t>& Bytes);
