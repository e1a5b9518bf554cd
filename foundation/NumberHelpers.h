// Small arithmetic shared by the whole program: the larger or smaller of two values and clamping,
// a tolerance test, degrees to radians, powers of two and single-bit moves, colour channels,
// fixed-width hexadecimal digits, hexadecimal key texts to bytes, Base64, and month and day
// arithmetic on date serials. None of them keeps any state.
#pragma once

#include "foundation/Variant.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace RUtils {

// Values are compared as variants compare: numbers, dates, truth values (True is -1) and the
// empty value (0) by numeric value; two texts character by character, letter case counting; the
// empty value against a text as the empty text; a number is always less than a text. Null,
// error values, objects and arrays cannot be compared and throw LbxError (type mismatch).

// a when a > b, otherwise b (so b when they are equal); the winner is returned as it was given.
Variant MaxOf(const Variant& a, const Variant& b);
// a when a < b, otherwise b.
Variant MinOf(const Variant& a, const Variant& b);
// Raises the value to low when it is below it, then lowers it to high when it is above it, so
// with low above high the value ends as high.
void ClampValue(Variant& value, const Variant& low, const Variant& high);

// True when the two values differ by less than 0.01. Texts are read as numbers by the regional
// settings; a value that is no number throws LbxError (type mismatch).
bool NearlyEqual(const Variant& a, const Variant& b);

double DegreesToRadians(double degrees);

// 1 for n below 1, otherwise 2 to the power n. n of 31 or more, or outside the 16-bit range
// -32768 to 32767, throws LbxError (overflow).
qint32 PowerOfTwo(qint32 n);

// Bit sourceBit of the value (bit 0 for a source bit below 0), inverted when asked, moved to
// targetBit: 0, or PowerOfTwo(targetBit) when the bit is set. The bit is taken as
// (value / 2^sourceBit, truncated toward zero) AND 1, which is the bit itself for values 0 to
// 32767. All three numbers are 16-bit values: outside -32768 to 32767 throws LbxError (overflow),
// as does a bit number of 31 or more.
qint32 MoveBit(int value, int sourceBit, int targetBit, bool invert);

// The channels of a colour 0x00BBGGRR: red from bits 0 to 7, green 8 to 15, blue 16 to 23; the
// top byte is ignored.
void SplitRGB(qint32 colour, int& red, int& green, int& blue);

// The value's upper-case hexadecimal digits (eight for a negative value, its two's complement)
// with "0" put in front up to the width; a longer text is not cut. The width is a 16-bit value:
// outside -32768 to 32767 throws LbxError (overflow).
QString HexFixedWidth(qint32 value, int width);
// The same digits with "0" put in front while the text is shorter than the minimum.
QString HexMinDigits(qint32 value, int minimumDigits);

// Reads the text as pairs of hexadecimal digits, spaces ignored, one byte per pair and one more for
// a single digit left at the end; the bytes replace the array's contents and their count is
// returned. Each pair is read in either case up to its first character that is no hexadecimal
// digit: "1F" gives 31, "1G" gives 1, "G1" gives 0. An empty text, or one of spaces only, throws
// LbxError (subscript out of range) and leaves the array as it was.
qint32 HexToBytes(const QString& text, QByteArray& bytes);

// Standard Base64 (RFC 4648) of all the bytes, with "=" padding and no line breaks. (The array's
// first byte is its element 1.)
QString Base64Encode(const QByteArray& bytes);

// The first and the last day of the date serial's month, at midnight. A serial outside the years
// 100 to 9999 throws LbxError (overflow).
double FirstDayOfMonth(double date);
double LastDayOfMonth(double date);

} // namespace RUtils

namespace LbxUtils {

// The value when it is greater than the threshold; otherwise the fallback rounded to a whole
// number, halves to the even neighbour. A fallback outside the 32-bit range throws LbxError
// (overflow).
qint32 ValueIfAbove(qint32 value, double threshold, double fallback);

// True when both date serials fall on the same calendar day, times dropped. A serial outside
// the years 100 to 9999 throws LbxError (overflow).
bool IsSameDay(double a, double b);

} // namespace LbxUtils
