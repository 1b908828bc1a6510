// An RGB picture as the test sees it: a screenshot of a window or the bitmap orthoplot-render
// writes. Binary PPM (P6, maxval 255) in and out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb White = {255, 255, 255};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels; // row by row, top row first

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    Rgb& at(int column, int row) { return pixels[static_cast<std::size_t>(row) * width + column]; }
    const Rgb& at(int column, int row) const { return pixels[static_cast<std::size_t>(row) * width + column]; }
    bool operator==(const Picture&) const = default;
};

// Reads a binary PPM; throws Failure saying what is wrong with the file.
Picture ReadPpm(const std::string& path);
// Reads a PNG file; throws Failure saying what is wrong with the file.
Picture ReadPng(const std::string& path);
// Writes a binary PPM; false if the file cannot be written.
bool WritePpm(const std::string& path, const Picture& picture);

std::string Describe(Rgb colour);
