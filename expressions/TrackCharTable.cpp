/*
 * Both results are computed afresh on each call from bit counts and trailing digits, with no
 * shared state.
 */
#include "expressions/TrackCharTable.h"

#include "foundation/Windows1252.h"

#include <bit>

namespace FunctionTables {

std::array<qint16, 16> TrackCharTable()
{
    std::array<qint16, 16> table{};
    for (unsigned value = 0; value < table.size(); ++value)
        table[value] = static_cast<qint16>(std::popcount(value) % 2 == 0 ? value + 16 : value);
    return table;
}

QString OddDigitRunBreak(const Variant& text)
{
    const QString s = text.ToText();
    qsizetype digits = 0;
    while (digits < s.size() && s[s.size() - 1 - digits] >= u'0' && s[s.size() - 1 - digits] <= u'9')
        ++digits;
    // "AB123" ends in three digits, so the character goes between 2 and 3; no trailing digits
    // counts as even.
    if (digits % 2 == 0)
        return s;
    return s.left(s.size() - 1) + Windows1252::CharOf(202) + s.right(1);
}

} // namespace FunctionTables
