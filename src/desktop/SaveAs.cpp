/*
 * Takes a save from the dialog to the disk: AskSaveName settles the name and kind, SaveBytes
 * writes, and ReportSave turns a failure into a message and a yes or no. Between these steps a
 * failure travels as an optional value, where empty means success. The session is the shared
 * state: AskSaveName proposes its folder and changes it only once a name is accepted.
 */
#include "desktop/SaveAs.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

// Folders are separated by '/', and on Windows also by '\' and a drive's ':'.
#ifdef _WIN32
constexpr const char* FolderSeparators = "/\\:";
#else
constexpr const char* FolderSeparators = "/";
#endif

bool EndsWithInAnyCase(const std::string& name, const std::string& ending)
{
    // The length test must come first: std::equal steps through name by the ending's length and
    // would run off the front of a shorter name.
    return name.size() >= ending.size() &&
        std::equal(ending.rbegin(), ending.rend(), name.rbegin(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char can hold for the
               // bytes of a UTF-8 name.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

std::string FolderOf(const std::string& FileName)
{
    const auto separator = FileName.find_last_of(FolderSeparators);
    return separator == std::string::npos ? std::string() : FileName.substr(0, separator + 1);
}

std::string BaseNameOf(const std::string& FileName)
{
    const std::string name = FileName.substr(FolderOf(FileName).size());
    const auto dot = name.find_last_of('.');
    // A dot in first place starts no ending: ".png" stays whole, while "mesh.v2.png" gives
    // "mesh.v2".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string NameWithEnding(const std::string& Typed, const std::vector<TFileKind>& Kinds, std::size_t& Kind)
{
    for (std::size_t k = 0; k < Kinds.size(); ++k)
        if (EndsWithInAnyCase(Typed, Kinds[k].Ending)) {
            Kind = k;
            return Typed;
        }
    // A place outside the list falls back to the first kind, so Kinds must hold at least one
    // entry.
    Kind = Kind < Kinds.size() ? Kind : 0;
    const std::string ending = Kinds[Kind].Ending;
    const bool endsInDot = !Typed.empty() && Typed.back() == '.';
    return Typed + (endsInDot ? ending.substr(1) : ending);
}

std::optional<TSaveChoice> AskSaveName(TSaveDialogs& Dialogs, TSaveSession& Session, const std::string& Title,
                                       const std::vector<TFileKind>& Kinds, std::size_t Kind,
                                       const std::string& BaseName)
{
    TSaveProposal proposal{Title, Kinds, Kind, Session.Folder, BaseName + Kinds[Kind].Ending};
    for (;;) {
        const std::optional<TSaveChoice> choice = Dialogs.AskFileName(proposal);
        if (!choice)
            return std::nullopt;
        std::size_t kind = choice->Kind;
        const std::string name = NameWithEnding(choice->Typed, Kinds, kind);
        // A name that got its ending only now was not asked about by the dialog.
        if (name == choice->Typed || !FileExists(name) || Dialogs.AskYesNo(ReplaceQuestion(Dialogs.ShownName(name)))) {
            Session.Folder = FolderOf(name);
            return TSaveChoice{name, kind};
        }
        // After a No the dialog opens again with the completed name: "/a/mesh" comes back as
        // folder "/a/" and name "mesh.png". Chosen unchanged, that name equals what was typed, and
        // the question is left to the dialog.
        proposal.Kind = kind;
        proposal.Folder = FolderOf(name);
        proposal.Name = name.substr(proposal.Folder.size());
    }
}

std::string SaveFailedMessage(const std::string& ShownName, const TWriteFailure& Failure)
{
    if (Failure.InPlace)
        return "Saved '" + ShownName + "', but cannot sync its folder (a system crash may lose it): " + Failure.Reason;
    return "Cannot save '" + ShownName + "': " + Failure.Reason;
}

std::string ReplaceQuestion(const std::string& ShownName)
{
    return "A file named '" + ShownName + "' already exists. Do you want to replace it?";
}

std::optional<TWriteFailure> SaveBytes(const std::string& FileName, std::span<const std::uint8_t> Bytes)
{
    if (auto reason = CannotWrite(FileName))
        return TWriteFailure{std::move(*reason)};
    return WriteFileSafely(FileName, Bytes);
}

bool ReportSave(const std::optional<TWriteFailure>& Failure, const std::string& ShownName, const TSaveSession& Session)
{
    if (Failure && Session.Application)
        Session.Application->HandleException(std::runtime_error(SaveFailedMessage(ShownName, *Failure)));
    // With InPlace the file already holds the new bytes and only the folder's sync failed, so the
    // save counts as done.
    return !Failure || Failure->InPlace;
}

void SaveOfferedFile(const TFileOffer& Offer, TSaveDialogs& Dialogs, TSaveSession& Session)
{
    const auto choice = AskSaveName(Dialogs, Session, Offer.Title, {*Offer.Kind}, 0, Offer.BaseName);
    if (!choice)
        return;
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(Offer.Bytes.data()), Offer.Bytes.size());
    ReportSave(SaveBytes(choice->Typed, bytes), Dialogs.ShownName(choice->Typed), Session);
}
