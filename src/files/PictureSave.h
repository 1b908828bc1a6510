// Saving the view's picture from a desktop program, the same whatever its toolkit: the kinds of
// file offered, the name and kind that the name typed and the kind chosen in the dialog give, the
// picture taken as it stands, the save itself, and what the user is told.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "files/PictureEncoding.h"
#include "files/SafeFile.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"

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

// The offered kind of the format (PNG for one not offered).
const TSaveKind& SaveKindOf(TPictureFileFormat Format);

// The picture of an image control, or none while it has no pixels: nothing to save or copy.
const TBitmap* PictureOf(const TImage& Image);

// Where the picture goes and as what.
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
