/*
 * Converts between UTF-16 text and single bytes, one character at a time. Encode goes through
 * CodeOf and Decode through CharOf; both use one table for 0x80 to 0x9F, so the directions cannot
 * drift apart.
 */
#include "foundation/Windows1252.h"

#include "foundation/LbxError.h"

#include <array>

namespace {

// The characters of the codes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code of a UTF-16 unit, or -1 when the code page lacks it.
int LookUp(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return unit;
    }
    // The position in the table gives the code: U+20AC stands first and becomes 0x80. U+0080 is
    // not in the table and yields -1.
    for (std::size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == unit) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

} // namespace

namespace Windows1252 {

QByteArray Encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        // The high half already encodes as '?', so the low half is skipped to avoid a second one.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        }
        bytes.append(static_cast<char>(CodeOf(unit)));
    }
    return bytes;
}

QString Decode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative without the cast, and CharOf
        // would throw.
        text.append(CharOf(static_cast<unsigned char>(byte)));
    }
    return text;
}

int CodeOf(QChar character)
{
    const int code = LookUp(character.unicode());
    // A real '?' gives the same code, so CanRepresent is needed to tell the two apart.
    return code < 0 ? UnmappableCode : code;
}

QChar CharOf(int code)
{
    if (code < 0 || code > 255) {
        throw LbxError(LbxError::InvalidCall);
    }
    if (code >= 0x80 && code <= 0x9F) {
        return QChar(HighControlRange[static_cast<std::size_t>(code - 0x80)]);
    }
    return QChar(static_cast<char16_t>(code));
}

bool CanRepresent(QChar character)
{
    return LookUp(character.unicode()) >= 0;
}

} // namespace Windows1252
