// Builds small stored photos of every form a field may hold, from the layouts the writers use:
// bare and Exif JPEG files, wrapped objects (a packaged file, a paint bitmap, a device-independent
// bitmap), and image records of every type. The picture tests, the fuzzing seeds and the
// benchmark share them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

namespace StoredPictureSamples {

// Four flat quarters: red, green, blue and yellow, clockwise from the top left.
QImage Quarters(int width = 64, int height = 48);
// The colour that Quarters has at the point.
QRgb QuarterColour(int width, int height, int x, int y);

// The picture with a palette of 256 entries, which a bitmap file holds at 8 bits a pixel.
QImage EightBitPicture(const QImage& picture);

QByteArray JpegFile(const QImage& picture);
// The JPEG with an Exif segment of that length (which counts its own two bytes) in place of its
// JFIF one (it then starts FF D8 FF E1).
QByteArray ExifJpegFile(const QImage& picture, quint16 segmentLength = 8);
QByteArray BitmapFile(const QImage& picture);
// The bitmap file without its 14-byte file header: a device-independent bitmap.
QByteArray DeviceIndependentBitmap(const QImage& picture);

// The 30-byte header (the type at offset 16, the rest zero), then the data; with zeroByte one
// zero byte stands between them, as the image control's writer leaves it.
QByteArray Record(qint16 type, const QByteArray& data, bool zeroByte = false);
// Compressed records of the support library: a grey delta picture and a palette picture, each
// 8 x 4 pixels, the left half one value and the right half another.
QByteArray GreyDeltaRecord();
QByteArray PaletteRecord();
// The colours those two show in their left and right halves.
inline constexpr QRgb GreyLeft = 0xFF282828;
inline constexpr QRgb GreyRight = 0xFFC8C8C8;
inline constexpr QRgb PaletteLeft = 0xFF102030;
inline constexpr QRgb PaletteRight = 0xFFE0C0A0;

// A wrapped object: its 20-byte header with the two names behind it, then the object stream
// with the native data.
QByteArray WrappedObject(const QByteArray& objectName, const QByteArray& className, const QByteArray& native);
// The native data of a packaged file with that label and content; a stated length of -1 is the
// content's own.
QByteArray PackageNative(const QByteArray& label, const QByteArray& content, qint64 statedLength = -1);
QByteArray Package(const QByteArray& label, const QByteArray& content, qint64 statedLength = -1);

// Where the wrapped object of WrappedObject keeps its fields.
namespace WrappedOffsets {
inline constexpr int HeaderSize = 2;
inline constexpr int ObjectNameLength = 8;
inline constexpr int ClassNameLength = 10;
inline constexpr int ObjectNameOffset = 12;
inline constexpr int ClassNameOffset = 14;
} // namespace WrappedOffsets
// The offsets of the object stream's class name length and native data size in a wrapped object.
int StreamClassLengthAt(const QByteArray& wrapped);
int NativeSizeAt(const QByteArray& wrapped);

// The bytes with a little-endian number written at the offset.
QByteArray WithU16(QByteArray bytes, int offset, quint16 value);
QByteArray WithU32(QByteArray bytes, int offset, quint32 value);

} // namespace StoredPictureSamples
