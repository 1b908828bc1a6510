// The view's picture saved and copied from a desktop program, the same whatever its toolkit: the
// kinds of file offered, the name and kind that the name typed and the kind chosen give, the
// dialog's starting place (where the last save of this session went), the question before a file
// is replaced that the dialog did not ask about, the picture taken as it stands when the command
// is chosen, the save itself and what the user is told. The platform shows its own dialogs and
// reports what the user chose (TSaveDialogs), and puts the picture on its clipboard.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "files/PictureEncoding.h"
#include "files/SafeFile.h"
#include "platform/Controls.h"
#include "raster/Bitmap.h"

// A kind of file that the picture is saved as: its description in the dialog's list of kinds and
// its ending, with the dot.
struct TSaveKind {
    TPictureFileFormat Format;
    const char* Description;
    const char* Ending;
};

// The kinds offered, PNG first.
inline constexpr std::array<TSaveKind, 2> SaveKinds = {{
    {TPictureFileFormat::Png, "PNG picture", ".png"},
    {TPictureFileFormat::Bmp, "BMP picture", ".bmp"},
}};

// The offered kind of the format (PNG for one not offered), and its place in SaveKinds.
const TSaveKind& SaveKindOf(TPictureFileFormat Format);
std::size_t SaveKindIndex(TPictureFileFormat Format);

// The picture of an image control, or none while it has no pixels: nothing to save or copy.
const TBitmap* PictureOf(const TImage& Image);

// Where the picture goes and as what. A file name is as the files layer takes it (files/SafeFile.h).
struct TSaveTarget {
    std::string FileName;
    TPictureFileFormat Format = TPictureFileFormat::Png;
};

// The name typed and the kind chosen in the dialog: a name that ends in an offered kind's ending
// (in any case) is saved as that kind, whatever was chosen; any other name gets the chosen kind's
// ending appended ("mesh" and "mesh.v2" become "mesh.png" and "mesh.v2.png", "mesh." becomes
// "mesh.png").
TSaveTarget SaveTarget(const std::string& Typed, TPictureFileFormat Chosen);

// A copy of the picture as it stands: what a save takes when it is chosen, so that whatever draws
// while the user picks a name cannot change the picture saved.
std::unique_ptr<TBitmap> CopyOfPicture(const TBitmap& Picture);

// Writes the picture to the file as orthoplot-render does: what CannotWrite refuses is refused
// with its reason, anything else replaced safely (WriteFileSafely). Nothing when it was saved.
std::optional<TWriteFailure> SavePicture(const TBitmap& Picture, const TSaveTarget& Target);

// The message for a save that failed, naming the file as the user knows it:
//   Cannot save 'x.png': No space left on device
//   Saved 'x.png', but cannot sync its folder (a system crash may lose it): Input/output error
std::string SaveFailedMessage(const std::string& ShownName, const TWriteFailure& Failure);

// The question before a save replaces a file that the dialog did not ask about (the name got an
// ending after the dialog closed).
std::string ReplaceQuestion(const std::string& ShownName);

// Saves the picture as the target says; a save that fails is told in the program's error box, the
// file named as ShownName. Whether the file now holds the picture.
bool SavePictureTo(const TBitmap& Picture, const TSaveTarget& Target, const std::string& ShownName);

// What the dialog starts with: the folder (empty: the current one), the name typed, the kind chosen.
struct TSaveProposal {
    std::string Folder;
    std::string Name;
    TPictureFileFormat Format = TPictureFileFormat::Png;
};

// What the user chose in it: the name as typed (with the folder) and the kind.
struct TSaveChoice {
    std::string Typed;
    TPictureFileFormat Format = TPictureFileFormat::Png;
};

// A desktop's own dialogs for "Save Picture As…".
class TSaveDialogs {
public:
    virtual ~TSaveDialogs() = default;
    // The system's Save As dialog, offering SaveKinds. It appends the chosen kind's ending to a
    // name typed without one and asks before it replaces a file that it names. Nothing when the
    // user cancelled.
    virtual std::optional<TSaveChoice> AskFileName(const TSaveProposal& Proposal) = 0;
    // A question with Yes and No, No the default; whether the user said Yes.
    virtual bool AskYesNo(const std::string& Question) = 0;
    // A file name as the program's texts show it (8-bit characters).
    virtual std::string ShownName(const std::string& FileName) = 0;
};

// "Save Picture As…": takes the image control's picture as it stands, asks for a name (starting
// where the last save of this session went, with its name and kind), asks before replacing a
// file that the dialog did not ask about, and saves. Nothing happens while the control has no
// picture or when the user cancels.
void SavePictureAs(const TImage& Image, TSaveDialogs& Dialogs);
