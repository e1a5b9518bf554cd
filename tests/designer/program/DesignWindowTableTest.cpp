// The table of open design windows: 30 slots, the first free one taken, a 31st refused.
#include "designer/program/DesignWindowTable.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(DesignWindowTableTest, ThirtySlotsAndNoMore)
{
    DesignWindowTable table;
    std::vector<std::unique_ptr<QObject>> windows;
    for (int number = 1; number <= 31; ++number) {
        windows.push_back(std::make_unique<QObject>());
    }
    for (int number = 1; number <= 30; ++number) {
        EXPECT_EQ(table.Claim(windows.at(number - 1).get()), number);
    }
    EXPECT_EQ(table.Claim(windows.back().get()), 0);
    EXPECT_EQ(table.Count(), 30);
    EXPECT_EQ(table.Windows().size(), 30);

    // A freed slot is the next one taken, and the order stays that of the slots.
    EXPECT_EQ(table.Release(windows.at(4).get()), 29);
    EXPECT_EQ(table.Claim(windows.back().get()), 5);
    EXPECT_EQ(table.Windows().at(4), windows.back().get());
}

TEST(DesignWindowTableTest, ReleasingEveryWindowEmptiesTheTable)
{
    DesignWindowTable table;
    QObject first;
    QObject second;
    table.Claim(&first);
    table.Claim(&second);
    EXPECT_EQ(table.Release(&first), 1);
    EXPECT_EQ(table.Release(&first), 1) << "a window released twice counts once";
    EXPECT_EQ(table.Release(&second), 0);
    EXPECT_TRUE(table.Windows().isEmpty());
}

} // namespace
