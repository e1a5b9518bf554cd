// A capture device's video format and the text under which a format is kept per device in the
// settings: a block of a 40-byte bitmap information header (width at byte 4, height at byte 8),
// then the pixel format and the frame rate in thousandths, each a little-endian 32-bit number,
// written as two upper-case hexadecimal digits per byte.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <optional>

struct VideoFormat
{
    QSize size;
    // The device's own pixel format number.
    qint32 pixelFormat = 0;
    double frameRate = 0;

    bool operator==(const VideoFormat& other) const;
    // What the format list shows, "640 x 480, 30 fps (format 5)".
    QString Description() const;
};

namespace VideoFormatText {

// The block's length in bytes: its text is twice as long.
inline constexpr int BlockSize = 48;

QByteArray ToBlock(const VideoFormat& format);
// The format of a block; none for a block too short for one.
std::optional<VideoFormat> FromBlock(const QByteArray& block);

QString BytesToHex(const QByteArray& bytes);
// An odd-length text gets a "0" appended; each pair of digits is one byte, the first the high four
// bits. Throws LbxError (invalid call) at a character that is not a hexadecimal digit.
QByteArray HexToBytes(const QString& text);

} // namespace VideoFormatText
