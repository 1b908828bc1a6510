// The view's picture saved through a file dialog and copied to the clipboard. What is not the
// toolkit's (the kinds, the name a save gets, the save itself, the messages) is the files layer's
// (files/PictureSave.h), shared with every desktop platform.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>

#include <stdexcept>

#include "files/PictureSave.h"
#include "platform/Application.h"
#include "platform/qt/QtPlatform.h"

namespace {

// The program's texts are 8-bit characters, shown byte for byte; a file name becomes such a text
// for a message, with '?' for a character that has none.
std::string ShownName(const QString& fileName) { return fileName.toLatin1().toStdString(); }

QString FromLatin1(const std::string& text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

QString FilterOf(const TSaveKind& kind)
{
    return QStringLiteral("%1 (*%2)").arg(QString::fromLatin1(kind.Description), QString::fromLatin1(kind.Ending));
}

const TSaveKind& KindOfFilter(const QString& filter)
{
    for (const TSaveKind& kind : SaveKinds)
        if (filter == FilterOf(kind))
            return kind;
    return SaveKinds.front();
}

// The toolkit's dialog, which adds the ending of the kind chosen at the moment the name is taken
// to a name typed without one, so that its own question before replacing a file covers that name.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        setDefaultSuffix(QString::fromLatin1(KindOfFilter(selectedNameFilter()).Ending + 1));
        QFileDialog::accept();
    }
};

// The dialog starts where the last save of this session went, with its name and kind.
struct LastSave {
    QString Folder = QDir::currentPath();
    QString BaseName = QStringLiteral("mesh");
    TPictureFileFormat Format = TPictureFileFormat::Png;
};

LastSave& Last()
{
    static LastSave last;
    return last;
}

} // namespace

void SavePictureAs(const TImage& image, QWidget* parent)
{
    const TBitmap* bitmap = PictureOf(image);
    if (!bitmap)
        return;
    // The dialog waits in a loop of its own, inside the handler that chose the command; a drawing
    // that was under way waits too, but whatever else might draw meanwhile cannot reach this copy.
    const std::unique_ptr<TBitmap> picture = CopyOfPicture(*bitmap);

    SaveDialog dialog(parent, QStringLiteral("Save Picture As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const TSaveKind& kind : SaveKinds)
        filters << FilterOf(kind);
    dialog.setNameFilters(filters);
    const TSaveKind& lastKind = SaveKindOf(Last().Format);
    dialog.selectNameFilter(FilterOf(lastKind));
    dialog.setDefaultSuffix(QString::fromLatin1(lastKind.Ending + 1));
    // A dialog of the desktop's own takes the ending when the user picks another kind.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(QString::fromLatin1(KindOfFilter(filter).Ending + 1));
    });
    dialog.setDirectory(Last().Folder);
    dialog.selectFile(Last().BaseName + QString::fromLatin1(lastKind.Ending));

    TSaveTarget target;
    QString fileName;
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const QString typed = dialog.selectedFiles().front();
        target = SaveTarget(QFile::encodeName(typed).toStdString(), KindOfFilter(dialog.selectedNameFilter()).Format);
        fileName = QFile::decodeName(QByteArray::fromStdString(target.FileName));
        // A name that got its ending only now was not asked about by the dialog.
        if (fileName == typed || !QFileInfo::exists(fileName))
            break;
        QMessageBox question(QMessageBox::Question, FromLatin1(Application->Title()),
                             FromLatin1(ReplaceQuestion(ShownName(fileName))), QMessageBox::Yes | QMessageBox::No,
                             parent);
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() == QMessageBox::Yes)
            break;
        dialog.selectFile(fileName);
    }
    const QFileInfo chosen(fileName);
    Last() = {chosen.absolutePath(), chosen.completeBaseName(), target.Format};
    SavePictureTo(*picture, fileName, target.Format);
}

bool SavePictureTo(const TBitmap& picture, const QString& fileName, TPictureFileFormat format)
{
    const auto failure = SavePicture(picture, {QFile::encodeName(fileName).toStdString(), format});
    if (failure)
        Application->HandleException(std::runtime_error(SaveFailedMessage(ShownName(fileName), *failure)));
    return !failure || failure->InPlace;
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
