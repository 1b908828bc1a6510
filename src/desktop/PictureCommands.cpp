#include "desktop/PictureCommands.h"

#include <cstring>
#include <exception>

namespace {

// The place of the kind in the list, or 0 (the first) when it is not there.
std::size_t IndexOf(const std::vector<TFileKind>& kinds, const TFileKind& kind)
{
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (std::strcmp(kinds[k].Name, kind.Name) == 0)
            return k;
    return 0;
}

} // namespace

std::vector<TFileKind> PictureSaveKinds()
{
    std::vector<TFileKind> kinds;
    for (const TFileKind& kind : FileKinds())
        if (kind.SaveDialog && kind.Holds == TFileContent::Picture)
            kinds.push_back(kind);
    return kinds;
}

const TBitmap* PictureOf(const TImage& Image)
{
    const TBitmap* bitmap = Image.Picture()->BitmapIfAny();
    return bitmap && bitmap->Width() > 0 && bitmap->Height() > 0 ? bitmap : nullptr;
}

TSaveTarget SaveTarget(const std::string& Typed, const TFileKind& Chosen)
{
    const std::vector<TFileKind> kinds = PictureSaveKinds();
    std::size_t kind = IndexOf(kinds, Chosen);
    const std::string name = NameWithEnding(Typed, kinds, kind);
    return {name, KindNamed(kinds[kind].Name)};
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
        bytes = Target.Kind->EncodePicture(Picture);
    } catch (const std::exception& error) { // out of memory, or the PNG encoder's own failure
        return TWriteFailure{error.what()};
    }
    return WriteFileSafely(Target.FileName, bytes);
}

bool SavePictureTo(const TBitmap& Picture, const TSaveTarget& Target, const std::string& ShownName,
                   const TSaveSession& Session)
{
    return ReportSave(SavePicture(Picture, Target), ShownName, Session);
}

void SavePictureAs(const TImage& Image, TSaveDialogs& Dialogs, TSaveSession& Session)
{
    const TBitmap* bitmap = PictureOf(Image);
    if (!bitmap)
        return;
    // The dialog waits in a loop of its own, inside the handler that chose the command; a drawing
    // that was under way waits too, but whatever else might draw meanwhile cannot reach this copy.
    const std::unique_ptr<TBitmap> picture = CopyOfPicture(*bitmap);
    const std::string vector = Image.VectorPicture ? Image.VectorPicture() : std::string();
    std::vector<TFileKind> kinds = PictureSaveKinds();
    const std::size_t pictureKinds = kinds.size();
    // The picture as vector graphics, after the kinds of pixels, where the image gives it.
    if (!vector.empty())
        for (const TFileKind& kind : FileKinds())
            if (kind.SaveDialog && kind.Holds == TFileContent::Vector)
                kinds.push_back(kind);
    const std::size_t proposed = Session.Vector && kinds.size() > pictureKinds ? pictureKinds
                                                                               : IndexOf(kinds, *Session.PictureKind);
    const auto choice = AskSaveName(Dialogs, Session, "Save Picture As", kinds, proposed, Session.PictureName);
    if (!choice)
        return;
    Session.PictureName = BaseNameOf(choice->Typed);
    Session.Vector = choice->Kind >= pictureKinds;
    if (Session.Vector) {
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(vector.data()), vector.size());
        ReportSave(SaveBytes(choice->Typed, bytes), Dialogs.ShownName(choice->Typed), Session);
        return;
    }
    const TSaveTarget target = {choice->Typed, KindNamed(kinds[choice->Kind].Name)};
    Session.PictureKind = target.Kind;
    SavePictureTo(*picture, target, Dialogs.ShownName(target.FileName), Session);
}
