// Sorting numbers largest first and exchanging two values.
#include "foundation/RUtilsSorting.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Order goes by value, not by size without sign, so -2 comes before -2.5. Duplicates are kept
// (both sevens stay), and an empty or one-item list passes through unchanged.
TEST(RUtilsSortingTest, NumbersSortLargestFirst)
{
    const struct
    {
        QList<double> values;
        QList<double> sorted;
    } cases[] = {
        {{3, 7, 1, 7}, {7, 7, 3, 1}}, {{5}, {5}}, {{}, {}}, {{-2, 0.5, -2.5, 10}, {10, 0.5, -2, -2.5}},
        {{1, 2, 3, 4}, {4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        // The sort works in place, so it gets a copy and the case stays constant.
        QList<double> values = c.values;
        RUtils::SortVariantArray(values);
        EXPECT_EQ(values, c.sorted);
    }
}

// The two types show that the exchange is not tied to numbers or to texts.
TEST(RUtilsSortingTest, SwapValuesExchangesAnyType)
{
    QString first = QStringLiteral("a");
    QString second = QStringLiteral("b");
    RUtils::SwapValues(first, second);
    EXPECT_EQ(first, QStringLiteral("b"));
    EXPECT_EQ(second, QStringLiteral("a"));
    int low = 1;
    int high = 2;
    RUtils::SwapValues(low, high);
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 1);
}

} // namespace
