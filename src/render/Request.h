// What orthoplot-render is asked to do, read from a command line or from a line of a list of
// views: the panel's texts, the ranges of angles that give frames, the output and its kind (a
// picture, an animated GIF, SVG, or one file per frame through a counter), the steps and the
// trace. A request holds its ranges as their texts, never their frames' texts, so that reading
// any number of requests costs no more than their lines.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/PanelTexts.h"
#include "files/FileKinds.h"
#include "lessons/AngleRange.h"
#include "render/Render.h"

// An OUTPUT with a printf-style counter ("frame-%03d.png"): the text before and after it ("%%"
// in them read as the percent sign it stands for), and its width, padded with zeros or spaces.
struct TCounterPattern {
    std::string Before, After;
    int Width = 0;
    bool Zeros = false;

    // The name of frame i.
    std::string NameOf(std::size_t Frame) const;
    // How frame i's number is written in its name: padded to the width.
    std::string NumberOf(std::size_t Frame) const;
    // The frame, among the first Frames, whose number is written so; nothing for none.
    std::optional<std::size_t> FrameOfNumber(std::string_view Number, std::size_t Frames) const;
};

struct TRenderRequest {
    // The panel's texts given, each field's last one; a field given a range has none.
    std::array<std::optional<std::string>, PanelFieldCount> Texts;
    // The ranges of the horizontal and the vertical angle, when given.
    std::optional<TAngleRange> AlfaRange, BetaRange;
    // The picture's OUTPUT: empty without one (the trace alone), "-" for standard output.
    std::string Output;
    // The kind of file OUTPUT is: a picture or vector graphics.
    const TFileKind* Kind = &PngKind();
    std::optional<TCounterPattern> Counter;
    std::optional<std::int64_t> Steps;
    std::optional<std::string> Trace;
    int Delay = 10; // a GIF frame's, in hundredths of a second
    // The list of views to read (a file, or "-" for standard input); nothing else is then asked.
    std::optional<std::string> Views;
    // A line of one's own instead of the mesh: the pixel line from (C1, R1) to (C2, R2), as --line
    // gives it, drawn alone on a white picture.
    std::optional<std::array<std::int32_t, 4>> Line;

    // The number of frames: a range's, or 1.
    std::size_t Frames() const;
    // Whether the pictures are frames: a range's, or the files of a counter. A GIF of one picture
    // is a still picture, as a PNG is.
    bool InFrames() const { return Frames() > 1 || Counter; }
    bool ToStandardOutput() const { return Output == "-"; }
    bool ToGif() const { return Kind == &GifKind(); }
    bool ToVector() const { return Kind->Holds == TFileContent::Vector; }
};

// Parses the arguments (without the program's name): the request; or, for --help and --version,
// the text for standard output (status 0); or a usage error's message (status 2), one line that
// names the text and what is wrong with it. InView refuses what a list of views cannot hold
// (--views, --help, --version).
struct TParseResult {
    std::optional<TRenderRequest> Request;
    int Status = 0;
    std::string Print, Error;
};
TParseResult ParseRequest(const std::vector<std::string>& Arguments, TPanelTextOf PanelText, bool InView);

// The synopsis and the rest of --help.
extern const char* const Synopsis;
extern const char* const Help;
