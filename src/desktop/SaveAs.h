// A file saved from a desktop program, the same whatever its toolkit: the dialog's kinds of file
// and starting place (the folder of the last save of this session), the name a save gets from
// what was typed and the kind chosen, the question before a file is replaced that the dialog did
// not ask about, the safe write and what the user is told. The platform shows its own dialogs
// and reports what the user chose (TSaveDialogs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/FileKinds.h"
#include "files/SafeFile.h"
#include "platform/Application.h"

// The saves of one application's session: whose error display tells a save that failed, and what
// they remember: the folder of the last save (at first none: the current folder), and the name and
// kind of the last picture saved, which the next "Save Picture As…" proposes ("mesh.png" at
// first). Each desktop platform keeps one for the application it serves.
struct TSaveSession {
    TApplication* Application = nullptr;
    std::string Folder;
    std::string PictureName = "mesh";
    const TFileKind* PictureKind = &PngKind(); // the last kind of picture saved as pixels
    bool Vector = false;                       // the last picture was saved as vector graphics
};

// The name that what was typed gets: a name that ends in an offered kind's ending (in any case) is
// saved as that kind, whatever was chosen; any other name gets the chosen kind's ending appended
// ("mesh" and "mesh.v2" become "mesh.png" and "mesh.v2.png", "mesh." becomes "mesh.png"). Kind
// is the chosen kind's place in Kinds (rows of the table of file kinds), and becomes the kind of
// the name.
std::string NameWithEnding(const std::string& Typed, const std::vector<TFileKind>& Kinds, std::size_t& Kind);

// What the dialog starts with: its title, the kinds offered and the one chosen, the folder (empty:
// the current one) and the name typed.
struct TSaveProposal {
    std::string Title;
    std::vector<TFileKind> Kinds;
    std::size_t Kind = 0;
    std::string Folder;
    std::string Name;
};

// What the user chose in it: the name as typed (with the folder), and the kind's place in Kinds.
// A file name is as the files layer takes it (files/SafeFile.h).
struct TSaveChoice {
    std::string Typed;
    std::size_t Kind = 0;
};

// A desktop's own dialogs.
class TSaveDialogs {
public:
    virtual ~TSaveDialogs() = default;
    // The system's Save As dialog. It appends the chosen kind's ending to a name typed without one
    // and asks before it replaces a file that it names. Nothing when the user cancelled.
    virtual std::optional<TSaveChoice> AskFileName(const TSaveProposal& Proposal) = 0;
    // A question (UTF-8, as the messages) with Yes and No, No the default; whether the user said Yes.
    virtual bool AskYesNo(const std::string& Question) = 0;
    // A file name as the messages show it: UTF-8, whole in any script.
    virtual std::string ShownName(const std::string& FileName) = 0;
};

// Asks for the name of a file of one of the kinds (Kind chosen at first), proposing BaseName with
// the kind's ending in the folder of the session's last save; asks before replacing a file that
// the dialog did not ask about (the name got its ending afterwards). The file name and its kind,
// or nothing when the user cancelled; the session remembers the folder.
std::optional<TSaveChoice> AskSaveName(TSaveDialogs& Dialogs, TSaveSession& Session, const std::string& Title,
                                       const std::vector<TFileKind>& Kinds, std::size_t Kind,
                                       const std::string& BaseName);

// The message for a save that failed, naming the file as the user knows it:
//   Cannot save 'x.png': No space left on device
//   Saved 'x.png', but cannot sync its folder (a system crash may lose it): Input/output error
std::string SaveFailedMessage(const std::string& ShownName, const TWriteFailure& Failure);

// The question before a save replaces a file that the dialog did not ask about.
std::string ReplaceQuestion(const std::string& ShownName);

// Writes the bytes as orthoplot-render writes its files: what CannotWrite refuses is refused with
// its reason, anything else replaced safely (WriteFileSafely). Nothing when it was saved.
std::optional<TWriteFailure> SaveBytes(const std::string& FileName, std::span<const std::uint8_t> Bytes);

// A failed save told in the session's application's error box; whether the file holds the bytes
// all the same.
bool ReportSave(const std::optional<TWriteFailure>& Failure, const std::string& ShownName, const TSaveSession& Session);

// The program's offer of a file (Platform::OfferFile on a desktop): asked for with the dialogs,
// then written.
void SaveOfferedFile(const TFileOffer& Offer, TSaveDialogs& Dialogs, TSaveSession& Session);

// The base name of a file (without its folder and ending) and its folder (with its separator).
std::string BaseNameOf(const std::string& FileName);
std::string FolderOf(const std::string& FileName);
