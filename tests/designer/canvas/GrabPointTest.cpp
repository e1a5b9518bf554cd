// The handles of a selected element: how many each resize rule gives, where they are, the
// pointers of a locked element, and the hit test.
#include "designer/canvas/GrabPoint.h"
#include "designer/canvas/DrawingHelpers.h"

#include "foundation/RList.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "rendering/BoxElement.h"
#include "rendering/RenderingElementKinds.h"
#include "rendering/Surface.h"

#include <gtest/gtest.h>

namespace {

// Builds the handles of one box under a chosen resize rule and lock state, and checks their order,
// place, pointer and hit area. The box runs from (10, 20) to (40, 30) mm, so its centre is (25,
// 25), and the surface turns each millimetre into 10 pixels. Points changes the shared box and
// returns freshly filled handles on each call.
class GrabPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RenderingElementKinds::Install();
        // 10 pixels per mm.
        m_surface.Init(100, 100, 10, 10);
        CommonAttrbutes& a = *m_box->Element_Attribs();
        a.SetX(10);
        a.SetY(20);
        a.SetWidthValue(30);
        a.SetHeightValue(10);
        m_layout.AddElement(m_box);
    }

    std::vector<std::shared_ptr<GrabPoint>> Points(qint32 rule, bool locked)
    {
        m_box->Element_Attribs()->SetResizeInfo(rule);
        m_box->Element_Attribs()->SetLocked(locked);
        RList list;
        // An entry already in the list shows that filling appends and neither clears nor
        // overwrites.
        list.Add(Variant(QStringLiteral("held before")));
        DrawingHelpers::FillElementGrabPoints(*m_box, m_surface, list, 3);
        std::vector<std::shared_ptr<GrabPoint>> points;
        // RList counts from 1 and entry 1 is the one put in above, so the handles start at 2.
        for (int index = 2; index <= list.Count(); ++index) {
            points.push_back(std::dynamic_pointer_cast<GrabPoint>(list.Items(index).Object()));
        }
        return points;
    }

    Layout m_layout;
    std::shared_ptr<BoxElement> m_box = std::make_shared<BoxElement>();
    Surface m_surface;
};

TEST_F(GrabPointTest, FreeResizingGivesNineHandlesInOrder)
{
    struct Expected
    {
        double x;
        double y;
        qint16 cursor;
    };
    // The order is centre, then the edges top, right, bottom and left, then the corners top left,
    // top right, bottom right and bottom left. Opposite edges, and opposite corners, share a
    // pointer.
    const Expected expected[] = {{25, 25, 5}, {25, 20, 7}, {40, 25, 9}, {25, 30, 7}, {10, 25, 9},
                                 {10, 20, 8}, {40, 20, 6}, {40, 30, 8}, {10, 30, 6}};
    const auto points = Points(CommonAttrbutes::Free, false);
    ASSERT_EQ(points.size(), 9u);
    for (int index = 0; index < 9; ++index) {
        const GrabPoint& point = *points.at(index);
        EXPECT_EQ(point.Index, index);
        EXPECT_DOUBLE_EQ(point.XPos, expected[index].x);
        EXPECT_DOUBLE_EQ(point.YPos, expected[index].y);
        // The pixel place is the millimetre place times 10, so the centre at 25 mm is at pixel
        // 250.
        EXPECT_EQ(point.x, qint16(expected[index].x * 10));
        EXPECT_EQ(point.y, qint16(expected[index].y * 10));
        EXPECT_EQ(point.CursorType, expected[index].cursor);
        // The 3 that Points hands to the filling call must arrive on each handle unchanged.
        EXPECT_EQ(point.Flags, 3);
        EXPECT_EQ(point.Owner, m_box);
    }
}

TEST_F(GrabPointTest, OtherRulesResizeByCornersOnly)
{
    for (qint32 rule : {CommonAttrbutes::Square, CommonAttrbutes::Portrait, CommonAttrbutes::Proportional}) {
        std::vector<qint16> indexes;
        for (const auto& point : Points(rule, false)) {
            indexes.push_back(point->Index);
        }
        // Handles 1 to 4, the edges, are left out. The centre and the corners keep the numbers
        // they have under free resizing and are not renumbered from 0 to 4.
        EXPECT_EQ(indexes, (std::vector<qint16>{0, 5, 6, 7, 8})) << rule;
    }
}

TEST_F(GrabPointTest, LockedElementShowsArrows)
{
    for (const auto& point : Points(CommonAttrbutes::Free, true)) {
        EXPECT_EQ(point->CursorType, GrabPoint::Arrow);
    }
}

TEST_F(GrabPointTest, HitSquareIsSevenPixels)
{
    const auto points = Points(CommonAttrbutes::Free, false);
    const GrabPoint& centre = *points.front();
    // Three pixels either side of the middle one make 7, and the limit itself still counts as a
    // hit.
    EXPECT_TRUE(centre.IsOver(centre.x + 3, centre.y + 3));
    EXPECT_TRUE(centre.IsOver(centre.x - 3, centre.y - 3));
    // Being too far along one axis is enough to miss, even when the other matches exactly.
    EXPECT_FALSE(centre.IsOver(centre.x + 4, centre.y));
    EXPECT_FALSE(centre.IsOver(centre.x, centre.y - 4));
}

} // namespace
