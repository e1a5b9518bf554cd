/*
 * Works out the darkened and highlighted pictures in memory and keeps the one photo file: Write
 * replaces it, Discard removes it.
 */
#include "capture/CapturePhoto.h"

#include "foundation/LbxError.h"
#include "foundation/RUtilsPaths.h"

#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace CapturePhoto {

QImage Darkened(const QImage& frame)
{
    // Fixes the pixels at 32 bits, which the cast to QRgb below relies on. Writing through
    // scanLine detaches the copy, so the frame stays unchanged.
    QImage darkened = frame.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < darkened.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(darkened.scanLine(y));
        for (int x = 0; x < darkened.width(); ++x) {
            const QRgb pixel = line[x];
            // A red of 200 becomes 150 and one of 30 becomes 0 instead of wrapping round.
            line[x] = qRgb(qMax(0, qRed(pixel) - DarkenBy), qMax(0, qGreen(pixel) - DarkenBy),
                           qMax(0, qBlue(pixel) - DarkenBy));
        }
    }
    return darkened;
}

QImage Highlighted(const QImage& frame, const QImage& darkened, const QRect& area)
{
    // Shares the pixels until the painter detaches them, so the caller's darkened picture can be
    // used again for the next rectangle.
    QImage shown = darkened;
    QPainter painter(&shown);
    painter.drawImage(area.topLeft(), frame, area);
    return shown;
}

QString FilePath()
{
    return RUtils::TempFilePath(QStringLiteral("lbxtemp.jpg"));
}

void Write(const QImage& picture, int quality)
{
    const QString path = FilePath();
    QSaveFile file(path);
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(quality);
    // Stops at the first failure; without the commit an earlier photo stays as it was.
    if (!file.open(QIODevice::WriteOnly) || !writer.write(picture) || !file.commit())
        throw LbxError(75,
                       QStringLiteral("Cannot save the photo to ") + path + QStringLiteral(": ") +
                           (writer.error() != QImageWriter::UnknownError ? writer.errorString() : file.errorString()));
}

void Discard()
{
    QFile::remove(FilePath());
}

} // namespace CapturePhoto
