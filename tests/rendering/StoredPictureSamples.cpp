/*
 * Builds stored pictures in memory for tests: image files, records with a fixed header, and
 * pictures wrapped as objects. A package is made from the inside out, its label and content first
 * and the object around them after. Multi-byte numbers in the records and objects are written
 * lowest byte first. StreamClassLengthAt and NativeSizeAt find length fields in a finished object,
 * and WithU16 and WithU32 return a copy with a field overwritten, so a test can make a sample
 * whose lengths do not match.
 */
#include "StoredPictureSamples.h"

#include "support/NorvaleRecords.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

namespace StoredPictureSamples {

namespace {

QByteArray Written(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    writer.write(picture);
    return bytes;
}

QByteArray FromBytes(const NorvaleRecords::Bytes& bytes)
{
    // Copies the bytes, so the result outlives the argument.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Lowest byte first: 0x1C15 is stored as 15 1C.
void AppendU16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value & 0xFF)).append(char(value >> 8));
}

void AppendU32(QByteArray& bytes, quint32 value)
{
    AppendU16(bytes, quint16(value & 0xFFFF));
    AppendU16(bytes, quint16(value >> 16));
}

// The ending zero is part of the result and so of the sizes taken from it: "Package" gives 8
// bytes.
QByteArray ZeroEnded(const QByteArray& text)
{
    return text + '\0';
}

// Left and right halves of an 8 x 4 picture, as one value per pixel.
std::vector<std::uint8_t> Halves(std::uint8_t left, std::uint8_t right)
{
    // Row by row, 32 values in all; each row has four of the left value and then four of the
    // right.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            pixels.push_back(x < 4 ? left : right);
    return pixels;
}

} // namespace

// Red and green above, blue and yellow below. Halves are rounded down, so with a width of 5 the
// columns 0 and 1 are left and 2 to 4 are right.
QRgb QuarterColour(int width, int height, int x, int y)
{
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    if (!bottom)
        return right ? 0xFF00C000 : 0xFFE00000;
    return right ? 0xFFE0E000 : 0xFF0000E0;
}

QImage Quarters(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, QuarterColour(width, height, x, y));
    return picture;
}

QImage EightBitPicture(const QImage& picture)
{
    QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    // The colour table is brought to 256 entries even when the picture uses only a few.
    indexed.setColorCount(256);
    return indexed;
}

QByteArray JpegFile(const QImage& picture)
{
    return Written(picture, "jpeg");
}

// Replaces the JFIF segment of a real JPEG with an Exif one. The length counts its own two bytes
// and the six of the name, so 100 adds 92 zeros; below 8 none are added and the stated length is
// smaller than the segment.
QByteArray ExifJpegFile(const QImage& picture, quint16 segmentLength)
{
    const QByteArray jfif = JpegFile(picture);
    // FF D8, then the JFIF segment FF E0 with its big-endian length (which counts itself).
    const int jfifLength = (quint8(jfif[4]) << 8) | quint8(jfif[5]);
    QByteArray exif = QByteArray::fromHex("FFD8FFE1");
    exif.append(char(segmentLength >> 8));
    exif.append(char(segmentLength & 0xFF));
    exif += QByteArray("Exif\0\0", 6);
    exif += QByteArray(qMax(0, segmentLength - 8), '\0');
    // Skips the two markers, four bytes, and the JFIF segment: a length of 16 continues from byte
    // 20.
    return exif + jfif.mid(4 + jfifLength);
}

QByteArray BitmapFile(const QImage& picture)
{
    return Written(picture, "bmp");
}

QByteArray DeviceIndependentBitmap(const QImage& picture)
{
    // Drops the 14-byte file header, so the data begins with the bitmap's own information header.
    return BitmapFile(picture).mid(14);
}

// The header is 30 bytes, zero except for the type at offset 16. With zeroByte one more zero
// follows, and the data starts at 31 instead of 30.
QByteArray Record(qint16 type, const QByteArray& data, bool zeroByte)
{
    QByteArray record(30, '\0');
    qToLittleEndian<qint16>(type, record.data() + 16);
    if (zeroByte)
        record.append('\0');
    return record + data;
}

