/*
 * Builds the whole SVG text in one string, in memory, and hands it back without writing any file.
 * The title passes through the escaping first, since it is the only free text in the output. The
 * recorded lines are then walked in order, each through its own range of the shared segment array,
 * and neighbouring segments that meet are chained into one polyline.
 */
#include "files/VectorPicture.h"

#include <string_view>

namespace {

// Text as XML character data.
std::string Escaped(std::string_view text)
{
    // Quotes pass unchanged, which suits element content but not an attribute's value.
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            // Control characters have no place in XML 1.0; the program's texts are Latin-1, and
            // every byte beyond ASCII becomes its character.
            if (static_cast<unsigned char>(c) >= 0x80) {
                const auto u = static_cast<unsigned char>(c);
                // Two-byte UTF-8: the top two bits go into the first byte, the low six into the
                // second. 0xE9 gives 0xC3 0xA9.
                out += static_cast<char>(0xC0 | (u >> 6));
                out += static_cast<char>(0x80 | (u & 0x3F));
            } else if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') {
                out += c;
            } else {
                out += ' ';
            }
        }
    }
    return out;
}

// A pixel's centre: "245.5,66.5".
void AppendCentre(std::string& out, TPoint pixel)
{
    out += std::to_string(pixel.X);
    out += ".5,";
    out += std::to_string(pixel.Y);
    out += ".5";
}

} // namespace

std::string DrawingSvg(const TDrawingRecord& Record, const std::string& Title)
{
    const std::string width = std::to_string(Record.Width()), height = std::to_string(Record.Height());
    std::string out;
    out.reserve(256 * 1024);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width + "\" height=\"" + height +
        "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
    out += "<title>" + Escaped(Title) + "</title>\n";
    out += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
    // Square caps: a line covers its end pixels as the picture's does, and a one-pixel segment
    // shows as its pixel.
    out += "<g fill=\"none\" stroke=\"#ff0000\" stroke-width=\"1\" stroke-linecap=\"square\" "
           "stroke-linejoin=\"miter\">\n";
    const auto& segments = Record.Segments();
    for (const TRecordedLine& line : Record.Lines()) {
        // While open is true, the points attribute still lacks its closing quote, so every way out
        // of the chain must write it. last means something only while open is true.
        bool open = false;
        TPoint last;
        for (int s = line.FirstSegment; s < line.FirstSegment + line.Segments; ++s) {
            const TLineEvent& pixels = segments[static_cast<std::size_t>(s)].Line;
            if (pixels.Class == TLineClass::None) {
                if (open)
                    out += "\"/>\n";
                open = false;
                continue;
            }
            // Segments (0,0)-(5,0) and (5,0)-(9,3) share a point and give "0.5,0.5 5.5,0.5
            // 9.5,3.5". Had the second begun at (6,0), a new polyline would start there.
            if (open && !(pixels.From == last)) {
                out += "\"/>\n";
                open = false;
            }
            if (!open) {
                out += "<polyline points=\"";
                AppendCentre(out, pixels.From);
                open = true;
            }
            out += ' ';
            AppendCentre(out, pixels.To);
            last = pixels.To;
        }
        if (open)
            out += "\"/>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}
