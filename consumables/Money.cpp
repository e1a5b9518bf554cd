/*
 * Turns decimal text into whole ten-thousandths and back, in integer arithmetic until the locale's
 * currency formatter needs a double. Both price forms round to pence through DivideRounded first,
 * while MoneyText keeps the decimals and drops only trailing zeros.
 */
#include "consumables/Money.h"

#include "foundation/RegionalSettings.h"

#include <QRegularExpression>

namespace Consumables {

namespace {

const QString PoundSign = QStringLiteral("\u00a3");
constexpr int MaxIntegerDigits = 11;

} // namespace

std::optional<Money> ParseMoney(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*([+-]?)([0-9]*)(?:\\.([0-9]*))?\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(2);
    QString fraction = match.captured(3);
    // The pattern also matches a lone sign or point, which is refused here. Eleven digits times
    // MoneyUnit stay below 10^15, well within 64 bits.
    if ((whole.isEmpty() && fraction.isEmpty()) || whole.size() > MaxIntegerDigits)
        return std::nullopt;
    // The fifth decimal decides the rounding to four.
    fraction = fraction.leftJustified(5, u'0');
    Money amount = whole.isEmpty() ? 0 : whole.toLongLong();
    // "4.37565" gives 4 * 10000 + 3756 + 1 = 43757; the sign comes last, so negative text rounds
    // away from zero too.
    amount = amount * MoneyUnit + fraction.left(4).toLongLong() + (fraction.at(4) >= u'5' ? 1 : 0);
    return match.captured(1) == QStringLiteral("-") ? -amount : amount;
}

Money DivideRounded(Money n, Money d)
{
    // Working on the magnitude makes -250 / 100 into (250 + 50) / 100 = 3, then -3.
    const Money magnitude = (qAbs(n) + d / 2) / d;
    return n < 0 ? -magnitude : magnitude;
}

Money RoundToPence(Money amount)
{
    return DivideRounded(amount, PennyUnits) * PennyUnits;
}

QString MoneyText(Money amount, QChar decimalPoint)
{
    const Money magnitude = qAbs(amount);
    QString text = QString::number(magnitude / MoneyUnit);
    // The padding keeps inner zeros: 10050 leaves 50, "0050", and so "1.005".
    QString fraction = QString::number(magnitude % MoneyUnit).rightJustified(4, u'0');
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += decimalPoint + fraction;
    return amount < 0 ? u'-' + text : text;
}

QString FormatPrice(Money amount)
{
    // The sign is taken after rounding, so -40 units print as zero pence without a minus.
    const Money pence = DivideRounded(amount, PennyUnits);
    const QString digits = QString::number(qAbs(pence) / 100) + RegionalSettings::Current().decimalPoint() +
                           QString::number(qAbs(pence) % 100).rightJustified(2, u'0');
    return PoundSign + (pence < 0 ? u'-' + digits : digits);
}

QString CurrencyText(Money amount)
{
    const double pounds = double(DivideRounded(amount, PennyUnits)) / 100.0;
    return RegionalSettings::Current().toCurrencyString(pounds, PoundSign, 2);
}

} // namespace Consumables
