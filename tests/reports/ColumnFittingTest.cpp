// The printed report's column widths: the fields' shares, widened where a column's texts would be
// cut, the room taken from the columns with room to spare.
#include "reports/ColumnFitting.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

TEST(ColumnFitting, ColumnsAreWidenedToTheirTextsFromTheSpareRoomOfOthers)
{
    const struct
    {
        const char* what;
        std::vector<double> shares, needed, widths;
    } cases[] = {
        {"every share fits: the shares", {1, 1, 2}, {10, 10, 10}, {100, 100, 200}},
        // The times' column needs 150 of its 100; the others give the 50 from their 280 spare.
        {"a narrow column takes from the others",
         {1, 1, 2},
         {150, 10, 10},
         {150, 100 - 90.0 * 50 / 280, 200 - 190.0 * 50 / 280}},
        {"needs beyond the page: each the same part of its need", {1, 1}, {300, 500}, {150, 250}},
        {"no columns", {}, {}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<double> widths = ColumnFitting::Fit(c.shares, c.needed, 400);
        ASSERT_EQ(widths.size(), c.widths.size()) << c.what;
        for (size_t i = 0; i < widths.size(); ++i) {
            EXPECT_NEAR(widths[i], c.widths[i], 1e-9) << c.what << " column " << i;
            EXPECT_GE(widths[i] + 1e-9, std::min(c.needed[i], c.widths[i])) << c.what;
        }
        if (!widths.empty()) {
            EXPECT_NEAR(std::accumulate(widths.begin(), widths.end(), 0.0), 400, 1e-9) << "the page is filled";
        }
    }
}

} // namespace
