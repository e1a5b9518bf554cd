// Text and character helpers shared by every window and class: case-insensitive comparisons,
// padding and capitalising, ASCII character classes, reading a signed number out of a text, key
// filtering and the object-reference test. None of them keeps any state.
//
// Case-insensitive comparisons fold case character by character (QString::compare with
// Qt::CaseInsensitive), the same rule as the INI file and the lists use, so that two texts that
// differ only in letter case are equal on every machine whatever its locale. Character classes
// are ASCII only: an accented letter is no letter.
#pragma once

#include "foundation/Variant.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace RUtils {

bool SameText(const QString& a, const QString& b);
// An empty prefix (suffix) always matches; a text shorter than it never does.
bool StartsWithText(const QString& text, const QString& prefix);
bool EndsWithText(const QString& text, const QString& suffix);

// "a" then "a, b" then "a, b, c": an empty list becomes the item alone.
void AppendWithComma(QString& list, const QString& item);

// Every "|" becomes a carriage return and line feed, as message texts write line breaks.
QString PipesToNewLines(const QString& text);

// The text brought up to the length with copies of the first character of the pad text, in front
// (PadLeft) or behind (PadRight); a text that is already long enough comes back whole, never cut.
// The length is a 16-bit value: outside -32768 to 32767 throws LbxError (overflow). An empty pad
// text throws LbxError (invalid procedure call) when padding is needed.
QString PadLeft(const QString& text, int length, const QString& pad);
QString PadRight(const QString& text, int length, const QString& pad);

// The text cut to at most length UTF-16 units without splitting a character: one unit fewer
// when the cut would fall between the two halves of a surrogate pair.
QString LeftWhole(const QString& text, qsizetype length);

// Capitalises the first character and every character after a space, ".", "," or "'", in place,
// and returns the result. Nothing is ever turned to lower case: "mcDONALD o'neil" becomes
// "McDONALD O'Neil".
QString ProperCase(QString& text);

// The ASCII letters of the text, in order.
QString LettersOnly(const QString& text);

// True when the whole text is "_", or its first character is an ASCII letter or digit; the
// expression tokeniser hands it one character at a time.
bool IsIdentifierChar(const QString& text);

// True when the value holds a set object reference; False for a reference to nothing and for any
// value that is no object reference. Never fails.
bool IsAssigned(const Variant& value);

// The same test for the object pointers that C++ code holds (raw, shared, unique or QPointer).
template <typename Pointer> bool IsAssigned(const Pointer& pointer)
{
    return pointer != nullptr;
}

} // namespace RUtils

namespace UTIL {

// The part of the text before its first NUL character; the whole text when it has none.
QString TrimAtNull(const QString& text);

// Copies the Windows-1252 codes of the text's characters into the array from index 0 on. The
// array keeps its size and is taken as indexed from 0 to size - 1, so at most size - 1 characters
// are copied and its last byte is never written: a zeroed 32-byte buffer takes at most 31
// characters and keeps a terminating zero. Bytes beyond those written keep their values. A
// character that the code page lacks is written as "?".
void StringToBytes(QByteArray& bytes, const QString& text);

// Whether the FIRST character of the text is an ASCII letter ("a" to "z", "A" to "Z") or an ASCII
// digit; an empty text is in neither class.
bool IsLetterChar(const QString& text);
bool IsDigitChar(const QString& text);

// Reads an optional "+" or "-" and the ASCII digits that follow from the 1-based position, and
// leaves the position on the first character after them. With neither sign nor digit there the
// value is 0 and the position stays. A sign without digits throws LbxError (type mismatch), a
// number outside the signed 32-bit range LbxError (overflow); the position then stands after the
// characters scanned and the value is not written. Positions are 16-bit values: a position below
// 1 throws LbxError (invalid procedure call), one beyond 32767 LbxError (overflow).
void ParseSignedInteger(const QString& text, int& position, qint32& value);

} // namespace UTIL

namespace LbxUtils {

// The key code itself for backspace (8), tab (9) and the digits (48 to 57); 0 for any other key,
// so that a window that replaces a typed key by the result discards it.
int FilterDigitKey(int keyCode);

} // namespace LbxUtils
