// Fonts on Windows: each stored face replaced by the nearest scalable face that Windows has, at
// the stored character height in pixels; static texts fitted into their stored widths and drawn
// by the platform.
#include <cmath>
#include <map>
#include <string>

#include "platform/Forms.h"
#include "platforms/win32/Win32Platform.h"

namespace {

int CALLBACK NoteScalable(const LOGFONTW*, const TEXTMETRICW*, DWORD type, LPARAM found)
{
    if (type & TRUETYPE_FONTTYPE)
        *reinterpret_cast<bool*>(found) = true;
    return 1;
}

// Whether Windows has the face as a scalable (TrueType or OpenType) font, in any character set.
bool HasScalableFace(const wchar_t* face)
{
    std::map<std::wstring, bool>& known = Win32Platform().ScalableFaces;
    if (const auto it = known.find(face); it != known.end())
        return it->second;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &wanted, NoteScalable, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    known.emplace(face, found);
    return found;
}

// The stored faces are bitmap faces of older Windows, drawn only at a few sizes, or a face of
// symbols: "MS Sans Serif" becomes its scalable successor, and the notice line's faces a plain sans
// face, so that its sign (0xA9) stays the copyright sign; the same faces as the page asks for.
std::wstring NearestFace(const char* stored)
{
    const std::string name = stored ? stored : "";
    std::vector<std::wstring> faces;
    if (name == "MS Sans Serif")
        faces = {L"Microsoft Sans Serif", L"Tahoma", L"Arial"};
    else if (name == "Small Fonts" || name == "Symbol")
        faces = {L"Tahoma", L"Arial"};
    else
        faces = {WideOfLatin1(name), L"Tahoma", L"Arial"};
    for (const std::wstring& face : faces)
        if (HasScalableFace(face.c_str()))
            return face;
    return faces.front();
}

// The left edge of each character of the text in the font, and of the end, with the letters moved
// by `spacing` pixels each (as letter spacing does: after every character), rounded to pixels.
std::vector<int> CharacterEdges(HDC dc, HFONT font, double spacing, const std::wstring& text)
{
    std::vector<int> ends(text.size());
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), 0, nullptr, ends.data(), &size);
    SelectObject(dc, previous);
    std::vector<int> edges(text.size() + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i)
        edges[i + 1] = static_cast<int>(std::lround(ends[i] + spacing * static_cast<double>(i + 1)));
    return edges;
}

} // namespace

HFONT MakeFont(const TFontDescription& description, int pixelHeight)
{
    return CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                       NearestFace(description.Name).c_str());
}

// The face that stands in for a stored one may be wider. Where a static text does not fit its
// stored width, its letters move closer together, by up to a pixel and a half; where even that is
// not enough, the face gets a pixel smaller at a time (as on the desktop over Qt).
void FitText(TControl& control)
{
    TControlPeer& peer = *control.Peer();
    if (!peer.Font)
        return;
    if (peer.FittedFont && peer.FittedFont != peer.Font)
        DeleteObject(peer.FittedFont);
    peer.FittedFont = peer.Font;
    peer.FittedSpacing = 0;
    const std::wstring text = WideOfLatin1(control.Text());
    HDC dc = GetDC(peer.Window);
    const auto fits = [&] {
        return CharacterEdges(dc, peer.FittedFont, peer.FittedSpacing, text).back() <= control.Width();
    };
    while (!fits() && peer.FittedSpacing > -1.5)
        peer.FittedSpacing -= 0.1;
    for (int height = peer.StoredFont.PixelHeight - 1; !fits() && height >= 6; --height) {
        if (peer.FittedFont != peer.Font)
            DeleteObject(peer.FittedFont);
        peer.FittedFont = MakeFont(peer.StoredFont, height);
        peer.FittedSpacing = 0;
    }
    ReleaseDC(peer.Window, dc);
    InvalidateRect(peer.Window, nullptr, TRUE);
}

// On the form's background, in the window text colour, from the top-left corner, on one line,
// each character where the fitting put it.
void DrawStaticText(const DRAWITEMSTRUCT& item)
{
    const TControl* control = ControlOfWindow(item.hwndItem);
    const TControlPeer& peer = *control->Peer();
    const TControl* form = ControlOfWindow(GetAncestor(item.hwndItem, GA_ROOT));
    const HBRUSH background = form && form->Peer()->Background ? form->Peer()->Background
                                                               : GetSysColorBrush(COLOR_BTNFACE);
    FillRect(item.hDC, &item.rcItem, background);
    const std::wstring text = WideOfLatin1(control->Text());
    const HFONT font = peer.FittedFont ? peer.FittedFont : peer.Font;
    const std::vector<int> edges = CharacterEdges(item.hDC, font, peer.FittedSpacing, text);
    std::vector<INT> advances(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        advances[i] = edges[i + 1] - edges[i];
    const HGDIOBJ previous = SelectObject(item.hDC, font);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
    SetTextAlign(item.hDC, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ExtTextOutW(item.hDC, item.rcItem.left, item.rcItem.top, ETO_CLIPPED, &item.rcItem, text.c_str(),
                static_cast<UINT>(text.size()), advances.data());
    SelectObject(item.hDC, previous);
}
