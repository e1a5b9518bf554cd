// Texts for barcode fonts: the character string that a Telepen font draws, with its start, stop
// and check characters, and the modulus-11 check character of a digit string. Character codes are
// those of the system's single-byte code page (Windows-1252).
#pragma once

#include <QChar>
#include <QString>

namespace DrawingUtils {

// True for "0" to "9" and for "X".
bool IsTelepenDigit(QChar character);

// The font character of a Telepen character: a code below 32 gives the character of code + 192,
// the blank gives the character 176, code 127 the character 177; every other character stays.
QChar TelepenFontChar(QChar character);

// The Telepen check character of a text already in font characters. Throws LbxError (overflow)
// when the sum of its codes leaves the 16-bit range.
QChar TelepenCheckChar(const QString& fontText);

// "_", the font characters of the code (digits in pairs, other characters one by one), the font
// character of the check character, and "z". Throws LbxError (invalid procedure call) for a
// digit without a partner and for an "X" that opens a pair with a digit.
QString EncodeTelepen(const QString& code);

// The modulus-11 check character of a digit string: "X" for 10, "0" for 11, else the digit.
// Throws LbxError (overflow) when the weighted sum leaves the 16-bit range.
QChar Mod11CheckDigit(const QString& digits);

} // namespace DrawingUtils
