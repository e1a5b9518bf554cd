// The stored person-image record: a 30-byte little-endian header followed by the picture file,
// as the visitor, staff and diary-theme pictures are kept in the database.
//
//   offset  size  field
//      0     4    magic 0x18122003 (bytes 03 20 12 18)
//      4     4    N, the number of picture bytes after the header
//      8     2    width, 0          10  2  height, 0        12  4  reserved, 0
//     16     2    type: 4, a JPEG file (readers also know 2 and 3, compressed pictures, and 5,
//                 a bitmap file)
//     18     2    reserved, 0
//     20     4    checksum: the sum of the N picture bytes, each 0 to 255
//     24     4    the day the record was made, days since 30 December 1899
//     28     2    reserved, 0
//     30     N    the picture file, unchanged
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace LbxUtils {

inline constexpr quint32 ImageRecordMagic = 0x18122003;
inline constexpr int ImageRecordHeaderSize = 30;
inline constexpr quint16 ImageRecordTypeJpeg = 4;

// The record of the file, made today. Throws LbxError when the file cannot be read, for an empty
// file (subscript out of range) and when the checksum leaves the signed 32-bit range (overflow).
QByteArray FileToImageRecord(const QString& path);
// The same, dated on the given day.
QByteArray FileToImageRecord(const QString& path, const QDate& day);
// The record of a picture file's bytes held in memory, with the same checks.
QByteArray FileToImageRecord(const QByteArray& picture, const QDate& day);

} // namespace LbxUtils
