// The rubber-band record: its points created on first use and the size readout while resizing.
#include "layout/RubberInfo.h"
#include "layout/PointSet.h"

#include <gtest/gtest.h>

namespace {

// Checks a record that makes its point set on the first read and hands out that same set
// afterwards, and that turns the extent of a given set into a readout text.
TEST(RubberInfoTest, PointsAreCreatedOnceWhenFirstRead)
{
    RubberInfo rubber;
    EXPECT_EQ(rubber.Mode(), 0);
    EXPECT_EQ(rubber.Canvas(), nullptr);
    const std::shared_ptr<PointSet> points = rubber.Points();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->Count(), 0);
    points->Add(1, 2);
    // Comparing shared pointers compares addresses, so this fails if a second read builds a new
    // set.
    EXPECT_EQ(rubber.Points(), points);
    EXPECT_EQ(rubber.Points()->Count(), 1);
}

TEST(RubberInfoTest, ResizeMessageReadsTheSizeOfThePoints)
{
    struct Case
    {
        std::vector<std::pair<double, double>> points;
        const char* message;
    };
    // The aspect is height over width, 10 / 20 = 0.50, whichever corner comes first. A zero height
    // gives "none", and a set without points has no size to show.
    const Case cases[] = {
        {{{0, 0}, {20, 10}}, "Width=20.00mm  Height=10.00mm  Aspect=0.50:1"},
        {{{20, 10}, {0, 0}}, "Width=20.00mm  Height=10.00mm  Aspect=0.50:1"},
        {{{0, 0}, {20, 0}}, "Width=20.00mm  Height=0.00mm  Aspect=none"},
        {{{5, 5}}, "Width=0.00mm  Height=0.00mm  Aspect=none"},
        {{}, "Invalid Size"},
    };
    for (const Case& c : cases) {
        PointSet points;
        for (const auto& [x, y] : c.points)
            points.Add(x, y);
        RubberInfo rubber;
        rubber.SetResizeMessage(points);
        EXPECT_EQ(rubber.Message(), c.message);
    }
}

} // namespace
