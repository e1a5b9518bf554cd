#include "expressions/DrawingUtils.h"

#include "foundation/LbxError.h"
#include "foundation/Windows1252.h"

#include <optional>

namespace {

// Adds to a sum that is kept as a 16-bit whole number.
void AddChecked(int& sum, int amount)
{
    sum += amount;
    if (sum < -32768 || sum > 32767)
        throw LbxError(LbxError::Overflow);
}

// A pair's digit value; "X" counts as its code minus that of "0", as it always has in this
// encoding, so that "XX" gives the code 57 and an "X" before a digit a code beyond the code page.
int DigitValue(QChar character)
{
    return Windows1252::CodeOf(character) - '0';
}

} // namespace

namespace DrawingUtils {

bool IsTelepenDigit(QChar character)
{
    return (character >= u'0' && character <= u'9') || character == u'X';
}

QChar TelepenFontChar(QChar character)
{
    const int code = Windows1252::CodeOf(character);
    if (code < 32)
        return Windows1252::CharOf(code + 192);
    if (code == 32)
        return Windows1252::CharOf(176);
    if (code == 127)
        return Windows1252::CharOf(177);
    return character;
}

QChar TelepenCheckChar(const QString& fontText)
{
    int sum = 0;
    for (const QChar character : fontText) {
        const int code = Windows1252::CodeOf(character);
        if (code == 176)
            AddChecked(sum, 32);
        else if (code == 177)
            AddChecked(sum, 127);
        else if (code >= 192)
            AddChecked(sum, code - 192); // 192 is the font form of the code 0
        else
            AddChecked(sum, code);
    }
    const int check = 127 - sum % 127;
    return Windows1252::CharOf(check == 127 ? 0 : check);
}

QString EncodeTelepen(const QString& code)
{
    QString body;
    std::optional<QChar> waiting;
    for (const QChar character : code) {
        if (!IsTelepenDigit(character)) {
            // A digit must be paired with the one right after it: writing the other character
            // first, or dropping the digit, would print a code that says something else.
            if (waiting)
                throw LbxError(LbxError::InvalidCall);
            body += TelepenFontChar(character);
        } else if (!waiting) {
            waiting = character;
        } else {
            const int pair =
                character == u'X' ? DigitValue(*waiting) + 17 : 10 * DigitValue(*waiting) + DigitValue(character) + 27;
            body += TelepenFontChar(Windows1252::CharOf(pair));
            waiting.reset();
        }
    }
    if (waiting)
        throw LbxError(LbxError::InvalidCall);
    body += TelepenFontChar(TelepenCheckChar(body));
    return QStringLiteral("_") + body + QStringLiteral("z");
}

QChar Mod11CheckDigit(const QString& digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int weight = 8 - static_cast<int>(qMin<qsizetype>(i, 40000));
        AddChecked(sum, (Windows1252::CodeOf(digits[i]) - '0') * weight);
    }
    // The remainder is taken as 0 to 10 also for a negative sum, so the check is always one of
    // the characters "0" to "9" and "X".
    const int remainder = ((sum % 11) + 11) % 11;
    const int check = 11 - remainder;
    if (check == 10)
        return u'X';
    if (check == 11)
        return u'0';
    return QChar(u'0' + check);
}

} // namespace DrawingUtils
