#include "desktop/PictureCommands.h"

#include <cstring>
#include <exception>
#include <stdexcept>

#include "platform/Application.h"

const TSaveKind& SaveKindOf(TPictureFileFormat Format)
{
    for (const TSaveKind& kind : SaveKinds)
        if (kind.Format == Format)
            return kind;
    return SaveKinds.front();
}

std::size_t SaveKindIndex(TPictureFileFormat Format)
{
    return static_cast<std::size_t>(&SaveKindOf(Format) - SaveKinds.data());
}

const TBitmap* PictureOf(const TImage& Image)
{
    const TBitmap* bitmap = Image.Picture()->BitmapIfAny();
    return bitmap && bitmap->Width() > 0 && bitmap->Height() > 0 ? bitmap : nullptr;
}

TSaveTarget SaveTarget(const std::string& Typed, TPictureFileFormat Chosen)
{
    if (const auto named = FormatOfName(Typed))
        for (const TSaveKind& kind : SaveKinds)
            if (kind.Format == *named)
                return {Typed, kind.Format};
    const TSaveKind& chosen = SaveKindOf(Chosen);
    const bool endsInDot = !Typed.empty() && Typed.back() == '.';
    return {Typed + (endsInDot ? chosen.Ending + 1 : chosen.Ending), chosen.Format};
}

std::unique_ptr<TBitmap> CopyOfPicture(const TBitmap& Picture)
{
    auto copy = std::make_unique<TBitmap>();
    copy->SetPixelFormat(Picture.PixelFormat());
    copy->SetWidth(Picture.Width());
    copy->SetHeight(Picture.Height());
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(Picture.Width());
    for (std::int32_t r = 0; r < Picture.Height(); ++r)
        std::memcpy(copy->ScanLine(r), Picture.ScanLine(r), rowBytes);
    return copy;
}

std::optional<TWriteFailure> SavePicture(const TBitmap& Picture, const TSaveTarget& Target)
{
    if (auto reason = CannotWrite(Target.FileName))
        return TWriteFailure{std::move(*reason)};
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodePicture(Picture, Target.Format);
    } catch (const std::exception& error) { // out of memory, or the PNG encoder's own failure
        return TWriteFailure{error.what()};
    }
    return WriteFileSafely(Target.FileName, bytes);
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

bool SavePictureTo(const TBitmap& Picture, const TSaveTarget& Target, const std::string& ShownName)
{
    const auto failure = SavePicture(Picture, Target);
    if (failure)
        Application->HandleException(std::runtime_error(SaveFailedMessage(ShownName, *failure)));
    return !failure || failure->InPlace;
}

namespace {

// Folders are separated by '/', and on Windows also by '\\' and a drive's ':'.
#ifdef _WIN32
constexpr const char* FolderSeparators = "/\\:";
#else
constexpr const char* FolderSeparators = "/";
#endif

// The folder of a file name, with its last separator; empty for a bare name.
std::string FolderOf(const std::string& FileName)
{
    const auto separator = FileName.find_last_of(FolderSeparators);
    return separator == std::string::npos ? std::string() : FileName.substr(0, separator + 1);
}

// The name of a file within its folder, and that without its ending.
std::string NameOf(const std::string& FileName) { return FileName.substr(FolderOf(FileName).size()); }

std::string BaseNameOf(const std::string& FileName)
{
    const std::string name = NameOf(FileName);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Where the last save of this session went, and as what: the next dialog starts there (at first in
// the current folder, as "mesh.png").
struct TLastSave {
    std::string Folder;
    std::string BaseName = "mesh";
    TPictureFileFormat Format = TPictureFileFormat::Png;
};

TLastSave& LastSave()
{
    static TLastSave last;
    return last;
}

} // namespace

void SavePictureAs(const TImage& Image, TSaveDialogs& Dialogs)
{
    const TBitmap* bitmap = PictureOf(Image);
    if (!bitmap)
        return;
    // The dialog waits in a loop of its own, inside the handler that chose the command; a drawing
    // that was under way waits too, but whatever else might draw meanwhile cannot reach this copy.
    const std::unique_ptr<TBitmap> picture = CopyOfPicture(*bitmap);

    TLastSave& last = LastSave();
    TSaveProposal proposal{last.Folder, last.BaseName + SaveKindOf(last.Format).Ending, last.Format};
    TSaveTarget target;
    for (;;) {
        const std::optional<TSaveChoice> choice = Dialogs.AskFileName(proposal);
        if (!choice)
            return;
        target = SaveTarget(choice->Typed, choice->Format);
        // A name that got its ending only now was not asked about by the dialog.
        if (target.FileName == choice->Typed || !FileExists(target.FileName) ||
            Dialogs.AskYesNo(ReplaceQuestion(Dialogs.ShownName(target.FileName))))
            break;
        proposal = {FolderOf(target.FileName), NameOf(target.FileName), target.Format};
    }
    last = {FolderOf(target.FileName), BaseNameOf(target.FileName), target.Format};
    SavePictureTo(*picture, target, Dialogs.ShownName(target.FileName));
}
