// Shared helpers of the test programs: fresh forms for each test, and reading the view's bitmap.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <memory>
#include <ostream>

#include "panel/ControlPanel.h"
#include "panel/Program.h"
#include "panel/View3D.h"
#include "platform/Application.h"

// A fresh view form, set up as at start-up: a 750 x 500 white picture.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The three bytes (blue, green, red) of the view's pixel at column c, row r.
std::vector<std::uint8_t> PixelBytes(std::int32_t c, std::int32_t r);
// Every pixel of the view's picture that is not white, row by row.
std::vector<TPoint> NonWhitePixels();

// Makes any error that reaches the error display a test failure.
void FailOnShownError();

// The whole program as at start-up: the control panel, whose creation sets up the view window.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<TProgram> Program;
};

// Sets every panel field given as (field, text).
void SetFields(const std::vector<std::pair<TEdit*, std::string>>& fields);

// The view's 750 x 500 picture as RGB rows, top row first.
std::string PictureRgb();
// A golden picture (see GoldenPanels.h) as RGB rows, read from its PNG file.
std::string GoldenRgb(const std::string& file);
// Types the texts of orthoplot-render's options into the panel, as orthoplot-render does.
void TypeOptions(const std::vector<std::pair<std::string, std::string>>& options);

// How GoogleTest shows a pixel in a failed check: "(column, row)".
void PrintTo(const TPoint& Pixel, std::ostream* os);

// A 64-bit FNV-1a checksum of the 750 x 500 picture's pixel bytes (row padding excluded).
std::uint64_t PictureChecksum();
