/*
 * Packs a picture into the stored image record. The path overloads narrow down to the in-memory
 * one, supplying today's date and then the file's bytes, and that one makes the size and checksum
 * checks before it builds the header.
 */
#include "foundation/LbxUtilsImageRecord.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsFileBytes.h"

#include <QtEndian>
#include <limits>

namespace {

// T fixes the width of the field, so callers name it explicitly. There is no bounds check: offset
// plus sizeof(T) must stay within the record.
template <typename T> void Put(QByteArray& record, int offset, T value)
{
    qToLittleEndian(value, record.data() + offset);
}

} // namespace

namespace LbxUtils {

QByteArray FileToImageRecord(const QString& path)
{
    return FileToImageRecord(path, QDate::currentDate());
}

QByteArray FileToImageRecord(const QString& path, const QDate& day)
{
    const QByteArray picture = RUtils::ReadFileBytes(path);
    if (picture.isEmpty()) {
        throw LbxError(LbxError::SubscriptOutOfRange, QStringLiteral("The picture file is empty: ") + path);
    }
    return FileToImageRecord(picture, day);
}

QByteArray FileToImageRecord(const QByteArray& picture, const QDate& day)
{
    if (picture.isEmpty()) {
        throw LbxError(LbxError::SubscriptOutOfRange, QStringLiteral("The picture is empty"));
    }
    if (picture.size() > std::numeric_limits<qint32>::max() - ImageRecordHeaderSize) {
        throw LbxError(LbxError::Overflow);
    }
    qint64 checksum = 0;
    for (const char byte : picture) {
        // Plain char may be signed; without the cast a byte FF would count as -1 instead of 255.
        // The bytes FF D8 give 255 + 216 = 471.
        checksum += static_cast<unsigned char>(byte);
    }
    if (checksum > std::numeric_limits<qint32>::max()) {
        throw LbxError(LbxError::Overflow);
    }
    // Filled with zeros so that the width, height and reserved fields, which are not written
    // below, are stored as 0.
    QByteArray record(ImageRecordHeaderSize, '\0');
    Put<quint32>(record, 0, ImageRecordMagic);
    Put<qint32>(record, 4, static_cast<qint32>(picture.size()));
    Put<quint16>(record, 16, ImageRecordTypeJpeg);
    Put<qint32>(record, 20, static_cast<qint32>(checksum));
    Put<qint32>(record, 24, static_cast<qint32>(DateSerial::FromDate(day)));
    return record + picture;
}

} // namespace LbxUtils
