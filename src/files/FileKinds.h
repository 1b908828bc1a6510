// Every kind of file the program writes, in one table: its name and ending, what it holds, and its
// encoder. orthoplot-render's checks, the desktops' "Save Picture As…" and the page's downloads all
// read it; a new kind is a row here, its encoder and its tests.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/DrawingRecord.h"
#include "drawing/PanelTexts.h"
#include "raster/Bitmap.h"

// What a kind of file holds.
enum class TFileContent {
    Picture, // the pixels of one picture (a GIF also holds the frames of an animation)
    Vector,  // the drawing's lines as vector graphics
    Trace,   // the drawing's every segment and pixel as text
    Text,    // plain text for a reader
};

struct TFileKind {
    const char* Name;        // as --format names it: the ending without its dot, in lower case
    const char* Ending;      // with the dot
    const char* Description; // as a save dialog lists it
    const char* MediaType;   // as a browser downloads it
    TFileContent Holds;
    bool Animation = false;  // also holds several pictures shown in turn
    bool SaveDialog = false; // offered by the desktops' "Save Picture As…"

    // The encoder of what it holds; the others are nullptr. A picture kind's encoder is missing
    // where the build has no encoder for it (PNG on the page, whose browser makes its own).
    std::vector<std::uint8_t> (*EncodePicture)(const TBitmap& Picture) = nullptr;
    std::string (*EncodeVector)(const TDrawingRecord& Record) = nullptr;
    std::string (*EncodeTrace)(const TPanelTexts& Texts, const TDrawingRecord& Record) = nullptr;
};

// Every kind, pictures first (PNG the first of them), then the vector graphics, then the trace.
std::span<const TFileKind> FileKinds();

// The kind of that name (in any case), or nullptr.
const TFileKind* KindNamed(std::string_view Name);
// The kind that a file name's ending asks for (in any case; the ending after the last dot of the
// name's last part), or nullptr.
const TFileKind* KindOfFileName(std::string_view FileName);

// The kinds of picture or vector graphics, as a sentence lists their endings or names:
// ".png, .bmp, .ppm, .gif or .svg", "png, bmp, ppm, gif or svg".
std::string PictureKindEndings();
std::string PictureKindNames();

const TFileKind& PngKind();
const TFileKind& GifKind();
const TFileKind& SvgKind();
const TFileKind& TraceKind();
// Plain text (UTF-8, lines ended by LF), as the inspector's table of a line's steps is offered.
// It stands apart from FileKinds(): orthoplot-render writes no text, and its checks take every
// kind of the table that is not a trace for a picture.
const TFileKind& TextKind();
