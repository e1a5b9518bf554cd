/*
 * Checks the record built from a picture file: a header of 30 bytes followed by the file's bytes
 * unchanged. The tests write small files into a temporary folder, build records from them and read
 * the header's little-endian fields back at fixed offsets. They also cover files that are missing
 * or empty, which end in an LbxError and no record.
 */
#include "foundation/LbxError.h"
#include "foundation/LbxUtilsImageRecord.h"
#include "foundation/RUtilsFileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    return path;
}

qint32 Int32At(const QByteArray& record, int offset)
{
    return qFromLittleEndian<qint32>(record.constData() + offset);
}

} // namespace

TEST(ImageRecord, ThreeLettersGiveTheHeaderAndThePicture)
{
    QTemporaryDir folder;
    const QString path = WriteFile(folder, QStringLiteral("abc.jpg"), "abc");
    const QByteArray record = LbxUtils::FileToImageRecord(path, QDate(2013, 3, 1));

    // 30 header bytes and the 3 letters.
    ASSERT_EQ(record.size(), 33);
    EXPECT_EQ(record.left(4), QByteArray::fromHex("03201218"));
    // The picture's length, 3, without the header, lowest byte first.
    EXPECT_EQ(record.mid(4, 4), QByteArray::fromHex("03000000"));
    EXPECT_EQ(qFromLittleEndian<quint16>(record.constData() + 16), 4);
    // The checksum is the plain sum of the picture's bytes: 97 + 98 + 99 = 294.
    EXPECT_EQ(Int32At(record, 20), 294);
    // The day is stored as a count from 30 December 1899, which makes 1 March 2013 day 41334.
    EXPECT_EQ(Int32At(record, 24), 41334);
    EXPECT_EQ(record.right(3), QByteArray("abc"));
    for (const int offset : {8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 28, 29}) {
        EXPECT_EQ(record.at(offset), '\0') << offset;
    }
}

TEST(ImageRecord, TheChecksumCountsBytesAsUnsignedAndTodayIsTheDefaultDay)
{
    QTemporaryDir folder;
    const QByteArray picture = QByteArray::fromHex("ffd8ffe000104a464946") + QByteArray(1000, '\xff');
    const QString path = WriteFile(folder, QStringLiteral("photo.jpg"), picture);
    const QByteArray record = LbxUtils::FileToImageRecord(path);

    qint64 sum = 0;
    for (const char byte : picture) {
        // Where char is signed, FF would add -1 instead of 255 without this cast, and the sum
        // would not match the record's.
        sum += static_cast<unsigned char>(byte);
    }
    EXPECT_EQ(Int32At(record, 20), sum);
    EXPECT_EQ(Int32At(record, 4), record.size() - LbxUtils::ImageRecordHeaderSize);
    EXPECT_EQ(Int32At(record, 24), QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    EXPECT_EQ(record.mid(30), picture);
    EXPECT_EQ(RUtils::ReadFileBytes(path), picture);
}

TEST(ImageRecord, MissingAndEmptyFilesMakeNoRecord)
{
    QTemporaryDir folder;
    EXPECT_THROW(LbxUtils::FileToImageRecord(folder.filePath(QStringLiteral("missing.jpg"))), LbxError);
    const QString empty = WriteFile(folder, QStringLiteral("empty.jpg"), QByteArray());
    // Reading an empty file is no error in itself; it is the record that cannot be made from it.
    EXPECT_TRUE(RUtils::ReadFileBytes(empty).isEmpty());
    // Caught by hand because the error's number matters here, not just its type.
    try {
        LbxUtils::FileToImageRecord(empty);
        FAIL() << "an empty file made a record";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), LbxError::SubscriptOutOfRange);
    }
    EXPECT_THROW(RUtils::ReadFileBytes(QStringLiteral("C:\\photo.jpg")), LbxError);
}
