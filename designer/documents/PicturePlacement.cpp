/*
 * Works out how large a picture appears and which file it is drawn from. Load gets the pixel size,
 * and for a large picture decodes it at the size from ReducedSize and stores that in the cache
 * folder. NaturalSize and FitToCard are plain arithmetic on sizes. CopyBeside stands apart from
 * these and compares contents to tell an equal file from a mere namesake. Failures come back as
 * empty optionals.
 */
#include "designer/documents/PicturePlacement.h"

#include "foundation/Variant.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>

namespace PicturePlacement {

namespace {

std::optional<QByteArray> HashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result().toHex();
}

// A file that cannot be read counts as different, so CopyBeside tries another name instead of
// reusing it.
bool SameBytes(const QString& one, const QString& other)
{
    const auto a = HashOf(one);
    const auto b = HashOf(other);
    return a && b && *a == *b && QFileInfo(one).size() == QFileInfo(other).size();
}

} // namespace

QSizeF NaturalSize(const QSize& pixels)
{
    return QSizeF(pixels.width() * 25.4 / DotsPerInch, pixels.height() * 25.4 / DotsPerInch);
}

QSizeF FitToCard(QSizeF size, double cardWidth, double cardHeight)
{
    // For a card 85 mm wide the limit is 102: a width of 110 becomes 104.5, then 99.275, and the
    // loop ends once the height fits too.
    while (size.width() > FitLimit * cardWidth || size.height() > FitLimit * cardHeight)
        size *= ShrinkStep;
    return size;
}

QSize ReducedSize(const QSize& pixels)
{
    // The conversion to double comes first, so the product cannot overflow an int. For 4000 by
    // 2000 pixels the ratio is 4 and the result 1000 by 500.
    const double ratio = double(pixels.width()) * pixels.height() / LargePixels;
    if (ratio <= 1)
        return pixels;
    return QSize(int(RoundHalfEven(pixels.width() / ratio)), int(RoundHalfEven(pixels.height() / ratio)));
}

QString CacheFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Qor/Brinlay/ImageCache/");
}

std::optional<Picture> Load(const QString& path)
{
    QImageReader reader(path);
    Picture picture;
    picture.pixels = reader.size();
    if (!picture.pixels.isValid()) {
        // Some formats tell their size only once decoded.
        const QImage image = reader.read();
        if (image.isNull())
            return std::nullopt;
        picture.pixels = image.size();
    }
    picture.file = path;
    const QSize reduced = ReducedSize(picture.pixels);
    picture.large = reduced != picture.pixels;
    if (!picture.large) {
        if (!reader.canRead())
            return std::nullopt;
        return picture;
    }
    // Has to be set before read, which then delivers the picture already reduced.
    reader.setScaledSize(reduced);
    const QImage image = reader.read();
    const auto hash = HashOf(path);
    if (image.isNull() || !hash)
        return std::nullopt;
    // Lossy pictures stay JPEG; everything else is kept losslessly.
    const bool jpeg = reader.format() == "jpeg" || reader.format() == "jpg";
    const QString folder = CacheFolder();
    if (!QDir().mkpath(folder))
        return std::nullopt;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The hash digits in the name give a changed picture a new cache file, so an existing one can
    // be used without writing it again.
    const QString target = folder + QFileInfo(path).completeBaseName() + QLatin1Char('-') +
                           QString::fromLatin1(hash->left(16)) +
                           (jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png"));
    if (!QFileInfo::exists(target)) {
        // QSaveFile puts the file in place at commit, so a failed write leaves no partial copy
        // that a later call would find and use.
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, jpeg ? "JPEG" : "PNG") || !file.commit())
            return std::nullopt;
    }
    picture.file = target;
    return picture;
}

std::optional<QString> CopyBeside(const QString& source, const QString& folder)
{
    const QFileInfo info(source);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString target = folder + info.fileName();
    // Tries "a.png", "a (2).png", "a (3).png" and so on until a name is free or holds equal bytes.
    // A readable source that already lies in the folder is found equal to itself and not copied.
    for (int number = 2; QFileInfo::exists(target); ++number) {
        if (SameBytes(source, target))
            return target;
        target = folder + info.completeBaseName() + QStringLiteral(" (%1)").arg(number) + suffix;
    }
    if (!QFile::copy(source, target))
        return std::nullopt;
    return target;
}

} // namespace PicturePlacement
