/*
 * Exercises loading, saving, scaling, copying and turning pictures, using one small sample whose
 * two coloured corners show which way round a result lies. Results come back through an image
 * passed by reference. A failed load is reported by the return value, a failed save by an
 * LbxError.
 */
#include "foundation/ImageExpress.h"
#include "foundation/LbxError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// 4 x 2 pixels: red top-left, blue bottom-right, white elsewhere.
QImage Sample()
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(3, 1, qRgb(0, 0, 255));
    return image;
}

} // namespace

TEST(ImageExpress, FilesLoadByTheirExtensionOrTheirContents)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("logo.png"));
    // PNG bytes under a .jpg name: the load must fall back on the contents when the extension
    // misleads.
    const QString misnamed = folder.filePath(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(Sample().save(png, "PNG"));
    ASSERT_TRUE(Sample().save(misnamed, "PNG"));

    for (const QString& path : {png, misnamed}) {
        QImage image;
        ASSERT_TRUE(ImageExpress::LoadFileIntoImage(path, image)) << path.toStdString();
        EXPECT_EQ(image.size(), QSize(4, 2));
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    }
    // A failed load must leave the caller's picture as it was, so this one starts out filled.
    QImage kept = Sample();
    EXPECT_FALSE(ImageExpress::LoadFileIntoImage(folder.filePath(QStringLiteral("missing.png")), kept));
    EXPECT_EQ(kept.size(), QSize(4, 2));
}

TEST(ImageExpress, SavingWritesAJpegWhateverTheExtension)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("capture.bmp"));
    ImageExpress::SaveImageToFile(Sample().scaled(64, 32), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A JPEG stream starts with FF D8 FF, so the .bmp name did not choose the format.
    EXPECT_EQ(file.read(3), QByteArray::fromHex("ffd8ff"));
    QImage loaded;
    EXPECT_TRUE(ImageExpress::LoadFileIntoImage(path, loaded));
    EXPECT_EQ(loaded.size(), QSize(64, 32));
    EXPECT_THROW(ImageExpress::SaveImageToFile(Sample(), folder.filePath(QStringLiteral("no/such/folder/x.jpg"))),
                 LbxError);
}

TEST(ImageExpress, CopyingScalesToTheTargetsSizeAndRotatingTurnsClockwise)
{
    QImage target;
    ImageExpress::CopyPictureIntoImage(Sample(), target, QSize(8, 4));
    EXPECT_EQ(target.size(), QSize(8, 4));

    QImage rotated;
    ImageExpress::RotatePicture(Sample(), 90, rotated);
    ASSERT_EQ(rotated.size(), QSize(2, 4));
    // Turned clockwise, a pixel (x, y) of a picture of height 2 lands at (1 - y, x): red goes from
    // (0, 0) to (1, 0) and blue from (3, 1) to (0, 3).
    EXPECT_EQ(rotated.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(rotated.pixel(0, 3), qRgb(0, 0, 255));

    QImage picture;
    ImageExpress::SetImagePicture(Sample(), picture);
    EXPECT_EQ(picture, Sample());
}
