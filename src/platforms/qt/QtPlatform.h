// The desktop platform over Qt 6 Widgets: what its own code and the desktop's tests reach.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>

#include "desktop/SaveAs.h"
#include "files/PictureEncoding.h"
#include "platform/Forms.h"
#include "raster/Bitmap.h"

#include <string>

// A control's counterpart on the desktop: its widget, and the font its stored description asks
// for (before a static text is fitted into its width); for a form, the outer size that its stored
// description asks for, which the window gets once its frame is known.
struct TControlPeer {
    QWidget* Widget = nullptr;
    QFont Font;
    bool HasFont = false;
    QSize StoredOuter;
};

// The program's texts (8-bit characters, one a byte) as the toolkit's, and back: a character
// beyond Latin-1 becomes '?'.
inline QString QStringOf(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string TextOf(const QString& text) { return text.toLatin1().toStdString(); }

// The widget that shows a control or form.
QWidget* WidgetOf(const TControl* control);

// Tells the form where its window is now, frame and client area.
void ReportPlace(TForm& form);

// The view's picture saved and copied: the image control's own commands, as a window's system menu
// is the window's, in its context menu and on Ctrl+S and Ctrl+C while its window is active. Each
// takes the picture as it stands when the command is chosen: in the middle of a drawing, the grid
// lines drawn so far. The drawing waits while the menu or a dialog is open (they run inside the
// sweep's processing of events) and goes on once the command is done.

// The toolkit's Save As dialog and question box over the parent window, for what every desktop's
// save shares (desktop/SaveAs.h); file names pass in the system's encoding of names.
class QtSaveDialogs : public TSaveDialogs {
public:
    explicit QtSaveDialogs(QWidget* parent) : FParent(parent) {}
    std::optional<TSaveChoice> AskFileName(const TSaveProposal& proposal) override;
    bool AskYesNo(const std::string& question) override;
    std::string ShownName(const std::string& fileName) override;

private:
    QWidget* FParent;
};

// Asks for a name and a kind in a file dialog over the parent window, then saves the picture as it
// stood when this was called under that name (desktop/PictureCommands.h).
void SavePictureAs(const TImage& image, QWidget* parent);
// Saves the picture under the file name as the kind, as orthoplot-render writes its files, the name
// as the user chose it and as the message names it; a save that fails is told in the program's error
// box. Whether the file now holds the picture.
bool SavePictureTo(const TBitmap& picture, const QString& fileName, TPictureFileFormat format);
// Puts the picture on the clipboard as an image, pixel for pixel.
void CopyPicture(const TImage& image);
