// The customer-specific functions of the expression language: a magnetic-stripe track text with
// parity, sentinels and check character, member numbers rearranged for the stripe and the card
// face, a digit-inverted code and a code with a modulus-10 check digit.
#include "expressions/FunctionCall.h"
#include "expressions/TrackCharTable.h"

#include "foundation/LbxError.h"
#include "foundation/TextHelpers.h"

#include <QStringList>

namespace {

enum CustomerFunctionId
{
    Invert10Id = 15,
    KZWId = 16,
    HorvMagId = 17,
    QtlMagId = 18,
    PaltoMemberMagId = 27,
    PaltoMemberFaceId = 28,
    PaltoMemberMag2Id = 29
};

bool IsDigit(QChar character)
{
    return UTIL::IsDigitChar(QString(character));
}

// The text from a 1-based start to its end; a start below 1 is an invalid argument.
QString FromPosition(const QString& text, qint32 start)
{
    if (start < 1)
        throw LbxError(LbxError::InvalidCall);
    return text.mid(start - 1);
}

// The text from the start position, with every digit 1 to 9 from the from position on replaced by
// 10 minus its value.
QString Invert10(const QString& text, qint32 start, qint32 from)
{
    if (start > text.size())
        return QString();
    QString cut = FromPosition(text, start);
    if (from < 1)
        throw LbxError(LbxError::InvalidCall);
    for (qsizetype i = from - 1; i < cut.size(); ++i) {
        if (IsDigit(cut[i]) && cut[i] != u'0')
            cut[i] = QChar(u'0' + (10 - (cut[i].unicode() - u'0')));
    }
    return cut;
}

// a, b padded to three characters with "0", c and "1", followed by the digit sum modulo 10.
QString KZW(const QString& a, const QString& b, const QString& c)
{
    const QString x = a + RUtils::PadLeft(b, 3, QStringLiteral("0")) + c + u'1';
    int sum = 0;
    for (const QChar character : x)
        sum += IsDigit(character) ? character.unicode() - u'0' : 0;
    return x + QString::number(sum % 10);
}

// The value modulo 65536 in four hexadecimal digits, each in its track-2 parity code, between
// the start sentinel with the fixed prefix and the end sentinel, followed by the exclusive or of
// all codes; every code is written as the character of code + 48.
QString HorvMag(const QString& value)
{
    const double sum = RoundHalfEven(LeadingNumber(value) + 65536.0);
    if (!(sum >= -2147483648.0 && sum <= 2147483647.0))
        throw LbxError(LbxError::Overflow);
    const quint32 low = static_cast<quint32>(static_cast<qint32>(sum)) & 0xFFFF;

    const std::array<qint16, 16> table = FunctionTables::TrackCharTable();
    QList<int> codes = {11, 2, 16, 16, 16, 11, 13};
    for (int shift = 12; shift >= 0; shift -= 4)
        codes.append(table[(low >> shift) & 0xF]);
    codes.append(15);
    int check = 0;
    for (const int code : codes)
        check ^= code;
    codes.append(check);

    QString track;
    for (const int code : codes)
        track += QChar(code + 48);
    return track;
}

QString PaltoMemberMag(const QString& code)
{
    if (code.size() != 9)
        return code;
    return code.left(2) + u'0' + code.mid(2);
}

QString PaltoMemberMag2(const QString& code)
{
    if (code.size() == 9)
        return u'0' + code.mid(2, 5);
    return code.mid(2, 6);
}

// "12 34567 89": the first two characters, the middle, the last two. A code of fewer than four
// characters has no middle and is an invalid argument.
QString PaltoMemberFace(const QString& code)
{
    if (code.size() < 4)
        throw LbxError(LbxError::InvalidCall);
    return code.left(2) + u' ' + code.mid(2, code.size() - 4) + u' ' + code.right(2);
}

} // namespace

std::optional<Variant> PerformCustomerFunction(const FunctionCall& call)
{
    switch (call.Id) {
    case Invert10Id:
        return Variant(Invert10(call.Value(1).ToText(), call.Value(2).ToLong(), call.Value(3).ToLong()));
    case KZWId:
        return Variant(KZW(call.Value(1).ToText(), call.Value(2).ToText(), call.Value(3).ToText()));
    case HorvMagId:
        return Variant(HorvMag(call.Value(1).ToText()));
    case QtlMagId:
        // Registered but without a computation: the call has no value, and says so rather than
        // leaving the field to fail on a missing value.
        throw LbxError(LbxError::InvalidCall, QStringLiteral("QtlMag gives no value"));
    case PaltoMemberMagId:
        return Variant(PaltoMemberMag(call.Value(1).ToText()));
    case PaltoMemberFaceId:
        return Variant(PaltoMemberFace(call.Value(1).ToText()));
    case PaltoMemberMag2Id:
        return Variant(PaltoMemberMag2(call.Value(1).ToText()));
    default:
        return std::nullopt;
    }
}
