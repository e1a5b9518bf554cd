/*
 * Loads, scales, saves and rotates pictures held as QImage values. Paths pass through
 * RUtils::LocalFilePath before a file is opened; a failed load returns false, while a failed save
 * throws LbxError. Scaling and rotating first put the source into the target through
 * SetImagePicture and then replace it with the transformed result.
 */
#include "foundation/ImageExpress.h"

#include "foundation/LbxError.h"
#include "foundation/RUtilsPaths.h"

#include <QImageReader>
#include <QImageWriter>
#include <QTransform>

namespace {

constexpr int PhotoQuality = 90;

} // namespace

namespace ImageExpress {

bool LoadFileIntoImage(const QString& filePath, QImage& image)
{
    const std::optional<QString> local = RUtils::LocalFilePath(filePath);
    if (!local || local->isEmpty()) {
        return false;
    }
    QImageReader reader(*local);
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        // A file whose extension does not tell its format: let the readers look at its contents.
        QImageReader byContents(*local);
        byContents.setDecideFormatFromContent(true);
        loaded = byContents.read();
    }
    if (loaded.isNull()) {
        return false;
    }
    // Assigned after both attempts are decided, so a failed load leaves the caller's picture
    // untouched.
    image = loaded;
    return true;
}

void CopyPictureIntoImage(const QImage& source, QImage& target, const QSize& targetSize)
{
    SetImagePicture(source, target);
    // A target size with a width or height of zero or less leaves the picture at its own size.
    if (!target.isNull() && !targetSize.isEmpty()) {
        target = target.scaled(targetSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
}

void SaveImageToFile(const QImage& image, const QString& filePath)
{
    const std::optional<QString> local = RUtils::LocalFilePath(filePath);
    if (!local || local->isEmpty()) {
        throw LbxError(LbxError::PathNotFound, QStringLiteral("Path not found: ") + filePath);
    }
    QImageWriter writer(*local, "jpeg");
    writer.setQuality(PhotoQuality);
    if (!writer.write(image)) {
        throw LbxError(75, QStringLiteral("Cannot save the picture to ") + filePath + QStringLiteral(": ") +
                               writer.errorString());
    }
}

void RotatePicture(const QImage& picture, qint16 angle, QImage& image)
{
    SetImagePicture(picture, image);
    // A picture of 100 by 50 turned by 90 degrees becomes 50 by 100.
    image = image.transformed(QTransform().rotate(angle), Qt::SmoothTransformation);
}

void SetImagePicture(const QImage& picture, QImage& image)
{
    // QImage shares its pixels until one side changes, so no pixel data is copied here.
    image = picture;
}

} // namespace ImageExpress
