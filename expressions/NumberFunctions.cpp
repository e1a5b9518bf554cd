// The number, logic and conversion functions: the largest or smallest of several numbers, a choice
// between two values, tests and conversions, and hexadecimal digits both ways.
#include "expressions/FunctionCall.h"

#include "foundation/LbxError.h"
#include "foundation/NumberHelpers.h"

namespace {

enum NumberFunctionId : qint32
{
    MaxId = 1,
    MinId = 2,
    HexId = 22,
    IntId = 25,
    IIfId = 30,
    IsDateId = 40,
    ToDateId = 41,
    FromHexId = 70,
};

// The result starts as the last argument; each earlier one, from the second-to-last back to the
// first, replaces it when larger (smaller), and also when equal, so on a tie the earliest wins.
// Every argument has passed the number test, and they are compared by numeric value: fields arrive
// as texts, and comparing them as texts would make 2 the larger of 2 and 12. The winner keeps its
// kind.
Variant Extreme(const FunctionCall& call, bool largest)
{
    int winner = call.Count();
    double best = call.Value(winner).ToDouble();
    for (int i = call.Count() - 1; i >= 1; --i) {
        const double value = call.Value(i).ToDouble();
        if (largest ? value >= best : value <= best) {
            winner = i;
            best = value;
        }
    }
    return call.Value(winner);
}

// A number, or a text that reads as one, rounds halves to the even neighbour; a date, or a text
// that reads only as a date, gives its serial rounded the same way; anything else gives 0.
Variant Int(const Variant& value)
{
    if (value.PassesNumberTest())
        return Variant(value.ToLong());
    if (value.PassesDateTest())
        return Variant(Variant(value.ToDate()).ToLong());
    return Variant(qint16(0));
}

QString Hex(const FunctionCall& call)
{
    const int count = call.Count();
    if (count == 1)
        return RUtils::HexFixedWidth(call.Value(1).ToLong(), 0);
    // The last two arguments are the value and the width.
    return RUtils::HexFixedWidth(call.Value(count - 1).ToLong(), call.Value(count).ToInteger());
}

// Hexadecimal digits as a 32-bit signed number in decimal: eight digits with the top bit set give
// a negative number. Not hexadecimal: type mismatch; more than eight significant digits: overflow.
QString HexToDecimal(const QString& text)
{
    if (text.isEmpty())
        throw LbxError(LbxError::TypeMismatch);
    quint64 value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        if (digit < 0)
            throw LbxError(LbxError::TypeMismatch);
        value = value * 16 + digit;
        if (value > 0xFFFFFFFFull)
            throw LbxError(LbxError::Overflow);
    }
    return QString::number(static_cast<qint32>(static_cast<quint32>(value)));
}

} // namespace

std::optional<Variant> PerformNumberFunction(const FunctionCall& call)
{
    switch (call.Id) {
    case MaxId:
        return Extreme(call, true);
    case MinId:
        return Extreme(call, false);
    case IIfId:
        return call.Value(1).ToBoolean() ? call.Value(2) : call.Value(3);
    case IntId:
        return Int(call.Value(1));
    case IsDateId:
        return Variant(call.Value(1).PassesDateTest());
    case ToDateId:
        return Variant::FromDate(call.Value(1).ToDate());
    case HexId:
        return Variant(Hex(call));
    case FromHexId:
        return Variant(HexToDecimal(call.Value(1).ToText()));
    default:
        return std::nullopt;
    }
}
