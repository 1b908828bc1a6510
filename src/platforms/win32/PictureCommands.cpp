// The view's picture saved through the system's Save As dialog and copied to the clipboard, from
// the context menu of a form that shows a picture and on Ctrl+S and Ctrl+C while it is active.
// What is not the system's (the kinds, the name a save gets, where the dialog starts, the replace
// question, the save itself, the messages) every desktop shares (desktop/PictureCommands.h).
#include "platforms/win32/Win32Platform.h"

#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "desktop/PictureCommands.h"
#include "files/PictureEncoding.h"
#include "files/WideNames.h"
#include "platform/Application.h"

namespace {

// The menu's commands: the platform's two, then the image control's own from FirstImageCommand on.
enum Command : UINT { SaveCommand = 1, CopyCommand = 2, FirstImageCommand = 100 };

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
std::wstring KindList(const std::vector<TFileKind>& kinds)
{
    std::wstring list;
    for (const TFileKind& kind : kinds) {
        list += WideOfLatin1(kind.Description) + L" (*" + WideOfLatin1(kind.Ending) + L")";
        list += L'\0';
        list += L"*" + WideOfLatin1(kind.Ending);
        list += L'\0';
    }
    return list;
}

// The system's Save As dialog and question box over the form. The dialog appends the chosen kind's
// ending to a name typed without one (its default ending follows the kind chosen) and asks before
// it replaces a file.
class SaveDialogs : public TSaveDialogs {
public:
    explicit SaveDialogs(HWND owner) : FOwner(owner) {}

    std::optional<TSaveChoice> AskFileName(const TSaveProposal& proposal) override
    {
        const std::wstring kinds = KindList(proposal.Kinds);
        const std::wstring title = WideOfLatin1(proposal.Title);
        const std::wstring ending = WideOfLatin1(proposal.Kinds.front().Ending.substr(1));
        const std::wstring folder = WideName(proposal.Folder);
        const std::wstring name = WideName(proposal.Name);
        std::vector<wchar_t> buffer(32768, L'\0');
        name.copy(buffer.data(), std::min(name.size(), buffer.size() - 1));
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = FOwner;
        dialog.lpstrFilter = kinds.c_str();
        dialog.nFilterIndex = static_cast<DWORD>(proposal.Kind + 1);
        dialog.lpstrFile = buffer.data();
        dialog.nMaxFile = static_cast<DWORD>(buffer.size());
        dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
        dialog.lpstrTitle = title.c_str();
        dialog.lpstrDefExt = ending.c_str();
        dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
            OFN_ENABLESIZING;
        if (!GetSaveFileNameW(&dialog)) {
            if (const DWORD error = CommDlgExtendedError())
                throw std::runtime_error("Cannot open the Save As dialog (error " + std::to_string(error) + ")");
            return std::nullopt;
        }
        const std::size_t index = dialog.nFilterIndex >= 1 && dialog.nFilterIndex <= proposal.Kinds.size()
            ? dialog.nFilterIndex - 1
            : 0;
        return TSaveChoice{NarrowName(buffer.data()), index};
    }

    bool AskYesNo(const std::string& question) override
    {
        return MessageBoxW(FOwner, WideName(question).c_str(), WideOfLatin1(Application->Title()).c_str(),
                           MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
    }

    // Names are UTF-8 already (files/WideNames.h), as the messages are.
    std::string ShownName(const std::string& fileName) override { return fileName; }

private:
    HWND FOwner;
};

// The picture on the clipboard as a device-independent bitmap (files/PictureEncoding.h).
void CopyPicture(const TImage& image, HWND owner)
{
    const TBitmap* bitmap = PictureOf(image);
    if (!bitmap)
        return;
    const std::vector<std::uint8_t> dib = EncodeDeviceIndependentBitmap(*bitmap);
    const auto failed = [](const char* step) {
        return std::runtime_error(std::string("Cannot copy the picture (") + step +
                                  "): " + SystemReason(GetLastError()));
    };
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    if (!memory)
        throw failed("memory");
    std::memcpy(GlobalLock(memory), dib.data(), dib.size());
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
    if (command >= FirstImageCommand) {
        image.RunCommand(command - FirstImageCommand);
        return;
    }
    Application->Dispatch(
        [command, &image, form](TObject*) {
            if (command == SaveCommand) {
                SaveDialogs dialogs(form);
                SavePictureAs(image, dialogs);
            } else if (command == CopyCommand)
                CopyPicture(image, form);
        },
        &image);
}

// The command of the image control that Ctrl and the key choose, or 0.
UINT CommandOfKey(const TImage& image, WPARAM key)
{
    if (key == 'S')
        return SaveCommand;
    if (key == 'C')
        return CopyCommand;
    for (std::size_t i = 0; i < image.Commands().size(); ++i)
        if (image.Commands()[i].Key && WPARAM(image.Commands()[i].Key) == key)
            return FirstImageCommand + static_cast<UINT>(i);
    return 0;
}

} // namespace

bool TakesPictureKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN || !message.hwnd || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0 ||
        GetKeyState(VK_SHIFT) < 0)
        return false;
    HWND form = GetAncestor(message.hwnd, GA_ROOT);
    TImage* image = ImageIn(form);
    const UINT command = image ? CommandOfKey(*image, message.wParam) : 0;
    if (!command)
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
    if (!image->Commands().empty())
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t i = 0; i < image->Commands().size(); ++i) {
        const TImageCommand& command = image->Commands()[i];
        std::wstring text = WideOfLatin1(command.Caption);
        if (command.Key)
            text += L"\tCtrl+" + std::wstring(1, static_cast<wchar_t>(command.Key));
        AppendMenuW(menu, MF_STRING, FirstImageCommand + static_cast<UINT>(i), text.c_str());
    }
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, form, nullptr));
    DestroyMenu(menu);
    if (chosen)
        Run(chosen, *image, form);
    return true;
}

namespace Platform {

// Screen readers follow the controls themselves: the texts are there to be read.
void Announce(const std::string&) {}

// The image's commands are taken into its form's context menu and keys when they are used.
void ShowCommands(TImage&) {}

// Over the active form, as the picture's own commands are over theirs.
void OfferFile(const TFileOffer& offer)
{
    SaveDialogs dialogs(GetActiveWindow());
    SaveOfferedFile(offer, dialogs);
}

} // namespace Platform
