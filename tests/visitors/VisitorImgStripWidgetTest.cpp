// The picture strip's wiring: its photo controls stand where the model puts them, with their
// tooltips; the arrows scroll and a click on a photo names its visitor.
#include "FrontDeskFixture.h"

#include "controls/QorImageWidget.h"
#include "controls/RButton.h"
#include "foundation/Twips.h"
#include "visitors/RVisitorList.h"
#include "visitors/VisitorImgStrip.h"

#include <QTest>

namespace {

using VisitorImgStripWidgetTest = FrontDeskTest;

TEST_P(VisitorImgStripWidgetTest, PhotosStandWhereTheModelPutsThemAndClicksNameTheirVisitor)
{
    VisitorImgStrip strip;
    strip.resize(400, 60);
    // Child widgets report isVisible() as false until their window is shown, so the visibility
    // checks below need this call.
    strip.show();
    RVisitorList list;
    // Eight photos at 4/5 of the 60 pixel height take about 8 * 48 = 384 pixels, which leaves too
    // little of the 400 for both arrows, so the right arrow starts enabled.
    for (int i = 1; i <= 8; ++i)
        list.AddVisitorWithData(AddVisitor(QStringLiteral("Visitor!%1").arg(i)),
                                Variant(QStringLiteral("At %1").arg(i)));
    strip.SetVisitors(list);

    // Held by reference, so the checks after the arrow click read the scrolled state.
    const VisitorImgStripModel& model = strip.Model();
    ASSERT_EQ(model.PhotosLoaded(), 8);
    for (int i = 1; i <= 8; ++i) {
        QorImageWidget* photo = strip.findChild<QorImageWidget*>(QStringLiteral("Imgs%1").arg(i));
        ASSERT_NE(photo, nullptr) << i;
        EXPECT_EQ(photo->isVisible(), model.PhotoAt(i).visible) << i;
        EXPECT_EQ(photo->toolTip(), QStringLiteral("At %1").arg(i));
        if (model.PhotoAt(i).visible) {
            // The model counts in twips and the widget in pixels; a hidden photo's position is not
            // compared.
            EXPECT_EQ(photo->x(), Twips::ToPixelsX(model.PhotoAt(i).left)) << i;
        }
    }
    EXPECT_EQ(strip.PhotoWidget(1)->height(), 60);
    // Computed in twips and then converted, in the model's order; at 15 twips per pixel, 60 gives
    // 900, then 720, then 48 pixels.
    EXPECT_EQ(strip.PhotoWidget(1)->width(), Twips::ToPixelsX(Twips::FromPixelsY(60) * 4 / 5));

    auto* navLeft = strip.findChild<RButton*>(QStringLiteral("NavLeft"));
    auto* navRight = strip.findChild<RButton*>(QStringLiteral("NavRight"));
    ASSERT_TRUE(navLeft && navRight);
    EXPECT_FALSE(navLeft->isEnabled());
    ASSERT_TRUE(navRight->isEnabled());
    EXPECT_EQ(navRight->x() + navRight->width(), strip.width());
    QTest::mouseClick(navRight, Qt::LeftButton, {}, navRight->rect().center());
    EXPECT_EQ(model.FirstIndex(), 2);
    EXPECT_FALSE(strip.PhotoWidget(1)->isVisible());
    EXPECT_TRUE(navLeft->isEnabled());

    QList<qint32> selected;
    QObject::connect(&strip, &VisitorImgStrip::VisitorSelected,
                     [&selected](VisitorData& visitor) { selected << visitor.VisitorId; });
    // After the scroll photo 3 stands second in the room, yet the click must name the third
    // visitor of the list.
    QTest::mouseClick(strip.PhotoWidget(3), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(selected, QList<qint32>{list.Items(3)->VisitorId});
}

INSTANTIATE_TEST_SUITE_P(Engines, VisitorImgStripWidgetTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
