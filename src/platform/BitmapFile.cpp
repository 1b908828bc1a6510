#include <QImage>
#include <QString>

#include "Graphics.h"

bool TBitmap::SaveToFile(const std::string& FileName, TPictureFileFormat Format) const
{
    if (FWidth <= 0 || FHeight <= 0)
        return false;
    const QImage view(FBits.get(), FWidth, FHeight, FStride, QImage::Format_BGR888);
    const char* format = Format == TPictureFileFormat::Png ? "PNG" : Format == TPictureFileFormat::Bmp ? "BMP" : "PPM";
    // A light compression: the picture is mostly white and compresses well at any level.
    const int quality = Format == TPictureFileFormat::Png ? 80 : -1;
    return view.save(QString::fromLocal8Bit(FileName.data(), static_cast<qsizetype>(FileName.size())), format, quality);
}
