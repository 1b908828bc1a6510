#include "files/Trace.h"

#include <charconv>
#include <cstring>
#include <exception>
#include <unordered_map>

#include "numbers/DecimalText.h"
#include "view/SimpleDda.h"

namespace {

// Writes the records into one text. A grid point's values stand in up to four segments' records
// (two of each pass): their exact decimals are worked out once.
class TTraceWriter {
public:
    explicit TTraceWriter(std::size_t Expected) { FOut.reserve(Expected); }

    std::string Take() { return std::move(FOut); }

    TTraceWriter& Text(const char* text)
    {
        FOut += text;
        return *this;
    }
    TTraceWriter& Number(std::int64_t value)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        FOut.append(digits, end);
        return *this;
    }
    // A JSON string of the program's 8-bit text: each character its Latin-1 code point in UTF-8,
    // quotes, backslashes and control characters escaped.
    TTraceWriter& Json(const std::string& text)
    {
        static const char Hex[] = "0123456789abcdef";
        FOut += '"';
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '"' || c == '\\') {
                FOut += '\\';
                FOut += static_cast<char>(c);
            } else if (c < 0x20 || c == 0x7F) {
                FOut += "\\u00";
                FOut += Hex[c >> 4];
                FOut += Hex[c & 15];
            } else if (c >= 0x80) {
                FOut += static_cast<char>(0xC0 | (c >> 6));
                FOut += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                FOut += static_cast<char>(c);
            }
        }
        FOut += '"';
        return *this;
    }
    // A double's exact decimal text, as a JSON string.
    TTraceWriter& Exact(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        auto found = FExact.find(bits);
        if (found == FExact.end())
            found = FExact.emplace(bits, ExactDecimal(value)).first;
        FOut += '"';
        FOut += found->second;
        FOut += '"';
        return *this;
    }
    TTraceWriter& Pixel(TPoint p)
    {
        FOut += '[';
        Number(p.X);
        FOut += ',';
        Number(p.Y);
        FOut += ']';
        return *this;
    }
    TTraceWriter& Point(const TPoint3D& p)
    {
        FOut += '[';
        Exact(p.x).Text(",").Exact(p.y).Text(",").Exact(p.z);
        FOut += ']';
        return *this;
    }
    TTraceWriter& Plane(TPoint2D p)
    {
        FOut += '[';
        Exact(p.u).Text(",").Exact(p.v);
        FOut += ']';
        return *this;
    }
    TTraceWriter& Boolean(bool value) { return Text(value ? "true" : "false"); }

private:
    std::string FOut;
    std::unordered_map<std::uint64_t, std::string> FExact;
};

// The picture-plane point of an end: as the segment projected it, or as projecting it gives (an
// inner point, or one whose pixel the grid memory knew: the projection is the same function of the
// same values).
void PlanePoint(TTraceWriter& out, bool projected, TPoint2D plane, const TPoint3D& point, const TProjection& projection)
{
    if (!projected) {
        try {
            plane = projection.Project(point);
        } catch (const std::exception&) {
            out.Text("null");
            return;
        }
    }
    out.Plane(plane);
}

// The header's first fields, the format and its version.
void Opening(TTraceWriter& out) { out.Text("{\"format\":\"orthoplot-trace\",\"version\":").Number(TraceVersion); }

void Header(TTraceWriter& out, const TPanelTexts& texts, const TDrawingRecord& record)
{
    Opening(out);
    out.Text(",\"panel\":{");
    for (const TPanelField field : PanelFields)
        out.Text(field == PanelFields.front() ? "" : ",").Json(NameOf(field)).Text(":").Json(texts[field]);
    const TWindowMapping& m = record.Mapping();
    const TProjection& p = record.Projection();
    out.Text("},\"width\":").Number(record.Width()).Text(",\"height\":").Number(record.Height());
    out.Text(",\"mapping\":{\"scale_x\":").Exact(m.ScaleX).Text(",\"scale_y\":").Exact(m.ScaleY);
    out.Text(",\"offset_x\":").Exact(m.OffsetX).Text(",\"offset_y\":").Exact(m.OffsetY).Text("}");
    out.Text(",\"projection\":{\"axis_x\":").Plane(p.AxisX).Text(",\"axis_y\":").Plane(p.AxisY);
    out.Text(",\"axis_z\":").Plane(p.AxisZ).Text("}}\n");
}

// The fields that a pixel line has: its ends as the segment gives them ("from", "to"), then its
// class, differences, pixels and decisions ("class" to "d").
void LineEnds(TTraceWriter& out, const TRecordedSegment& s)
{
    out.Text("\"from\":").Pixel(s.Line.From).Text(",\"to\":").Pixel(s.Line.To);
}

