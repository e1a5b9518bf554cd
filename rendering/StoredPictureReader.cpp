#include "rendering/StoredPictureReader.h"

#include "foundation/LbxError.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/SupportLibrary.h"
#include "foundation/Windows1252.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryFile>
#include <QtEndian>
#include <stdexcept>

namespace {

constexpr quint32 BareJpegStart = 0xE0FFD8FF; // FF D8 FF E0: start of image, then the JFIF marker
constexpr quint16 WrappedObjectSignature = 0x1C15;
constexpr qint64 RecordHeaderSize = 30;
constexpr qint64 WrappedHeaderSize = 20;
constexpr qint64 BitmapFileHeaderSize = 14;
constexpr qint64 BitmapInfoHeaderSize = 40;
constexpr quint32 BitFieldsCompression = 3;

// Why the bytes cannot be shown; becomes the Failure outcome.
class Unreadable : public std::runtime_error
{
public:
    explicit Unreadable(const QString& reason) : std::runtime_error("unreadable picture"), m_reason(reason) {}
    const QString& Reason() const { return m_reason; }

private:
    QString m_reason;
};

// The field's bytes, read only after each range has been checked against them.
class Buffer
{
public:
    explicit Buffer(const QByteArray& bytes) : m_bytes(bytes) {}

    qint64 Size() const { return m_bytes.size(); }

    void Require(qint64 offset, qint64 length, const char* what) const
    {
        if (offset < 0 || length < 0 || offset > Size() || length > Size() - offset)
            throw Unreadable(QStringLiteral("The stored picture ends inside its ") + QLatin1String(what));
    }
    quint16 U16(qint64 offset, const char* what) const { return quint16(Number(offset, 2, what)); }
    quint32 U32(qint64 offset, const char* what) const { return Number(offset, 4, what); }
    QByteArray Slice(qint64 offset, qint64 length, const char* what) const
    {
        Require(offset, length, what);
        return m_bytes.mid(offset, length);
    }
    // A text of a fixed length, cut at its first zero byte.
    QString Text(qint64 offset, qint64 length, const char* what) const
    {
        QByteArray text = Slice(offset, length, what);
        const qsizetype zero = text.indexOf('\0');
        if (zero >= 0)
            text.truncate(zero);
        return Windows1252::Decode(text);
    }
    // The text from the position up to its zero byte; the position then stands after the zero.
    QString ZeroTerminated(qint64& position, const char* what) const
    {
        Require(position, 0, what);
        const qsizetype zero = m_bytes.indexOf('\0', position);
        if (zero < 0)
            throw Unreadable(QStringLiteral("The stored picture's ") + QLatin1String(what) +
                             QStringLiteral(" has no end"));
        const QString text = Windows1252::Decode(m_bytes.mid(position, zero - position));
        position = zero + 1;
        return text;
    }

private:
    // A little-endian number of that many bytes, put together byte by byte.
    quint32 Number(qint64 offset, int size, const char* what) const
    {
        Require(offset, size, what);
        quint32 number = 0;
        for (int i = size - 1; i >= 0; --i)
            number = (number << 8) | quint8(m_bytes.at(offset + i));
        return number;
    }

    const QByteArray& m_bytes;
};

// A JPEG, GIF or bitmap file held in memory, told apart by its contents as the standard picture
// loader does; its size is read from its header first, so that a huge picture is never decoded.
QImage DecodePictureFile(const QByteArray& file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "gif" && format != "bmp")
        throw Unreadable(QStringLiteral("The picture data is not a JPEG, GIF or bitmap file"));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > StoredPictureReader::MaxPixels)
        throw Unreadable(QStringLiteral("The picture is larger than 64 megapixels"));
    QImage picture = reader.read();
    if (picture.isNull())
        throw Unreadable(QStringLiteral("The picture data cannot be decoded: ") + reader.errorString());
    return picture;
}

StoredPicture Shown(const QImage& picture)
{
    return {StoredPicture::Outcome::Picture, picture, QString()};
}

