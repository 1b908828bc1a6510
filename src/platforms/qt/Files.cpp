// Files that the user keeps: the toolkit's Save As dialog and question box, for the picture's save
// and for a file that the program offers. What is not the toolkit's (the name a save gets, where
// the dialog starts, the replace question, the save itself, the messages) every desktop shares
// (desktop/SaveAs.h). A text the program copies goes on the toolkit's clipboard.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

#include <optional>

#include "desktop/SaveAs.h"
#include "platform/Application.h"
#include "platform/Platform.h"
#include "platforms/qt/QtPlatform.h"

namespace {

QString FilterOf(const TFileKind& kind)
{
    return QStringLiteral("%1 (*%2)").arg(QStringOf(kind.Description), QStringOf(kind.Ending));
}

// The toolkit's dialog, which adds the ending of the kind chosen at the moment the name is taken
// to a name typed without one, so that its own question before replacing a file covers that name.
class TSaveAsDialog : public QFileDialog {
public:
    TSaveAsDialog(QWidget* parent, const QString& title, std::vector<TFileKind> kinds)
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
        setDefaultSuffix(QStringOf(KindOfFilter(selectedNameFilter()).Ending + 1));
        QFileDialog::accept();
    }

private:
    std::vector<TFileKind> FKinds;
};

QString Decoded(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

} // namespace

std::optional<TSaveChoice> TQtSaveDialogs::AskFileName(const TSaveProposal& proposal)
{
    TSaveAsDialog dialog(FParent, QStringOf(proposal.Title), proposal.Kinds);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const TFileKind& kind : proposal.Kinds)
        filters << FilterOf(kind);
    dialog.setNameFilters(filters);
    const TFileKind& kind = proposal.Kinds[proposal.Kind];
    dialog.selectNameFilter(FilterOf(kind));
    dialog.setDefaultSuffix(QStringOf(kind.Ending + 1));
    // A dialog of the desktop's own takes the ending when the user picks another kind.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(QStringOf(dialog.KindOfFilter(filter).Ending + 1));
    });
    dialog.setDirectory(proposal.Folder.empty() ? QDir::currentPath() : Decoded(proposal.Folder));
    dialog.selectFile(Decoded(proposal.Name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return TSaveChoice{QFile::encodeName(dialog.selectedFiles().front()).toStdString(),
                       dialog.KindIndexOf(dialog.selectedNameFilter())};
}

bool TQtSaveDialogs::AskYesNo(const std::string& question)
{
    QMessageBox box(QMessageBox::Question, QStringOf(QtPlatform().Application->Title()),
                    QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No, FParent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::string TQtSaveDialogs::ShownName(const std::string& fileName) { return Decoded(fileName).toStdString(); }

namespace Platform {

// Over the active window, as the picture's own commands are over their window.
void OfferFile(const TFileOffer& offer)
{
    TQtSaveDialogs dialogs(QApplication::activeWindow());
    SaveOfferedFile(offer, dialogs, QtPlatform().Saves);
}

void CopyText(const std::string& text) { QGuiApplication::clipboard()->setText(QStringOf(text)); }

} // namespace Platform
