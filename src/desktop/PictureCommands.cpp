#include "desktop/PictureCommands.h"

#include <cstring>
#include <exception>

namespace {

std::vector<TFileKind> PictureKinds()
{
    std::vector<TFileKind> kinds;
    for (const TSaveKind& kind : SaveKinds)
        kinds.push_back({kind.Description, kind.Ending});
    return kinds;
}

std::size_t IndexOf(TPictureFileFormat Format)
{
    return static_cast<std::size_t>(&SaveKindOf(Format) - SaveKinds.data());
}

// The kind of the picture as vector graphics, after the bitmap kinds where the image gives it.
const TFileKind VectorKind = {"SVG drawing", ".svg"};

// The name and kind of the last picture saved in this session: the next dialog proposes them.
struct TLastPicture {
    std::string BaseName = "mesh";
    TPictureFileFormat Format = TPictureFileFormat::Png;
    bool Vector = false; // saved as vector graphics
};

TLastPicture& LastPicture()
{
    static TLastPicture last;
    return last;
}

} // namespace

const TSaveKind& SaveKindOf(TPictureFileFormat Format)
{
    for (const TSaveKind& kind : SaveKinds)
        if (kind.Format == Format)
            return kind;
    return SaveKinds.front();
}

const TBitmap* PictureOf(const TImage& Image)
{
    const TBitmap* bitmap = Image.Picture()->BitmapIfAny();
    return bitmap && bitmap->Width() > 0 && bitmap->Height() > 0 ? bitmap : nullptr;
}

TSaveTarget SaveTarget(const std::string& Typed, TPictureFileFormat Chosen)
{
    std::size_t kind = IndexOf(Chosen);
    const std::string name = NameWithEnding(Typed, PictureKinds(), kind);
    return {name, SaveKinds[kind].Format};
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

bool SavePictureTo(const TBitmap& Picture, const TSaveTarget& Target, const std::string& ShownName)
{
    return ReportSave(SavePicture(Picture, Target), ShownName);
}

void SavePictureAs(const TImage& Image, TSaveDialogs& Dialogs)
{
    const TBitmap* bitmap = PictureOf(Image);
    if (!bitmap)
        return;
    // The dialog waits in a loop of its own, inside the handler that chose the command; a drawing
    // that was under way waits too, but whatever else might draw meanwhile cannot reach this copy.
    const std::unique_ptr<TBitmap> picture = CopyOfPicture(*bitmap);
    const std::string vector = Image.VectorPicture ? Image.VectorPicture() : std::string();
    std::vector<TFileKind> kinds = PictureKinds();
    if (!vector.empty())
        kinds.push_back(VectorKind);
    TLastPicture& last = LastPicture();
    const std::size_t proposed = last.Vector && !vector.empty() ? SaveKinds.size() : IndexOf(last.Format);
    const auto choice = AskSaveName(Dialogs, "Save Picture As", kinds, proposed, last.BaseName);
    if (!choice)
        return;
    if (choice->Kind == SaveKinds.size()) {
        last = {BaseNameOf(choice->Typed), last.Format, true};
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(vector.data()), vector.size());
        ReportSave(SaveBytes(choice->Typed, bytes), Dialogs.ShownName(choice->Typed));
        return;
    }
    const TSaveTarget target = {choice->Typed, SaveKinds[choice->Kind].Format};
    last = {BaseNameOf(target.FileName), target.Format, false};
    SavePictureTo(*picture, target, Dialogs.ShownName(target.FileName));
}
