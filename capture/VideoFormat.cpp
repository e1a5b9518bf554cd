/*
 * Compares and describes video formats and converts them to and from the settings text. Saving
 * goes through ToBlock and then BytesToHex, loading through HexToBytes and then FromBlock. The
 * rate is stored in thousandths, and equality uses the same rounding, so a format still equals
 * itself after being saved and loaded.
 */
#include "capture/VideoFormat.h"

#include "foundation/LbxError.h"

#include <QtEndian>
#include <cmath>

namespace {

constexpr int HeaderSize = 40;
constexpr int BitsPerPixel = 24;

void Put32(QByteArray& block, int offset, quint32 value)
{
    qToLittleEndian(value, block.data() + offset);
}

void Put16(QByteArray& block, int offset, quint16 value)
{
    qToLittleEndian(value, block.data() + offset);
}

qint32 Get32(const QByteArray& block, int offset)
{
    return qFromLittleEndian<qint32>(block.constData() + offset);
}

int DigitValue(QChar c)
{
    // Only ASCII digits count; digits of other scripts give -1 as well.
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

bool VideoFormat::operator==(const VideoFormat& other) const
{
    // Frame rates travel as thousandths.
    return size == other.size && pixelFormat == other.pixelFormat &&
           std::lround(frameRate * 1000) == std::lround(other.frameRate * 1000);
}

QString VideoFormat::Description() const
{
    return QStringLiteral("%1 x %2, %3 fps (format %4)")
        .arg(size.width())
        .arg(size.height())
        .arg(frameRate, 0, 'g', 4)
        .arg(pixelFormat);
}

namespace VideoFormatText {

QByteArray ToBlock(const VideoFormat& format)
{
    // Bytes not set below stay zero.
    QByteArray block(BlockSize, '\0');
    Put32(block, 0, HeaderSize);
    Put32(block, 4, quint32(format.size.width()));
    Put32(block, 8, quint32(format.size.height()));
    Put16(block, 12, 1);
    Put16(block, 14, BitsPerPixel);
    // The image size in bytes at 24 bits per pixel, whatever the pixel format: 640 x 480 gives
    // 921600.
    Put32(block, 20, quint32(format.size.width() * format.size.height() * BitsPerPixel / 8));
    Put32(block, HeaderSize, quint32(format.pixelFormat));
    Put32(block, HeaderSize + 4, quint32(std::lround(format.frameRate * 1000)));
    return block;
}

std::optional<VideoFormat> FromBlock(const QByteArray& block)
{
    // Extra bytes are ignored, and the other header fields are not checked.
    if (block.size() < BlockSize)
        return std::nullopt;
    VideoFormat format;
    format.size = QSize(Get32(block, 4), Get32(block, 8));
    format.pixelFormat = Get32(block, HeaderSize);
    format.frameRate = Get32(block, HeaderSize + 4) / 1000.0;
    return format;
}

QString BytesToHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray HexToBytes(const QString& text)
{
    QString digits = text;
    // "ABC" is read as "ABC0" and gives the bytes AB and C0. An empty text gives no bytes, which
    // FromBlock turns down.
    if (digits.size() % 2 != 0)
        digits += u'0';
    QByteArray bytes;
    bytes.reserve(digits.size() / 2);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int high = DigitValue(digits.at(i));
        const int low = DigitValue(digits.at(i + 1));
        if (high < 0 || low < 0)
            throw LbxError(LbxError::InvalidCall, QStringLiteral("The video format text is not hexadecimal: ") + text);
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}

} // namespace VideoFormatText
