// The view's picture on the desktop: repainted through its widget, with the image control's
// commands in its menu beside the picture's own, which save it through a file dialog and copy it to
// the clipboard. What is not the toolkit's (the kinds, the name a save gets, where the dialog
// starts, the replace question, the save itself, the messages) every desktop shares
// (desktop/PictureCommands.h).
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include "desktop/PictureCommands.h"
#include "platform/Platform.h"
#include "platforms/qt/QtPlatform.h"
#include "platforms/qt/Widgets.h"

void SaveMenuPicture(const TImage& image, QWidget* parent)
{
    TQtSaveDialogs dialogs(parent);
    SavePictureAs(image, dialogs, QtPlatform().Saves);
}

bool SavePictureNamed(const TBitmap& picture, const QString& fileName, const TFileKind& kind)
{
    return SavePictureTo(picture, {QFile::encodeName(fileName).toStdString(), &kind}, fileName.toStdString(),
                         QtPlatform().Saves);
}

void CopyPicture(const TImage& image)
{
    const TBitmap* bitmap = PictureOf(image);
    if (!bitmap)
        return;
    // The bitmap's rows as they are (blue, green, red, padded to 4 bytes), converted into an image
    // of its own.
    const QImage rows(bitmap->ScanLine(0), bitmap->Width(), bitmap->Height(), bitmap->BytesPerLine(),
                      QImage::Format_BGR888);
    QGuiApplication::clipboard()->setImage(rows.convertToFormat(QImage::Format_RGB32));
}

namespace Platform {

void RepaintImage(TImage& image) { static_cast<TImageWidget*>(image.Peer()->Widget)->RepaintChanged(); }

void ShowCommands(TImage& image) { static_cast<TImageWidget*>(image.Peer()->Widget)->ShowCommands(); }

} // namespace Platform
