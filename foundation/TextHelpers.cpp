/*
 * These helpers work on the texts passed in and on nothing else, so they can be called in any
 * order. The prefix and suffix tests rest on SameText, both padding functions on Padding, and
 * IsIdentifierChar on the two character class tests in UTIL. ParseSignedInteger is the one with a
 * cursor: it scans on a private copy of the position and hands it back to the caller on its way
 * out, so that successive calls can walk along a text.
 */
#include "foundation/TextHelpers.h"

#include "foundation/LbxError.h"
#include "foundation/Windows1252.h"

#include <limits>

namespace {

constexpr int MaxShort = std::numeric_limits<qint16>::max();
constexpr int MinShort = std::numeric_limits<qint16>::min();

bool IsAsciiLetter(QChar character)
{
    return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z');
}

bool IsAsciiDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

bool IsCapitalisingSeparator(QChar character)
{
    return character == u' ' || character == u'.' || character == u',' || character == u'\'';
}

// The padding that brings the text up to the length, or an empty text when none is needed.
QString Padding(const QString& text, int length, const QString& pad)
{
    // The range is checked before the text is looked at, so a length of 40000 throws even when no
    // padding would be needed. A negative length within the range passes and yields no padding.
    if (length < MinShort || length > MaxShort)
        throw LbxError(LbxError::Overflow);
    if (text.size() >= length)
        return QString();
    if (pad.isEmpty())
        throw LbxError(LbxError::InvalidCall);
    // For "7", length 3 and pad "0x" this gives "00", from which PadLeft makes "007" and PadRight
    // "700".
    return QString(length - text.size(), pad.at(0));
}

} // namespace

namespace RUtils {

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool StartsWithText(const QString& text, const QString& prefix)
{
    return text.size() >= prefix.size() && SameText(text.left(prefix.size()), prefix);
}

bool EndsWithText(const QString& text, const QString& suffix)
{
    return text.size() >= suffix.size() && SameText(text.right(suffix.size()), suffix);
}

void AppendWithComma(QString& list, const QString& item)
{
    // An empty item added to an empty list leaves it empty, so the next item still goes in without
    // a comma; added to a filled list, it leaves a trailing ", ".
    if (list.isEmpty())
        list = item;
    else
        list += QStringLiteral(", ") + item;
}

QString PipesToNewLines(const QString& text)
{
    QString result = text;
    return result.replace(u'|', QStringLiteral("\r\n"));
}

QString PadLeft(const QString& text, int length, const QString& pad)
{
    return Padding(text, length, pad) + text;
}

QString PadRight(const QString& text, int length, const QString& pad)
{
    return text + Padding(text, length, pad);
}

QString ProperCase(QString& text)
{
    bool capitaliseNext = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (capitaliseNext) {
            text[i] = text.at(i).toUpper();
            capitaliseNext = false;
        }
        // This test also runs on a character that has just used up the flag, so separators may
        // follow one another: in "a. b" the space takes the flag set by the dot and sets it again
        // for "b".
        if (IsCapitalisingSeparator(text.at(i)))
            capitaliseNext = true;
    }
    return text;
}

QString LettersOnly(const QString& text)
{
    QString letters;
    letters.reserve(text.size());
    for (const QChar character : text) {
        if (IsAsciiLetter(character))
            letters += character;
    }
    return letters;
}

bool IsIdentifierChar(const QString& text)
{
    return (text.size() == 1 && text.at(0) == u'_') || UTIL::IsLetterChar(text) || UTIL::IsDigitChar(text);
}

bool IsAssigned(const Variant& value)
{
    return value.IsObject() && value.Object() != nullptr;
}

QString LeftWhole(const QString& text, qsizetype length)
{
    // Once this has returned for short texts, length is a valid index, which the look at
    // text.at(length) below relies on.
    if (length < 0 || text.size() <= length)
        return length < 0 ? QString() : text;
    // A letter followed by a surrogate pair has size 3; a cut at 2 would separate the halves, so
    // only the letter is returned.
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        --length;
    return text.left(length);
}

} // namespace RUtils

namespace UTIL {

QString TrimAtNull(const QString& text)
{
    const qsizetype end = text.indexOf(QChar(0));
    return end < 0 ? text : text.left(end);
}

void StringToBytes(QByteArray& bytes, const QString& text)
{
    // Every character has a code of 0 to 255 in the code page ("?" for one it lacks), so no
    // character can overflow a byte.
    const qsizetype upperBound = bytes.size() - 1;
    // An empty array gives an upper bound of -1 and so a negative count, and the loop is not
    // entered.
    const qsizetype count = qMin(text.size(), upperBound);
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(Windows1252::CodeOf(text.at(i)));
}

bool IsLetterChar(const QString& text)
{
    return !text.isEmpty() && IsAsciiLetter(text.at(0));
}

bool IsDigitChar(const QString& text)
{
    return !text.isEmpty() && IsAsciiDigit(text.at(0));
}

// For "-42;" from position 1 the sign moves p to 2 and the digits move it to 4, so value becomes
// -42 and position 4, where the ";" stands.
void ParseSignedInteger(const QString& text, int& position, qint32& value)
{
    if (position < 1)
        throw LbxError(LbxError::InvalidCall);
    if (position > MaxShort)
        throw LbxError(LbxError::Overflow);

    const int start = position;
    int p = start;
    // The character at a 1-based position; past the end of the text there is none.
    auto characterAt = [&text](int at) { return at <= text.size() ? text.at(at - 1) : QChar(); };
    auto advance = [&] {
        // The last 16-bit position cannot be stepped over, so a sign or digit standing at 32767
        // ends in an overflow; the caller's position is set first.
        if (p == MaxShort) {
            position = p;
            throw LbxError(LbxError::Overflow);
        }
        ++p;
    };

    const QChar sign = characterAt(p);
    const bool negative = sign == u'-';
    if (negative || sign == u'+')
        advance();
    // The magnitude may reach 2147483648 for a negative number, so it is gathered in 64 bits and
    // checked after every digit.
    const qint64 limit = negative ? qint64(std::numeric_limits<qint32>::max()) + 1 : std::numeric_limits<qint32>::max();
    qint64 magnitude = 0;
    bool tooLarge = false;
    int digits = 0;
    while (IsAsciiDigit(characterAt(p))) {
        // Once the limit is passed the magnitude is frozen, so a digit run of any length cannot
        // overflow 64 bits; the remaining digits are still scanned to move the position behind
        // them.
        if (!tooLarge) {
            magnitude = magnitude * 10 + (characterAt(p).unicode() - u'0');
            // "2147483648" reaches 214748364 after nine digits and 2147483648 with the tenth: over
            // the limit without a sign, exactly on it after "-".
            tooLarge = magnitude > limit;
        }
        ++digits;
        advance();
    }
    // The position is handed back before the checks below, so that it is also up to date when they
    // throw.
    position = p;

    if (p == start) {
        value = 0;
        return;
    }
    if (digits == 0)
        throw LbxError(LbxError::TypeMismatch);
    if (tooLarge)
        throw LbxError(LbxError::Overflow);
    // The sign is applied in 64 bits, since 2147483648 does not fit into 32 bits until it is
    // negated.
    value = static_cast<qint32>(negative ? -magnitude : magnitude);
}

} // namespace UTIL

namespace LbxUtils {

int FilterDigitKey(int keyCode)
{
    const bool kept = keyCode == 8 || keyCode == 9 || (keyCode >= '0' && keyCode <= '9');
    return kept ? keyCode : 0;
}

} // namespace LbxUtils
