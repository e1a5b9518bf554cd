/*
 * Passes a picture through the one imaging holder that every Load uses into the entry's own
 * holder, and stamps the time by which the cache later picks entries to drop.
 */
#include "rendering/BitmapCacheEntry.h"

#include "foundation/ImageExpress.h"
#include "foundation/LbxError.h"
#include "rendering/QorImage.h"
#include "rendering/Storage.h"

void BitmapCacheEntry::Load(const QString& fileName)
{
    QImage& imaging = Storage::Instance().ImgX();
    imaging = QImage();
    if (!ImageExpress::LoadFileIntoImage(fileName, imaging))
        throw LbxError(LbxError::FileNotFound, QStringLiteral("Cannot read the picture ") + fileName);
    // SetHolder must come before Load; without a holder the load stops here, before Name, Hits or
    // LastCacheHit change.
    if (m_holder == nullptr)
        throw LbxError(LbxError::ObjectNotSet);
    m_holder->SetPicture(imaging);
    // The imaging holder keeps no second copy of a cached picture.
    imaging = QImage();
    Name = fileName;
    LastCacheHit = QDateTime::currentDateTime();
    Hits = 0;
}

QorImage* BitmapCacheEntry::Bitmap()
{
    if (Hits < 32767)
        ++Hits;
    LastCacheHit = QDateTime::currentDateTime();
    return m_holder;
}
