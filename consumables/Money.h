// Shop amounts as exact whole numbers of 1/10000 of the currency unit, so that prices read from
// decimal text, their sums and an unrounded VAT amount (4.375) keep every digit. Prices are
// rounded to pence, halves away from zero, where the shop rounds them.
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace Consumables {

using Money = qint64;
constexpr Money MoneyUnit = 10000;
constexpr Money PennyUnits = 100;

// A decimal number in C form ("12.99", "-2.5", "+3", ".5"), blanks around allowed; digits past
// the fourth decimal are rounded half away from zero. Nothing for any other text, and for
// amounts beyond a hundred thousand million.
std::optional<Money> ParseMoney(const QString& text);

// n / d rounded half away from zero (d > 0).
Money DivideRounded(Money n, Money d);
Money RoundToPence(Money amount);
inline Money FromPence(qint64 pence)
{
    return pence * PennyUnits;
}

// The shortest decimal text of the amount: "38.97", "20", "-2.5", "4.375".
QString MoneyText(Money amount, QChar decimalPoint = u'.');
// The amount in the shop's price form: the pound sign, at least one integer digit, two decimals
// with the locale's decimal separator, no grouping ("£38.50").
QString FormatPrice(Money amount);
// The amount as the locale writes currency (separators, grouping, negative form) with two
// decimals and the shop's own pound sign.
QString CurrencyText(Money amount);

} // namespace Consumables
