// What a user sees of the windows on the desktop that a Windows program shares with others: the
// end-to-end test runs it under Wine beside orthoplot.exe (same prefix, same display), since the
// texts in native controls are read only through the window system.
//   window_probe
// prints one line per top-level window and per child window, fields separated by tabs, texts in
// UTF-8 with tab, line feed and backslash written as \t, \n and \\:
//   top    HWND PROCESS CLASS CAPTION LEFT,TOP,WIDTH,HEIGHT CLIENTLEFT,CLIENTTOP,CLIENTWIDTH,CLIENTHEIGHT
//          VISIBLE ENABLED FOCUS ACTIVE OWNER
//   child  HWND TOPHWND CLASS TEXT LEFT,TOP,WIDTH,HEIGHT VISIBLE ENABLED STYLE ICON SELECTION
// a top-level window's place and size outer, its client area's on the screen; a child's place in
// its top-level window's client area. FOCUS and ACTIVE are the windows with the keyboard focus and
// the active window of the top-level window's thread (0 for none), OWNER its owner; ICON says
// which icon an icon control shows: "stop" for the system's stop sign, "other", or "-" where the
// child is no icon control; SELECTION an edit's
// selected characters, FIRST,END ("-" for other controls).
//   window_probe clipboard
// prints the clipboard's device-independent bitmap (24 or 32 bits per pixel, uncompressed) as a
// binary PPM; exit status 3 when the clipboard holds none.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string Field(const std::wstring& text)
{
    std::string out;
    for (char c : Utf8(text)) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// Another process's control gives its text to WM_GETTEXT, not to GetWindowText.
std::wstring TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return L"";
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &copied);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::string Hex(const void* handle)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(handle)));
    return text;
}

// Which icon an icon control shows, by its pixels on the screen against the system's stop icon
// drawn here on the same background (another process's icon cannot be read through its handle).
std::string IconOf(HWND window)
{
    if ((GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
        return "-";
    const HICON stop = LoadIconW(nullptr, MAKEINTRESOURCEW(32513));
    const int width = GetSystemMetrics(SM_CXICON), height = GetSystemMetrics(SM_CYICON);
    RECT r;
    GetWindowRect(window, &r);
    HDC screen = GetDC(nullptr);
    const COLORREF background = GetPixel(screen, r.right - 1, r.bottom - 1);
    HDC shown = CreateCompatibleDC(screen), drawn = CreateCompatibleDC(screen);
    HBITMAP shownBits = CreateCompatibleBitmap(screen, width, height);
    HBITMAP drawnBits = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ oldShown = SelectObject(shown, shownBits), oldDrawn = SelectObject(drawn, drawnBits);
    BitBlt(shown, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    const RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(drawn, &all, brush);
    DeleteObject(brush);
    DrawIconEx(drawn, 0, 0, stop, width, height, 0, nullptr, DI_NORMAL);
    bool same = true;
    for (int y = 0; y < height && same; ++y)
        for (int x = 0; x < width && same; ++x)
            same = GetPixel(shown, x, y) == GetPixel(drawn, x, y);
    SelectObject(shown, oldShown);
    SelectObject(drawn, oldDrawn);
    DeleteObject(shownBits);
    DeleteObject(drawnBits);
    DeleteDC(shown);
    DeleteDC(drawn);
    ReleaseDC(nullptr, screen);
    return same ? "stop" : "other";
}

std::string SelectionOf(HWND window)
{
    if (lstrcmpiW(ClassOf(window).c_str(), L"Edit") != 0)
        return "-";
    DWORD_PTR packed = 0;
    SendMessageTimeoutW(window, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &packed);
    return std::to_string(LOWORD(packed)) + "," + std::to_string(HIWORD(packed));
}

struct Top {
    HWND window;
    POINT clientOrigin;
};

BOOL CALLBACK PrintChild(HWND child, LPARAM parameter)
{
    const Top& top = *reinterpret_cast<const Top*>(parameter);
    RECT r;
    GetWindowRect(child, &r);
    std::printf("child\t%s\t%s\t%s\t%s\t%ld,%ld,%ld,%ld\t%d\t%d\t%llx\t%s\t%s\n", Hex(child).c_str(),
                Hex(top.window).c_str(), Field(ClassOf(child)).c_str(), Field(TextOf(child)).c_str(),
                r.left - top.clientOrigin.x, r.top - top.clientOrigin.y, r.right - r.left, r.bottom - r.top,
                IsWindowVisible(child) ? 1 : 0, IsWindowEnabled(child) ? 1 : 0,
                static_cast<unsigned long long>(GetWindowLongPtrW(child, GWL_STYLE)), IconOf(child).c_str(),
                SelectionOf(child).c_str());
    return TRUE;
}

BOOL CALLBACK PrintTop(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId())
        return TRUE;
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(thread, &info);
    std::printf("top\t%s\t%lu\t%s\t%s\t%ld,%ld,%ld,%ld\t%ld,%ld,%ld,%ld\t%d\t%d\t%s\t%s\t%s\n", Hex(window).c_str(),
                process, Field(ClassOf(window)).c_str(), Field(TextOf(window)).c_str(), outer.left, outer.top,
                outer.right - outer.left, outer.bottom - outer.top, origin.x, origin.y, client.right, client.bottom,
                IsWindowVisible(window) ? 1 : 0, IsWindowEnabled(window) ? 1 : 0, Hex(info.hwndFocus).c_str(),
                Hex(info.hwndActive).c_str(), Hex(GetWindow(window, GW_OWNER)).c_str());
    Top top{window, origin};
    EnumChildWindows(window, PrintChild, reinterpret_cast<LPARAM>(&top));
    return TRUE;
}

// The clipboard's bitmap as a PPM: its rows top row first, each pixel red, green, blue.
int PrintClipboard()
{
    if (!OpenClipboard(nullptr))
        return 3;
    HANDLE data = GetClipboardData(CF_DIB);
    const auto* bytes = data ? static_cast<const std::uint8_t*>(GlobalLock(data)) : nullptr;
    int status = 3;
    if (bytes) {
        BITMAPINFOHEADER header;
        std::memcpy(&header, bytes, sizeof header);
        const int bits = header.biBitCount;
        if (header.biCompression == BI_RGB && (bits == 24 || bits == 32) && header.biWidth > 0 &&
            header.biHeight != 0) {
            const long width = header.biWidth, height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
            const std::size_t stride = (static_cast<std::size_t>(width) * (bits / 8) + 3) & ~std::size_t(3);
            const std::uint8_t* rows = bytes + header.biSize;
            std::printf("P6\n%ld %ld\n255\n", width, height);
            for (long y = 0; y < height; ++y) {
                const long stored = header.biHeight > 0 ? height - 1 - y : y;
                const std::uint8_t* row = rows + static_cast<std::size_t>(stored) * stride;
                for (long x = 0; x < width; ++x) {
                    const std::uint8_t* pixel = row + x * (bits / 8);
                    std::fputc(pixel[2], stdout);
                    std::fputc(pixel[1], stdout);
                    std::fputc(pixel[0], stdout);
                }
            }
            status = 0;
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc == 2 && std::strcmp(argv[1], "clipboard") == 0) {
        const int status = PrintClipboard();
        std::fflush(stdout);
        return status;
    }
    EnumWindows(PrintTop, 0);
    std::fflush(stdout);
    return 0;
}