void LineSteps(TTraceWriter& out, const TDrawingRecord& record, const TRecordedSegment& s)
{
    out.Text("\"class\":").Number(static_cast<int>(s.Line.Class)).Text(",\"dx\":").Number(s.Line.Dx);
    out.Text(",\"dy\":").Number(s.Line.Dy).Text(",\"pixels\":[");
    for (std::int32_t w = 0; w < s.Writes; ++w)
        out.Text(w ? "," : "").Pixel(record.Write(s.FirstStep + w + 1).Pixel.Pixel);
    out.Text("],\"d\":[");
    for (std::int32_t w = 0; w < s.Writes; ++w) {
        const TPixelEvent& pixel = record.Write(s.FirstStep + w + 1).Pixel;
        out.Text(w ? "," : "");
        if (pixel.Decided)
            out.Text("[").Number(pixel.Before).Text(",").Number(pixel.After).Text("]");
        else
            out.Text("null");
    }
    out.Text("]");
}

void SegmentRecord(TTraceWriter& out, const TDrawingRecord& record, int index)
{
    const TRecordedSegment& s = record.Segments()[static_cast<std::size_t>(index)];
    const TRecordedLine& line = record.Lines()[static_cast<std::size_t>(s.GridLine)];
    const TSegmentEvent& e = s.Ends;
    out.Text("{\"segment\":").Number(index).Text(line.ConstantX ? ",\"sweep\":\"x\"" : ",\"sweep\":\"y\"");
    out.Text(",\"line\":").Number(line.Line).Text(",\"point\":").Number(s.Point);
    out.Text(",\"p\":").Point(e.P).Text(",\"q\":").Point(e.Q);
    out.Text(",\"p_uv\":");
    PlanePoint(out, e.ProjectedP, e.PlaneP, e.P, record.Projection());
    out.Text(",\"q_uv\":");
    PlanePoint(out, e.ProjectedQ, e.PlaneQ, e.Q, record.Projection());
    out.Text(",");
    LineEnds(out, s);
    out.Text(",\"from_memory\":[").Boolean(e.FromMemoryP).Text(",").Boolean(e.FromMemoryQ).Text("],");
    LineSteps(out, record, s);
    out.Text("}\n");
}

// How the drawing ended, with its counts.
void EndRecord(TTraceWriter& out, const TDrawingRecord& record)
{
    out.Text(record.Fault().empty() ? "{\"end\":\"ok\"" : "{\"end\":\"fault\",\"message\":");
    if (!record.Fault().empty())
        out.Json(record.Fault());
    out.Text(",\"segments\":").Number(static_cast<std::int64_t>(record.Segments().size()));
    out.Text(",\"steps\":").Number(record.Steps()).Text("}\n");
}

} // namespace

std::string DrawingTrace(const TPanelTexts& Texts, const TDrawingRecord& Record)
{
    if (Record.OneLine())
        return LineTrace(Record);
    const int segments = static_cast<int>(Record.Segments().size());
    // About 800 bytes a segment and 20 a pixel: room enough that the text is not moved as it grows.
    TTraceWriter out(4096 + 800 * static_cast<std::size_t>(segments) + 24 * static_cast<std::size_t>(Record.Steps()));
    Header(out, Texts, Record);
    for (int i = 0; i < segments; ++i)
        SegmentRecord(out, Record, i);
    EndRecord(out, Record);
    return out.Take();
}

std::string LineTrace(const TDrawingRecord& Record)
{
    const TRecordedSegment& s = Record.Segments().front();
    TTraceWriter out(1024 + 48 * static_cast<std::size_t>(Record.Steps()));
    Opening(out);
    out.Text(",\"width\":").Number(Record.Width()).Text(",\"height\":").Number(Record.Height());
    out.Text(",\"line\":[").Number(s.Line.From.X).Text(",").Number(s.Line.From.Y);
    out.Text(",").Number(s.Line.To.X).Text(",").Number(s.Line.To.Y).Text("]}\n");
    out.Text("{\"segment\":0,");
    LineEnds(out, s);
    out.Text(",");
    LineSteps(out, Record, s);
    out.Text(",\"dda\":[");
    if (Record.LeftOut().empty()) {
        const std::vector<TPoint> dda = DdaPixels(s.Line.From, s.Line.To);
        for (std::size_t i = 0; i < dda.size(); ++i)
            out.Text(i ? "," : "").Pixel(dda[i]);
    }
    out.Text("]");
    if (!Record.LeftOut().empty())
        out.Text(",\"reason\":").Json(Record.LeftOut());
    out.Text("}\n");
    EndRecord(out, Record);
    return out.Take();
}
