// The view's picture saved through a file dialog and copied to the clipboard. What is not the
// toolkit's (the kinds, the name a save gets, where the dialog starts, the replace question, the
// save itself, the messages) every desktop shares (desktop/PictureCommands.h).
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>

#include <optional>

#include "desktop/PictureCommands.h"
#include "platform/Application.h"
#include "platforms/qt/QtPlatform.h"

namespace {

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

// The toolkit's file dialog and question box over the view's window; file names pass in the
// system's encoding of names.
class SaveDialogs : public TSaveDialogs {
public:
    explicit SaveDialogs(QWidget* parent) : FParent(parent) {}

    std::optional<TSaveChoice> AskFileName(const TSaveProposal& proposal) override
    {
        SaveDialog dialog(FParent, QStringLiteral("Save Picture As"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        QStringList filters;
        for (const TSaveKind& kind : SaveKinds)
            filters << FilterOf(kind);
        dialog.setNameFilters(filters);
        const TSaveKind& kind = SaveKindOf(proposal.Format);
        dialog.selectNameFilter(FilterOf(kind));
        dialog.setDefaultSuffix(QString::fromLatin1(kind.Ending + 1));
        // A dialog of the desktop's own takes the ending when the user picks another kind.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(QString::fromLatin1(KindOfFilter(filter).Ending + 1));
        });
        dialog.setDirectory(proposal.Folder.empty() ? QDir::currentPath() : Decoded(proposal.Folder));
        dialog.selectFile(Decoded(proposal.Name));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return TSaveChoice{QFile::encodeName(dialog.selectedFiles().front()).toStdString(),
                           KindOfFilter(dialog.selectedNameFilter()).Format};
    }

    bool AskYesNo(const std::string& question) override
    {
        QMessageBox box(QMessageBox::Question, QStringOf(Application->Title()), QStringOf(question),
                        QMessageBox::Yes | QMessageBox::No, FParent);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    std::string ShownName(const std::string& fileName) override { return TextOf(Decoded(fileName)); }

private:
    static QString Decoded(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }
    QWidget* FParent;
};

} // namespace

void SavePictureAs(const TImage& image, QWidget* parent)
{
    SaveDialogs dialogs(parent);
    ::SavePictureAs(image, dialogs);
}

bool SavePictureTo(const TBitmap& picture, const QString& fileName, TPictureFileFormat format)
{
    return SavePictureTo(picture, {QFile::encodeName(fileName).toStdString(), format}, TextOf(fileName));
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
