// Files that the user keeps: the system's Save As dialog and question box, for the picture's save
// and for a file that the program offers. What is not the system's (the name a save gets, where
// the dialog starts, the replace question, the save itself, the messages) every desktop shares
// (desktop/SaveAs.h). A text the program copies goes on the system's clipboard.
#include "platforms/win32/Win32Platform.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "desktop/SaveAs.h"
#include "files/WideNames.h"
#include "platform/Application.h"
#include "platform/Platform.h"

namespace {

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

} // namespace

std::optional<TSaveChoice> TWin32SaveDialogs::AskFileName(const TSaveProposal& proposal)
{
    const std::wstring kinds = KindList(proposal.Kinds);
    const std::wstring title = WideOfLatin1(proposal.Title);
    const std::wstring ending = WideOfLatin1(std::string(proposal.Kinds.front().Ending + 1));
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

bool TWin32SaveDialogs::AskYesNo(const std::string& question)
{
    return MessageBoxW(FOwner, WideName(question).c_str(), WideOfLatin1(Win32Platform().Application->Title()).c_str(),
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

namespace Platform {

// Over the active form, as the picture's own commands are over theirs.
void OfferFile(const TFileOffer& offer)
{
    TWin32SaveDialogs dialogs(GetActiveWindow());
    SaveOfferedFile(offer, dialogs, Win32Platform().Saves);
}

// As UTF-16, each character the code unit of its value; the clipboard keeps the memory once given.
void CopyText(const std::string& text)
{
    const std::wstring wide = WidenLatin1<wchar_t>(text);
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* place = GlobalLock(memory)) {
            std::memcpy(place, wide.c_str(), bytes);
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_UNICODETEXT, memory))
                GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

} // namespace Platform
