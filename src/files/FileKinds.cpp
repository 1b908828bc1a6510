/*
 * Looks file kinds up in one constant table, whose rows carry the encoder functions as plain
 * pointers. Searches by name, by file name and by the fixed accessors all end in the same linear
 * scan, which ignores case, and hand out pointers or references into the table, so these stay
 * valid while the program runs. The lists of endings and names are built from the same rows, so
 * they follow the table's order.
 */
#include "files/FileKinds.h"

#include "files/Gif.h"
#include "files/PictureEncoding.h"
#include "files/Trace.h"
#include "files/VectorPicture.h"

namespace {

// Supplies the title, so that the function has the one-parameter signature that EncodeVector
// points to.
std::string MeshSvg(const TDrawingRecord& Record) { return DrawingSvg(Record, SvgTitle); }

#ifdef ORTHOPLOT_PNG_ENCODER
constexpr auto PngEncoder = &EncodePng;
#else
// A null pointer of the encoder's type lets the table's PNG row compile unchanged in either build.
constexpr std::vector<std::uint8_t> (*PngEncoder)(const TBitmap&) = nullptr;
#endif

using C = TFileContent;

// clang-format off
const TFileKind Kinds[] = {
    {.Name = "png", .Ending = ".png", .Description = "PNG picture", .MediaType = "image/png", .Holds = C::Picture,
     .SaveDialog = true, .EncodePicture = PngEncoder},
    {.Name = "bmp", .Ending = ".bmp", .Description = "BMP picture", .MediaType = "image/bmp", .Holds = C::Picture,
     .SaveDialog = true, .EncodePicture = EncodeBmp},
    {.Name = "ppm", .Ending = ".ppm", .Description = "PPM picture", .MediaType = "image/x-portable-pixmap",
     .Holds = C::Picture, .EncodePicture = EncodePpm},
    {.Name = "gif", .Ending = ".gif", .Description = "GIF animation", .MediaType = "image/gif", .Holds = C::Picture,
     .Animation = true, .EncodePicture = EncodeGif},
    {.Name = "svg", .Ending = ".svg", .Description = "SVG drawing", .MediaType = "image/svg+xml", .Holds = C::Vector,
     .SaveDialog = true, .EncodeVector = MeshSvg},
    {.Name = "jsonl", .Ending = ".jsonl", .Description = "JSON Lines trace", .MediaType = "application/jsonl",
     .Holds = C::Trace, .EncodeTrace = DrawingTrace},
};
// clang-format on

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds only A to Z, whatever the locale; bytes outside ASCII must be equal.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// The name must be in the table: the lookup's result is dereferenced unchecked.
const TFileKind& Named(std::string_view name) { return *KindNamed(name); }

// The kinds that hold a picture or vector graphics, each as `part` writes it, joined as a
// sentence lists them.
template <class TPart>
std::string PictureKindList(TPart part)
{
    // Collected first, because the word before the last part depends on how many there are.
    std::vector<std::string> parts;
    for (const TFileKind& kind : Kinds)
        if (kind.Holds != TFileContent::Trace)
            parts.push_back(part(kind));
    std::string list;
    // With five parts, i = 1 to 3 put ", " before theirs and i = 4 puts " or ".
    for (std::size_t i = 0; i < parts.size(); ++i)
        list += (i == 0 ? "" : i + 1 == parts.size() ? " or " : ", ") + parts[i];
    return list;
}

} // namespace

std::span<const TFileKind> FileKinds() { return Kinds; }

const TFileKind* KindNamed(std::string_view Name)
{
    for (const TFileKind& kind : Kinds)
        if (SameName(Name, kind.Name))
            return &kind;
    return nullptr;
}

const TFileKind* KindOfFileName(std::string_view FileName)
{
    // Stopping at separators too keeps a folder's dot out: "a.png/b" finds the slash and has no
    // kind, while "a.b.PNG" gives "PNG". A name ending in a dot leaves an empty ending, which
    // matches no row.
    const auto dot = FileName.find_last_of("./\\");
    if (dot == std::string_view::npos || FileName[dot] != '.')
        return nullptr;
    return KindNamed(FileName.substr(dot + 1));
}

std::string PictureKindEndings()
{
    return PictureKindList([](const TFileKind& kind) { return std::string(kind.Ending); });
}

std::string PictureKindNames()
{
    return PictureKindList([](const TFileKind& kind) { return std::string(kind.Name); });
}

const TFileKind& PngKind() { return Named("png"); }
const TFileKind& GifKind() { return Named("gif"); }
const TFileKind& SvgKind() { return Named("svg"); }
const TFileKind& TraceKind() { return Named("jsonl"); }

// KindNamed("txt") gives nullptr, since this one is outside the table.
const TFileKind& TextKind()
{
    static const TFileKind kind = {
        .Name = "txt", .Ending = ".txt", .Description = "Text", .MediaType = "text/plain", .Holds = TFileContent::Text};
    return kind;
}
