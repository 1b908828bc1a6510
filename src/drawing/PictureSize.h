// The size of the program's one picture, in pixels: the view's client area and its bitmap, every
// file that orthoplot-render writes, every frame.
#pragma once

#include <cstdint>

inline constexpr std::int32_t PictureWidth = 750;
inline constexpr std::int32_t PictureHeight = 500;
