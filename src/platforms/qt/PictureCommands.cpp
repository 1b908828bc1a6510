// The view's picture saved through a file dialog and copied to the clipboard. What is not the
// toolkit's (the kinds, the name a save gets, where the dialog starts, the replace question, the
// save itself, the messages) every desktop shares (desktop/PictureCommands.h).
#include <QApplication>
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

QString FilterOf(const TFileKind& kind)
{
    return QStringLiteral("%1 (*%2)").arg(QStringOf(kind.Description), QStringOf(kind.Ending));
}

// The toolkit's dialog, which adds the ending of the kind chosen at the moment the name is taken
// to a name typed without one, so that its own question before replacing a file covers that name.
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const QString& title, std::vector<TFileKind> kinds)
        : QFileDialog(parent, title), FKinds(std::move(kinds))
    {}
    const TFileKind& KindOfFilter(const QString& filter) const { return FKinds[KindIndexOf(filter)]; }
    std::size_t KindIndexOf(const QString& filter) const
    {
        for (std::size_t k = 0; k < FKinds.size(); ++k)
            if (filter == FilterOf(FKinds[k]))
                return k;
        return 0;
    }

protected:
    void accept() override
    {
        setDefaultSuffix(QStringOf(KindOfFilter(selectedNameFilter()).Ending.substr(1)));
        QFileDialog::accept();
    }

private:
    std::vector<TFileKind> FKinds;
};

QString Decoded(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

} // namespace

std::optional<TSaveChoice> QtSaveDialogs::AskFileName(const TSaveProposal& proposal)
{
    SaveDialog dialog(FParent, QStringOf(proposal.Title), proposal.Kinds);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const TFileKind& kind : proposal.Kinds)
        filters << FilterOf(kind);
    dialog.setNameFilters(filters);
    const TFileKind& kind = proposal.Kinds[proposal.Kind];
    dialog.selectNameFilter(FilterOf(kind));
    dialog.setDefaultSuffix(QStringOf(kind.Ending.substr(1)));
    // A dialog of the desktop's own takes the ending when the user picks another kind.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(QStringOf(dialog.KindOfFilter(filter).Ending.substr(1)));
    });
    dialog.setDirectory(proposal.Folder.empty() ? QDir::currentPath() : Decoded(proposal.Folder));
    dialog.selectFile(Decoded(proposal.Name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return TSaveChoice{QFile::encodeName(dialog.selectedFiles().front()).toStdString(),
                       dialog.KindIndexOf(dialog.selectedNameFilter())};
}

bool QtSaveDialogs::AskYesNo(const std::string& question)
{
    QMessageBox box(QMessageBox::Question, QStringOf(Application->Title()), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No, FParent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::string QtSaveDialogs::ShownName(const std::string& fileName) { return Decoded(fileName).toStdString(); }

void SavePictureAs(const TImage& image, QWidget* parent)
{
    QtSaveDialogs dialogs(parent);
    ::SavePictureAs(image, dialogs);
}

bool SavePictureTo(const TBitmap& picture, const QString& fileName, TPictureFileFormat format)
{
    return SavePictureTo(picture, {QFile::encodeName(fileName).toStdString(), format}, fileName.toStdString());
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

// Screen readers follow the widgets themselves: the texts are there to be read.
void Announce(const std::string&) {}

// Over the active window, as the picture's own commands are over their window.
void OfferFile(const TFileOffer& offer)
{
    QtSaveDialogs dialogs(QApplication::activeWindow());
    SaveOfferedFile(offer, dialogs);
}

} // namespace Platform
