// The view's picture saved and copied from a desktop program, the same whatever its toolkit: the
// kinds of file offered, the name and kind that a save gets, the picture taken as it stands when
// the command is chosen, and the save itself (SaveAs.h for what every save shares). The platform
// shows its own dialogs and puts the picture on its clipboard.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/SaveAs.h"
#include "files/FileKinds.h"
#include "files/SafeFile.h"
#include "platform/Controls.h"
#include "raster/Bitmap.h"

// The kinds of file that "Save Picture As…" offers for the pixels, PNG first (the table's kinds of
// picture that the save dialog offers).
std::vector<TFileKind> PictureSaveKinds();

// The picture of an image control, or none while it has no pixels: nothing to save or copy.
const TBitmap* PictureOf(const TImage& Image);

// Where the picture goes and as what. A file name is as the files layer takes it.
struct TSaveTarget {
    std::string FileName;
    const TFileKind* Kind = &PngKind(); // one of PictureSaveKinds()
};

// The name typed and the kind chosen in the dialog (NameWithEnding with the picture's kinds).
TSaveTarget SaveTarget(const std::string& Typed, const TFileKind& Chosen);

// A copy of the picture as it stands: what a save takes when it is chosen, so that whatever draws
// while the user picks a name cannot change the picture saved.
std::unique_ptr<TBitmap> CopyOfPicture(const TBitmap& Picture);

// Writes the picture to the file as orthoplot-render does (SaveBytes). Nothing when it was saved.
std::optional<TWriteFailure> SavePicture(const TBitmap& Picture, const TSaveTarget& Target);

// Saves the picture as the target says; a save that fails is told in the session's error box, the
// file named as ShownName. Whether the file now holds the picture.
bool SavePictureTo(const TBitmap& Picture, const TSaveTarget& Target, const std::string& ShownName,
                   const TSaveSession& Session);

// "Save Picture As…": takes the image control's picture as it stands, asks for a name (starting
// with the session's last picture's name and kind, as "mesh.png" at first) and saves. Nothing
// happens while the control has no picture or when the user cancels.
void SavePictureAs(const TImage& Image, TSaveDialogs& Dialogs, TSaveSession& Session);
