// The animation as giflib's own encoder writes it, frame by frame through its sequential calls:
// the bytes that the program's GIF files are held to.
#pragma once

#include <cstdint>
#include <vector>

// Frames of Width by Height colour indices (0 white, 1 red, row by row), each after the first
// only the rectangle that changed, Delay hundredths of a second each, looping.
std::vector<std::uint8_t> GiflibAnimation(const std::vector<std::vector<std::uint8_t>>& Frames, int Width, int Height,
                                          int Delay);
