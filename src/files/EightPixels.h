// Eight pixels of one colour as three words, to compare a picture's rows with: most of the
// program's pictures is one colour, passed over eight pixels at a time, and the pixels of the
// other stretches are told apart without a branch on each pixel.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

class TEightPixels {
public:
    // Eight pixels of the colour whose blue, green and red are the key's bytes from the lowest.
    explicit TEightPixels(std::uint32_t Key)
    {
        std::uint8_t bytes[24];
        for (int i = 0; i < 24; ++i)
            bytes[i] = static_cast<std::uint8_t>(Key >> (8 * (i % 3)));
        std::memcpy(FWords, bytes, sizeof FWords);
    }

    // Whether the eight pixels (24 bytes) at Pixels are all of the colour.
    bool Matches(const std::uint8_t* Pixels) const
    {
        return ((Word(Pixels, 0) ^ FWords[0]) | (Word(Pixels, 1) ^ FWords[1]) | (Word(Pixels, 2) ^ FWords[2])) == 0;
    }

    // The pixels among the eight at Pixels that are of another colour: bit i for pixel i. A byte's
    // bits are gathered into its top bit, the top bits of a word into one byte by a
    // multiplication, and each four pixels' twelve bytes into four bits by a table.
    unsigned Differing(const std::uint8_t* Pixels) const
    {
        const std::uint32_t bytes = // bit j: byte j differs
            DifferingBytes(Word(Pixels, 0) ^ FWords[0]) | DifferingBytes(Word(Pixels, 1) ^ FWords[1]) << 8 |
            DifferingBytes(Word(Pixels, 2) ^ FWords[2]) << 16;
        return FourPixels[bytes & 0xFFF] | FourPixels[bytes >> 12] << 4;
    }

private:
    // For each set of four pixels' twelve bytes that differ (bit j: byte j), the pixels among
    // them that differ (bit i: pixel i).
    static constexpr std::array<std::uint8_t, 4096> FourPixels = [] {
        std::array<std::uint8_t, 4096> pixels{};
        for (unsigned bytes = 0; bytes < 4096; ++bytes)
            for (unsigned i = 0; i < 4; ++i)
                if (bytes >> (3 * i) & 7)
                    pixels[bytes] |= static_cast<std::uint8_t>(1 << i);
        return pixels;
    }();

    // Word k of eight pixels, each loaded on its own (a copy of all three through memory would
    // wait for the store to pass on).
    static std::uint64_t Word(const std::uint8_t* Pixels, int k)
    {
        std::uint64_t word;
        std::memcpy(&word, Pixels + 8 * k, sizeof word);
        return word;
    }
    // Bit j set where byte j of the word is not zero.
    static std::uint32_t DifferingBytes(std::uint64_t x)
    {
        const std::uint64_t high = (((x & 0x7F7F7F7F7F7F7F7F) + 0x7F7F7F7F7F7F7F7F) | x) & 0x8080808080808080;
        return static_cast<std::uint32_t>(((high >> 7) * 0x0102040810204080) >> 56);
    }

    std::uint64_t FWords[3];
};
