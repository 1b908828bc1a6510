// The view's picture saved through the system's Save As dialog and copied to the clipboard, from
// the context menu of a form that shows a picture and on Ctrl+S and Ctrl+C while it is active.
// What is not the system's (the kinds, the name a save gets, the save itself, the messages) is the
// files layer's (files/PictureSave.h), shared with every desktop platform.
#include "platform/win32/Win32Platform.h"

#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "files/PictureSave.h"
#include "files/win32/WideNames.h"
#include "platform/Application.h"

namespace {

enum Command : UINT { SaveCommand = 1, CopyCommand = 2 };

// The image control among the form's windows, or nullptr.
TImage* ImageIn(HWND form)
{
    if (!IsFormWindow(form))
        return nullptr;
    TImage* found = nullptr;
    EnumChildWindows(
        form,
        [](HWND window, LPARAM result) -> BOOL {
            auto* image = dynamic_cast<TImage*>(ControlOfWindow(window));
            if (image)
                *reinterpret_cast<TImage**>(result) = image;
            return image == nullptr;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The dialog's list of kinds: for each, its description and its pattern, each ended by a null
// character, and the list by one more.
std::wstring KindList()
{
    std::wstring list;
    for (const TSaveKind& kind : SaveKinds) {
        list += WideOfLatin1(kind.Description) + L" (*" + WideOfLatin1(kind.Ending) + L")";
        list += L'\0';
        list += L"*" + WideOfLatin1(kind.Ending);
        list += L'\0';
    }
    return list;
}

// The dialog starts where the last save of this session went, with its name and kind (at first
// in the current folder).
struct LastSave {
    std::wstring Folder;
    std::wstring BaseName = L"mesh";
    TPictureFileFormat Format = TPictureFileFormat::Png;
};

LastSave& Last()
{
    static LastSave last;
    return last;
}

// The name of a file within its folder, without its ending.
std::wstring BaseNameOf(const std::wstring& name)
{
    const auto separator = name.find_last_of(L"\\/:");
    std::wstring base = separator == std::wstring::npos ? name : name.substr(separator + 1);
    const auto dot = base.find_last_of(L'.');
    return dot == std::wstring::npos || dot == 0 ? base : base.substr(0, dot);
}

std::wstring FolderOf(const std::wstring& name)
{
    const auto separator = name.find_last_of(L"\\/:");
    return separator == std::wstring::npos ? std::wstring() : name.substr(0, separator + 1);
}

// Asks for the name with the system's dialog, and writes the picture as it stood when the command
// was chosen. The dialog appends the chosen kind's ending to a name typed without one and asks
// before it replaces a file; a name with another ending ("mesh.v2") gets the ending afterwards,
// and the question is asked here then.
void SavePictureAs(const TImage& image, HWND owner)
{
    const TBitmap* bitmap = PictureOf(image);
    if (!bitmap)
        return;
    // The dialog waits in a loop of its own, inside the handler that chose the command; a drawing
    // that was under way waits too, but whatever else might draw meanwhile cannot reach this copy.
    const std::unique_ptr<TBitmap> picture = CopyOfPicture(*bitmap);

    const std::wstring kinds = KindList();
    const std::wstring title = L"Save Picture As";
    std::wstring name = Last().BaseName + WideOfLatin1(SaveKindOf(Last().Format).Ending);
    std::vector<wchar_t> buffer(32768);
    TSaveTarget target;
    std::wstring fileName;
    for (;;) {
        std::fill(buffer.begin(), buffer.end(), L'\0');
        name.copy(buffer.data(), std::min(name.size(), buffer.size() - 1));
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = owner;
        dialog.lpstrFilter = kinds.c_str();
        dialog.nFilterIndex = 1;
        for (std::size_t k = 0; k < SaveKinds.size(); ++k)
            if (SaveKinds[k].Format == Last().Format)
                dialog.nFilterIndex = static_cast<DWORD>(k + 1);
        dialog.lpstrFile = buffer.data();
        dialog.nMaxFile = static_cast<DWORD>(buffer.size());
        dialog.lpstrInitialDir = Last().Folder.empty() ? nullptr : Last().Folder.c_str();
        dialog.lpstrTitle = title.c_str();
        // With a default ending, the dialog gives a name typed without one the chosen kind's.
        dialog.lpstrDefExt = L"png";
        dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
            OFN_ENABLESIZING;
        if (!GetSaveFileNameW(&dialog)) {
            if (const DWORD error = CommDlgExtendedError())
                throw std::runtime_error("Cannot open the Save As dialog (error " + std::to_string(error) + ")");
            return;
        }
        const std::wstring typed = buffer.data();
        const DWORD index = dialog.nFilterIndex >= 1 && dialog.nFilterIndex <= SaveKinds.size() ? dialog.nFilterIndex
                                                                                                : 1;
        target = SaveTarget(NarrowName(typed), SaveKinds[index - 1].Format);
        fileName = WideName(target.FileName);
        Last().Format = target.Format;
        // A name that got its ending only now was not asked about by the dialog.
        if (fileName == typed || GetFileAttributesW(fileName.c_str()) == INVALID_FILE_ATTRIBUTES)
            break;
        const int answer = MessageBoxW(owner, WideOfLatin1(ReplaceQuestion(Latin1OfWide(fileName))).c_str(),
                                       WideOfLatin1(Application->Title()).c_str(),
                                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
        if (answer == IDYES)
            break;
        name = fileName;
    }
    Last().Folder = FolderOf(fileName);
    Last().BaseName = BaseNameOf(fileName);
    if (const auto failure = SavePicture(*picture, target))
        throw std::runtime_error(SaveFailedMessage(Latin1OfWide(fileName), *failure));
}

// The picture on the clipboard as a device-independent bitmap: its rows bottom-up, each pixel
// blue, green, red, each row padded to 4 bytes, as the bitmap holds them.
void CopyPicture(const TImage& image, HWND owner)
{
    const TBitmap* bitmap = PictureOf(image);
    if (!bitmap)
        return;
    const std::int32_t width = bitmap->Width(), height = bitmap->Height();
    const std::size_t stride = (3 * static_cast<std::size_t>(width) + 3) & ~std::size_t(3);
    const std::size_t size = sizeof(BITMAPINFOHEADER) + stride * static_cast<std::size_t>(height);
    const auto failed = [](const char* step) {
        return std::runtime_error(std::string("Cannot copy the picture (") + step +
                                  "): " + SystemReason(GetLastError()));
    };
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!memory)
        throw failed("memory");
    auto* bytes = static_cast<std::uint8_t*>(GlobalLock(memory));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height; // positive: the bottom row first
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(height));
    std::memcpy(bytes, &header, sizeof header);
    for (std::int32_t r = 0; r < height; ++r)
        std::memcpy(bytes + sizeof header + static_cast<std::size_t>(height - 1 - r) * stride, bitmap->ScanLine(r),
                    3 * static_cast<std::size_t>(width));
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        const auto error = failed("clipboard");
        GlobalFree(memory);
        throw error;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it has taken it.
    if (!SetClipboardData(CF_DIB, memory)) {
        const auto error = failed("clipboard");
        GlobalFree(memory);
        CloseClipboard();
        throw error;
    }
    CloseClipboard();
}

// Runs a command as any handler of the program runs: an error that leaves it goes to the error
// display.
void Run(UINT command, TImage& image, HWND form)
{
    Application->Dispatch(
        [command, &image, form](TObject*) {
            if (command == SaveCommand)
                SavePictureAs(image, form);
            else if (command == CopyCommand)
                CopyPicture(image, form);
        },
        &image);
}

} // namespace

bool TakesPictureKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN || !message.hwnd || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0 ||
        GetKeyState(VK_SHIFT) < 0)
        return false;
    const UINT command = message.wParam == 'S' ? UINT(SaveCommand) : message.wParam == 'C' ? UINT(CopyCommand) : 0;
    HWND form = GetAncestor(message.hwnd, GA_ROOT);
    TImage* image = command ? ImageIn(form) : nullptr;
    if (!image)
        return false;
    // A key held down repeats: the command runs once.
    const bool repeated = (message.lParam & (LPARAM(1) << 30)) != 0;
    if (!repeated)
        Run(command, *image, form);
    return true;
}

bool ShowPictureMenu(HWND form, LPARAM where)
{
    TImage* image = ImageIn(form);
    if (!image)
        return false;
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    // From the keyboard (Shift+F10, the menu key): at the picture's top-left corner.
    if (where == -1) {
        at = {0, 0};
        ClientToScreen(image->Peer()->Window, &at);
    }
    const UINT state = PictureOf(*image) ? MF_ENABLED : MF_GRAYED;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | state, SaveCommand, L"&Save Picture As\u2026\tCtrl+S");
    AppendMenuW(menu, MF_STRING | state, CopyCommand, L"&Copy Picture\tCtrl+C");
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, form, nullptr));
    DestroyMenu(menu);
    if (chosen)
        Run(chosen, *image, form);
    return true;
}
