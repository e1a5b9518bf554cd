/*
 * Loads pictures from disk on first request and serves later requests from a cache keyed by file
 * name.
 */
#include "diary/DiaryGraphics.h"

#include "foundation/Notifier.h"
#include "foundation/ProgramValues.h"

#include <QHash>
#include <QImageReader>

namespace {

QHash<QString, QImage>& Pictures()
{
    static QHash<QString, QImage> pictures;
    return pictures;
}

} // namespace

namespace DiaryGraphics {

QString Folder()
{
    return ProgramValues::ProgramFolder() + QStringLiteral("Graphics/Diary/");
}

// The reference points into the cache: use or copy the image before the next call of Picture or
// Forget.
const QImage& Picture(const QString& fileName)
{
    QHash<QString, QImage>& pictures = Pictures();
    auto found = pictures.find(fileName);
    if (found != pictures.end())
        return *found;
    QImageReader reader(Folder() + fileName);
    QImage picture = reader.read();
    if (picture.isNull())
        Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Img not found"),
                                 reader.errorString() + QStringLiteral(": ") + Folder() + fileName);
    // A null image is stored too, so the next request finds it and neither reads the disk nor
    // reports again.
    return *pictures.insert(fileName, picture);
}

void Forget()
{
    Pictures().clear();
}

} // namespace DiaryGraphics
