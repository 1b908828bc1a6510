/*
 * Takes a control's bitmap to a file in separate steps that share no state: find a picture with
 * pixels, copy it, settle name and format, encode in memory, write. Failures to encode or write
 * come back as values, which are worded for the user here.
 */
#include "files/PictureSave.h"

#include <cstring>
#include <exception>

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
    // A recognised ending that is not offered falls through: "mesh.ppm" with PNG chosen becomes
    // "mesh.ppm.png".
    if (const auto named = FormatOfName(Typed))
        for (const TSaveKind& kind : SaveKinds)
            if (kind.Format == *named)
                return {Typed, kind.Format};
    const TSaveKind& chosen = SaveKindOf(Chosen);
    const bool endsInDot = !Typed.empty() && Typed.back() == '.';
    // Adding 1 to the ending skips its dot, as the name already has one.
    return {Typed + (endsInDot ? chosen.Ending + 1 : chosen.Ending), chosen.Format};
}

std::unique_ptr<TBitmap> CopyOfPicture(const TBitmap& Picture)
{
    auto copy = std::make_unique<TBitmap>();
    copy->SetPixelFormat(Picture.PixelFormat());
    copy->SetWidth(Picture.Width());
    copy->SetHeight(Picture.Height());
    // Three bytes a pixel: the picture must be 24-bit.
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(Picture.Width());
    for (std::int32_t r = 0; r < Picture.Height(); ++r)
        std::memcpy(copy->ScanLine(r), Picture.ScanLine(r), rowBytes);
    return copy;
}

std::optional<TWriteFailure> SavePicture(const TBitmap& Picture, const TSaveTarget& Target)
{
    // Asked before encoding, so a refused name costs no work; InPlace stays false.
    if (auto reason = CannotWrite(Target.FileName))
        return TWriteFailure{std::move(*reason)};
    std::vector<std::uint8_t> bytes;
    try {
        // Encoding finishes before any file is touched, so a failure here leaves an existing file
        // intact.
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
