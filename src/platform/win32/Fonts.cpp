// Fonts on Windows: each stored face replaced by the nearest scalable face that Windows has, at
// the stored character height in pixels; static texts fitted into their stored widths and drawn
// by the platform.
#include <map>
#include <string>

#include "platform/Forms.h"
#include "platform/win32/Win32Platform.h"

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
    static std::map<std::wstring, bool> known;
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
// face, so that its sign (0xA9) stays the copyright sign.
std::wstring NearestFace(const char* stored)
{
    const std::string name = stored ? stored : "";
    std::vector<std::wstring> faces;
    if (name == "MS Sans Serif")
        faces = {L"Microsoft Sans Serif", L"MS Sans Serif", L"Tahoma", L"Arial"};
    else if (name == "Small Fonts" || name == "Symbol")
        faces = {L"Tahoma", L"Microsoft Sans Serif", L"MS Sans Serif", L"Arial"};
    else
        faces = {WideOfLatin1(name), L"Tahoma", L"Microsoft Sans Serif", L"Arial"};
    for (const std::wstring& face : faces)
        if (HasScalableFace(face.c_str()))
            return face;
    return faces.front();
}

// The width of the text in the font with the letter spacing, in pixels.
int TextWidth(HDC dc, HFONT font, int extra, const std::wstring& text)
{
    const HGDIOBJ previous = SelectObject(dc, font);
    SetTextCharacterExtra(dc, extra);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SetTextCharacterExtra(dc, 0);
    SelectObject(dc, previous);
    return size.cx;
}

} // namespace

HFONT MakeFont(const TFontDescription& description, int pixelHeight)
{
    return CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                       NearestFace(description.Name).c_str());
}

// The face that stands in for a stored one may be wider. Where a static text does not fit its
// stored width, its letters move a pixel closer together; where even that is not enough, the face
// gets a pixel smaller at a time.
void FitText(TControl& control)
{
    TControlPeer& peer = *control.Peer();
    if (!peer.Font)
        return;
    if (peer.FittedFont && peer.FittedFont != peer.Font)
        DeleteObject(peer.FittedFont);
    peer.FittedFont = peer.Font;
    peer.FittedExtra = 0;
    const std::wstring text = WideOfLatin1(control.Text());
    HDC dc = GetDC(peer.Window);
    const auto fits = [&](HFONT font, int extra) { return TextWidth(dc, font, extra, text) <= control.Width(); };
    if (!fits(peer.Font, 0)) {
        if (fits(peer.Font, -1)) {
            peer.FittedExtra = -1;
        } else {
            for (int height = peer.StoredFont.PixelHeight - 1; height >= 6; --height) {
                if (peer.FittedFont != peer.Font)
                    DeleteObject(peer.FittedFont);
                peer.FittedFont = MakeFont(peer.StoredFont, height);
                if (fits(peer.FittedFont, 0))
                    break;
            }
        }
    }
    ReleaseDC(peer.Window, dc);
    InvalidateRect(peer.Window, nullptr, TRUE);
}

// On the form's background, in the window text colour, from the top-left corner, on one line.
void DrawStaticText(const DRAWITEMSTRUCT& item)
{
    const TControl* control = ControlOfWindow(item.hwndItem);
    const TControlPeer& peer = *control->Peer();
    const TControl* form = ControlOfWindow(GetAncestor(item.hwndItem, GA_ROOT));
    const HBRUSH background = form && form->Peer()->Background ? form->Peer()->Background
                                                               : GetSysColorBrush(COLOR_BTNFACE);
    FillRect(item.hDC, &item.rcItem, background);
    const std::wstring text = WideOfLatin1(control->Text());
    const HGDIOBJ previous = SelectObject(item.hDC, peer.FittedFont ? peer.FittedFont : peer.Font);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
    SetTextCharacterExtra(item.hDC, peer.FittedExtra);
    RECT area = item.rcItem;
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SetTextCharacterExtra(item.hDC, 0);
    SelectObject(item.hDC, previous);
}
