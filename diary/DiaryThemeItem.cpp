/*
 * Moves one theme element between its database row, its decoded picture and the picture record
 * that is stored. InitFromRS fills the element from a row and LoadLbxPicture replaces its picture
 * from a file. TakePicture sets TImage, the file name and the record together for a new picture,
 * so that what is painted and what Save writes stay in step.
 */
#include "diary/DiaryThemeItem.h"

#include "database/LbxDatabase.h"
#include "diary/DiaryGraphics.h"
#include "diary/DiaryProcedures.h"
#include "foundation/LbxError.h"
#include "foundation/LbxUtilsImageRecord.h"
#include "foundation/Notifier.h"
#include "rendering/StoredPictureReader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace {

// The error number of a picture that cannot be shown.
constexpr int InvalidPicture = 481;

} // namespace

bool DiaryThemeItem::InitFromRS(const std::shared_ptr<RecordSet>& rs)
{
    if (!rs || rs->AtEnd())
        return false;
    try {
        m_id = rs->Field(QStringLiteral("Id")).ToLong();
        const Variant theme = rs->Field(QStringLiteral("DiaryThemeId"));
        m_themeId = theme.IsNull() ? -1 : theme.ToLong();
        const Variant colour = rs->Field(QStringLiteral("LongValue"));
        TColor = colour.IsNull() ? 0 : colour.ToLong();
        // The type is reset first, so a failed lookup leaves ItemType 0, neither colour nor
        // picture, instead of the type of a row loaded earlier.
        m_type = DiaryThemeItemType();
        m_typeId = rs->Field(QStringLiteral("DiaryThemeTypeId")).ToLong();
        m_type.InitById(m_typeId);

        const std::optional<QByteArray> stored = rs->Binary(QStringLiteral("ImageData"));
        if (stored) {
            const StoredPicture picture = StoredPictureReader::Read(*stored, StoredPictureReader::Kinds::Every);
            if (picture.outcome != StoredPicture::Outcome::Picture)
                throw LbxError(InvalidPicture,
                               picture.text.isEmpty() ? QStringLiteral("Invalid picture") : picture.text);
            TImage = picture.picture;
            // The record is kept exactly as read, so saving an untouched picture does not compress
            // it as JPEG again.
            m_imageData = stored;
        } else if (m_type.ItemType == DiaryThemeItemType::Image) {
            // A picture element stored without data takes the default header, record included, and
            // the next Save writes that record.
            LoadLbxPicture(QString());
        } else {
            m_imageData.reset();
            TImage = QImage();
        }
        return true;
    } catch (const LbxError& error) {
        Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Error"),
                                 QStringLiteral("DiaryThemeItem: ") + error.Description());
        return false;
    }
}

bool DiaryThemeItem::LoadLbxPicture(const QString& file)
{
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        TakePicture(DiaryGraphics::Picture(DiaryGraphics::DefaultHeader), DiaryGraphics::DefaultHeader);
        return true;
    }
    QImageReader reader(file);
    const QSize size = reader.size();
    // The size is asked for before decoding, so an oversized picture is refused without being
    // unpacked. The product is taken in 64 bits: 50000 by 50000 is 2,500,000,000, more than a
    // 32-bit int holds.
    if (size.isValid() && qint64(size.width()) * size.height() > StoredPictureReader::MaxPixels)
        return false;
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    TakePicture(picture, QFileInfo(file).fileName());
    return true;
}

// A null picture clears the record as well. If the JPEG writer produces no bytes, the record stays
// empty although TImage is set.
void DiaryThemeItem::TakePicture(const QImage& picture, const QString& fileName)
{
    TImage = picture;
    m_imageFile = fileName;
    if (picture.isNull()) {
        m_imageData.reset();
        return;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.write(picture);
    m_imageData =
        jpeg.isEmpty() ? std::nullopt : std::optional(LbxUtils::FileToImageRecord(jpeg, QDate::currentDate()));
}

bool DiaryThemeItem::Save(qint32 themeId)
{
    // An element with no theme yet has m_themeId -1, so its first Save needs a positive theme id.
    if (themeId > 0)
        m_themeId = themeId;
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SaveDiaryThemeItem"));
    query.AddIntParameter(QStringLiteral("@Id"), m_id);
    query.AddIntParameter(QStringLiteral("@DiaryThemeId"), m_themeId);
    query.AddIntParameter(QStringLiteral("@Colour"), TColor);
    query.AddIntParameter(QStringLiteral("@ItemType"), m_typeId);
    query.AddStringParameter(QStringLiteral("@ImageValue"), m_imageFile, m_imageFile.size() + 1);
    query.AddBinaryParameter(QStringLiteral("@ImageData"), m_imageData);
    // The returned id replaces the one sent, so a later Save of this object names the stored row.
    m_id = DiaryProcedures::ReturnedId(query);
    return m_id >= 1;
}

// Colour, picture, type and record are carried over; only the two ids go back to -1, so saving the
// copy does not name the original's row.
DiaryThemeItem DiaryThemeItem::Unstored() const
{
    DiaryThemeItem copy = *this;
    copy.m_id = -1;
    copy.m_themeId = -1;
    return copy;
}