QByteArray GreyDeltaRecord()
{
    // Red alone is read because a grey has equal channels. Dividing by 4 brings 0 to 255 down to 0
    // to 63.
    return FromBytes(NorvaleRecords::DeltaRecord(8, 4, Halves(qRed(GreyLeft) / 4, qRed(GreyRight) / 4)));
}

QByteArray PaletteRecord()
{
    // Each entry is stored as blue, green, red. The pixels are the entry numbers, 0 on the left
    // and 1 on the right.
    const NorvaleRecords::Bytes palette = {std::uint8_t(qBlue(PaletteLeft)),   std::uint8_t(qGreen(PaletteLeft)),
                                           std::uint8_t(qRed(PaletteLeft)),    std::uint8_t(qBlue(PaletteRight)),
                                           std::uint8_t(qGreen(PaletteRight)), std::uint8_t(qRed(PaletteRight))};
    return FromBytes(NorvaleRecords::PaletteRecord(8, 4, palette, Halves(0, 1)));
}

QByteArray WrappedObject(const QByteArray& objectName, const QByteArray& className, const QByteArray& native)
{
    const QByteArray name = ZeroEnded(objectName);
    const QByteArray kind = ZeroEnded(className);
    QByteArray object;
    AppendU16(object, 0x1C15);
    // The header's full size: 20 fixed bytes and both names with their zeros. "Package" twice
    // gives 20 + 8 + 8 = 36.
    AppendU16(object, quint16(20 + name.size() + kind.size()));
    AppendU32(object, 2);
    AppendU16(object, quint16(name.size()));
    AppendU16(object, quint16(kind.size()));
    // Where the two names start, counted from the object's beginning: 20 and, for "Package", 28.
    AppendU16(object, 20);
    AppendU16(object, quint16(20 + name.size()));
    AppendU32(object, 0xFFFFFFFF);
    object += name + kind;
    // The object stream: version, format, the class name, topic and item name lengths, native data.
    AppendU32(object, 0x0501);
    AppendU32(object, 2);
    AppendU32(object, quint32(kind.size()));
    object += kind;
    AppendU32(object, 0);
    AppendU32(object, 0);
    AppendU32(object, quint32(native.size()));
    return object + native;
}

int StreamClassLengthAt(const QByteArray& wrapped)
{
    // The stream follows the header, and its version and format take 8 bytes. For a package the
    // field is at 36 + 8 = 44.
    return qFromLittleEndian<quint16>(wrapped.constData() + WrappedOffsets::HeaderSize) + 8;
}

int NativeSizeAt(const QByteArray& wrapped)
{
    const int classLengthAt = StreamClassLengthAt(wrapped);
    // Passes the class length field and two empty names' lengths, 12 bytes, and the class name
    // itself: 44 + 12 + 8 = 64 for a package. The length is read from the bytes, so find this
    // place before overwriting it.
    return classLengthAt + 12 + int(qFromLittleEndian<quint32>(wrapped.constData() + classLengthAt));
}

// A negative statedLength writes the content's real size. Another value is written as it is while
// the content stays whole, which gives a package whose length is wrong on purpose.
QByteArray PackageNative(const QByteArray& label, const QByteArray& content, qint64 statedLength)
{
    QByteArray native;
    AppendU16(native, 2);
    native += ZeroEnded(label) + ZeroEnded("C:\\Photos\\" + label);
    AppendU32(native, 0x00030000);
    AppendU32(native, 40);
    native += ZeroEnded("C:\\Temp\\" + label);
    AppendU32(native, quint32(statedLength < 0 ? content.size() : statedLength));
    return native + content;
}

QByteArray Package(const QByteArray& label, const QByteArray& content, qint64 statedLength)
{
    return WrappedObject("Package", "Package", PackageNative(label, content, statedLength));
}

// Works on its own copy, so one sample can serve several changes. The two bytes at the offset must
// lie inside the data.
QByteArray WithU16(QByteArray bytes, int offset, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + offset);
    return bytes;
}

QByteArray WithU32(QByteArray bytes, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
    return bytes;
}

} // namespace StoredPictureSamples
