// What the inspector tells of a position in the drawing, as lines of text that a student reads: the
// segment card (the grid line, the sample points and their 6-byte roundings, the projection, the
// window mapping with the column and row before rounding, the pixel ends and where they came from,
// the line's class and its rule, the decision variable's start and increments, the simple DDA
// beside it), the pixel card (the pixel, the decision that placed it worked out, the candidates,
// the DDA's pixel) and the card of a question that Predict asks. A record of one line (a line of
// one's own) has the same cards without the drawing's part. Doubles are written with 17
// significant digits, the same characters on every build; formulas in plain characters ("d0",
// "2*dy - dx", ">=").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/DrawingRecord.h"

// The segment card of segment `Segment` (none before the first).
std::vector<std::string> SegmentCard(const TDrawingRecord& Record, int Segment);

// The pixel card of write k (none at step 0).
std::vector<std::string> PixelCard(const TDrawingRecord& Record, std::int64_t k);

// The card of Predict's open question: which pixel write k + 1 (a decided one) writes, its two
// candidates and the rule, not the answer.
std::vector<std::string> QuestionCard(const TDrawingRecord& Record, std::int64_t k);

// What a class does, in one form for all nine: its shape, then what every step does to the major
// coordinate and to the minor one ("steep, upwards. At every step the row moves up and the column
// moves right when e < 0, stays when e >= 0.").
std::string DescriptionOf(TLineClass Class);

// The decision variable's name, "d" or "e" (class 7's, the negated d of class 5); "" for a class
// without one.
const char* VariableOf(TLineClass Class);
// The test that the decision variable passed before a decided pixel: "-1 <= 0", "3 < 0".
std::string TestText(const TPixelEvent& Pixel);
// The end a line is drawn from, as the trace names its ends: "P", or "Q" for a line drawn from
// its right end (a vertical line is drawn from its first end as given).
const char* DrawnFrom(const TLineEvent& Line);

// Why a decided pixel was taken, from the decision variable's sign: "d = 4 > 0: the row moves down".
std::string DecisionReason(const TPixelEvent& Pixel);

// What the minor coordinate does in the two candidates of a decided pixel: "the row stays" for
// Kept, "the row moves down" for Moved.
std::string KeptMeaning(TLineClass Class);
std::string MovedMeaning(TLineClass Class);

// A double as the cards write it: 17 significant digits.
std::string CardNumber(double Value);

// What the window mapping rounded to a pixel: 17 significant digits, or every digit where those
// 17 would read as a half that the value is not (the side of the half decides the rounding).
std::string UnroundedText(Extended Value);

// A whole number as the cards write it, and a number of pixels ("1 pixel", "9 pixels").
std::string Count(std::int64_t n);
std::string Pixels(std::int64_t n);

// "(column, row)".
std::string PixelText(TPoint Pixel);

// The most characters of a card's line.
inline constexpr std::size_t CardWidth = 92;

// A text cut at blanks into lines of at most Width characters, the lines after the first indented
// by four blanks.
std::vector<std::string> Wrapped(const std::string& Text, std::size_t Width = CardWidth);
