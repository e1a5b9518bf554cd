// The one codec of the system's single-byte code page, Windows-1252, used wherever text is stored
// or scrambled as bytes, so that a file written on one machine reads the same on any other.
//
// All 256 byte values decode to distinct characters: the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 control characters of the same code,
// as the Windows conversion functions do. Decoding and re-encoding any byte sequence therefore
// gives the same bytes back. Characters outside the code page encode as '?'.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace Windows1252 {

// The code used for every character that the code page cannot represent.
inline constexpr int UnmappableCode = '?';

// The bytes of the text. Each character that the code page lacks becomes '?'; a character
// outside the Basic Multilingual Plane (a surrogate pair) becomes a single '?'.
QByteArray Encode(const QString& text);

// The text of the bytes; every byte gives exactly one character.
QString Decode(const QByteArray& bytes);

// The code of one character, 0 to 255; '?' (63) when the code page lacks the character.
int CodeOf(QChar character);

// The character of a code; throws LbxError (invalid procedure call) outside 0 to 255.
QChar CharOf(int code);

// True when the code page has the character.
bool CanRepresent(QChar character);

} // namespace Windows1252
