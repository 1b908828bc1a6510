// The desktop platform over Qt 6 Widgets: the controls' and timers' counterparts, the platform's
// state, and what its own files and the desktop's tests reach.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include "desktop/SaveAs.h"
#include "files/FileKinds.h"
#include "platform/Application.h"
#include "platform/Forms.h"
#include "raster/Bitmap.h"

#include <string>
#include <utility>
#include <vector>

class QApplication;

// A control's counterpart on the desktop: its widget, and the font its stored description asks
// for (before a static text is fitted into its width); for a form, the outer size that its stored
// description asks for, which the window gets once its frame is known.
struct TControlPeer {
    QWidget* Widget = nullptr;
    QFont Font;
    bool HasFont = false;
    QSize StoredOuter;
};

// A timer is the toolkit's, firing from its event loop (the nested one of a running handler too).
struct TTimerPeer {
    QTimer Timer;
};

// The platform's state, from Open to the process's end.
struct TQtPlatform {
    // The application that the platform serves, from Open to Close.
    TApplication* Application = nullptr;
    // The toolkit's application object, from Open to Close. A halt leaves it as it is: taking it
    // apart at exit, before the forms, would crash.
    QApplication* Toolkit = nullptr;
    // While the toolkit opens its display, its messages are held back: a failure there is told in
    // the program's one line (the program's name, the displays tried) instead of the toolkit's
    // advice and an abort.
    std::string ProgramName;
    std::string DisplaysTried;
    std::vector<std::pair<QtMsgType, QString>> HeldMessages;
    bool OpeningDisplay = false;
    // What this session's saves remember: the last folder, the last picture's name and kind.
    TSaveSession Saves;
};
TQtPlatform& QtPlatform();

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

// The toolkit's Save As dialog and question box over the parent window, for what every desktop's
// save shares (desktop/SaveAs.h); file names pass in the system's encoding of names.
class TQtSaveDialogs : public TSaveDialogs {
public:
    explicit TQtSaveDialogs(QWidget* parent) : FParent(parent) {}
    std::optional<TSaveChoice> AskFileName(const TSaveProposal& proposal) override;
    bool AskYesNo(const std::string& question) override;
    std::string ShownName(const std::string& fileName) override;

private:
    QWidget* FParent;
};

// The picture's own commands on the desktop, before the image control's (TImage::Commands): "Save
// Picture As…" and "Copy Picture", in the picture's context menu and on Ctrl+S and Ctrl+C while
// its window is active. Each takes the picture as it stands when the command is chosen: in the
// middle of a drawing, the grid lines drawn so far. The drawing waits while the menu or a dialog
// is open (they run inside the sweep's processing of events) and goes on once the command is done.

// The menu's "Save Picture As…": asks for a name and a kind in a file dialog over the parent
// window, then saves the picture as it stood when this was called under that name
// (desktop/PictureCommands.h).
void SaveMenuPicture(const TImage& image, QWidget* parent);
// Saves the picture under the toolkit's file name as the kind, as orthoplot-render writes its
// files, the name as the user chose it and as the message names it; a save that fails is told in
// the program's error box. Whether the file now holds the picture.
bool SavePictureNamed(const TBitmap& picture, const QString& fileName, const TFileKind& kind);
// The menu's "Copy Picture": puts the picture on the clipboard as an image, pixel for pixel.
void CopyPicture(const TImage& image);