StoredPicture Told(const QString& message)
{
    return {StoredPicture::Outcome::Message, QImage(), message};
}

// A device-independent bitmap: its information header, colour table and pixels behind a bitmap
// file header whose pixel offset counts the header and the colour table, so that pictures with a
// palette load as well as 24-bit ones.
QImage DecodeDeviceIndependentBitmap(const QByteArray& dib)
{
    const Buffer bitmap(dib);
    const quint32 headerSize = bitmap.U32(0, "bitmap information header");
    if (headerSize < BitmapInfoHeaderSize)
        throw Unreadable(QStringLiteral("The stored bitmap's information header is too short"));
    bitmap.Require(0, headerSize, "bitmap information header");
    const quint16 bitCount = bitmap.U16(14, "bitmap information header");
    const quint32 compression = bitmap.U32(16, "bitmap information header");
    const quint32 coloursUsed = bitmap.U32(32, "bitmap information header");
    qint64 colours = coloursUsed;
    if (colours == 0 && bitCount <= 8)
        colours = qint64(1) << bitCount;
    const qint64 masks = (compression == BitFieldsCompression && headerSize == BitmapInfoHeaderSize) ? 12 : 0;
    const qint64 pixelOffset = BitmapFileHeaderSize + headerSize + masks + colours * 4;

    QByteArray file(BitmapFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(BitmapFileHeaderSize + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(quint32(pixelOffset), file.data() + 10);
    return DecodePictureFile(file + dib);
}

// The content of a packaged file, shown when its label names a picture kind the loader knows.
StoredPicture ReadPackage(const Buffer& buffer, qint64 position)
{
    position += 2;
    const QString label = buffer.ZeroTerminated(position, "package label");
    buffer.ZeroTerminated(position, "package source path");
    position += 8;
    buffer.ZeroTerminated(position, "package temporary path");
    const quint32 length = buffer.U32(position, "package content size");
    const QByteArray content = buffer.Slice(position + 4, length, "package content");
    const QString extension = RUtils::ExtensionOf(label).toLower();
    static const QStringList shown = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"),
                                      QStringLiteral("bmp"), QStringLiteral("gif")};
    if (!shown.contains(extension))
        return Told(QStringLiteral("Cannot show ") + RUtils::ExtensionOf(label) + QStringLiteral(" files."));
    return Shown(DecodePictureFile(content));
}

StoredPicture ReadWrappedObject(const Buffer& buffer)
{
    buffer.Require(0, WrappedHeaderSize, "object header");
    const qint64 headerSize = buffer.U16(2, "object header");
    const QString objectName =
        buffer.Text(buffer.U16(12, "object header"), buffer.U16(8, "object header"), "object name");
    buffer.Text(buffer.U16(14, "object header"), buffer.U16(10, "object header"), "class name");

    const qint64 classLength = buffer.U32(headerSize + 8, "object stream");
    buffer.Text(headerSize + 12, classLength, "stream class name");
    const qint64 nativeSize = buffer.U32(headerSize + 20 + classLength, "object stream");
    const qint64 native = headerSize + 24 + classLength;
    buffer.Require(native, nativeSize, "native data");

    if (objectName.compare(QStringLiteral("package"), Qt::CaseInsensitive) == 0)
        return ReadPackage(buffer, native);
    if (objectName.compare(QStringLiteral("bitmap image"), Qt::CaseInsensitive) == 0)
        return Shown(DecodePictureFile(buffer.Slice(native, nativeSize, "native data")));
    if (objectName.compare(QStringLiteral("picture"), Qt::CaseInsensitive) == 0)
        return Shown(DecodeDeviceIndependentBitmap(buffer.Slice(native, nativeSize, "native data")));
    return Told(QStringLiteral("Do not know what to do with OLE type ") + objectName);
}

// The support library's decoder of compressed records, bound when first needed.
using DecompressToFile = int (*)(const void* record, size_t length, const char* fileName);

DecompressToFile Decompressor()
{
    static const auto decompress = reinterpret_cast<DecompressToFile>(SupportLibrary::Resolve("DecompressImageToLen"));
    if (decompress == nullptr)
        throw Unreadable(QStringLiteral("The support library libnorvale.so cannot be loaded"));
    return decompress;
}

// The support library writes the picture to a file of a name no other reader uses, in this
// user's private temporary folder; the file goes once the picture is loaded.
StoredPicture ReadCompressed(const QByteArray& record)
{
    const DecompressToFile decompress = Decompressor();
    QTemporaryFile file(RUtils::TempFilePath(QStringLiteral("NorvaleXXXXXX.bmp")));
    if (!file.open())
        throw Unreadable(QStringLiteral("Cannot create a temporary picture file: ") + file.errorString());
    file.close();
    if (decompress(record.constData(), size_t(record.size()), QFile::encodeName(file.fileName()).constData()) != 0)
        return {StoredPicture::Outcome::Declined, QImage(), QString()};
    QFile decoded(file.fileName());
    if (!decoded.open(QIODevice::ReadOnly))
        throw Unreadable(QStringLiteral("Cannot read the decoded picture: ") + decoded.errorString());
    return Shown(DecodePictureFile(decoded.readAll()));
}

// Where the JPEG of a type 4 record starts: right after the header (the shared record builder) or
// one byte later, behind the zero byte that SaveJPGToField writes, wherever its start of image
// (FF D8) stands. Data that starts with neither keeps the older rule: a "J" at 36 (the JFIF
// identifier of a JPEG right after the header) means 30. That rule alone misreads the Exif files
// of the second writer whose segment length puts a "J" at 36.
qint64 JpegStart(const QByteArray& bytes, const Buffer& buffer)
{
    const auto startOfImageAt = [&bytes](qint64 offset) {
        return bytes.size() >= offset + 2 && quint8(bytes.at(offset)) == 0xFF && quint8(bytes.at(offset + 1)) == 0xD8;
    };
    for (const qint64 start : {RecordHeaderSize, RecordHeaderSize + 1}) {
        if (startOfImageAt(start))
            return start;
    }
    buffer.Require(36, 1, "JPEG data");
    return bytes.at(36) == 'J' ? RecordHeaderSize : RecordHeaderSize + 1;
}

StoredPicture ReadImageRecord(const QByteArray& bytes, const Buffer& buffer)
{
    buffer.Require(0, RecordHeaderSize, "record header");
    const qint16 type = qint16(buffer.U16(16, "record header"));
    switch (type) {
    case 2:
    case 3:
        return ReadCompressed(bytes);
    case 4:
        return Shown(DecodePictureFile(bytes.mid(JpegStart(bytes, buffer))));
    case 5:
        buffer.Require(RecordHeaderSize + 1, 0, "bitmap data");
        return Shown(DecodePictureFile(bytes.mid(RecordHeaderSize + 1)));
    default:
        return Told(QStringLiteral("Unknown image type ") + QString::number(type));
    }
}

StoredPicture ReadBytes(const QByteArray& bytes, StoredPictureReader::Kinds kinds)
{
    const Buffer buffer(bytes);
    if (kinds == StoredPictureReader::Kinds::Every) {
        if (bytes.size() >= 4 && buffer.U32(0, "start") == BareJpegStart)
            return Shown(DecodePictureFile(bytes));
        if (bytes.size() >= 2 && buffer.U16(0, "start") == WrappedObjectSignature)
            return ReadWrappedObject(buffer);
    }
    return ReadImageRecord(bytes, buffer);
}

} // namespace

StoredPicture StoredPictureReader::Read(const QByteArray& bytes, Kinds kinds)
{
    if (bytes.isEmpty())
        return {};
    try {
        return ReadBytes(bytes, kinds);
    } catch (const Unreadable& failure) {
        return {StoredPicture::Outcome::Failure, QImage(), failure.Reason()};
    } catch (const LbxError& error) {
        return {StoredPicture::Outcome::Failure, QImage(), error.Description()};
    }
}
