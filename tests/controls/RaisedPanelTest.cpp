// The raised panel: its edge styles and sides in grabbed pixels, centring and enabling the
// controls on it, and clicks that belong to the panel itself.
#include "controls/RaisedPanel.h"
#include "ControlTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

// Judges the panel from outside: edges as colours at fixed points of a small grabbed panel, layout
// as the geometry of its children, and clicks as counted signals. The panels for drawing and
// layout are not shown by the tests; the click test puts its panel on an active host window, since
// it sends mouse events to the panel and its children. Each test makes its own panels, so no state
// passes from one to the next.
TEST(RaisedPanel, EachStyleDrawsItsRingsAndOtherStylesDrawNone)
{
    ControlTest::PaletteScope palette;
    using ControlTest::Role;
    const QColor ground = Role(QPalette::Window);
    // Outer is the ring on the panel's border, inner the one a pixel further in. The last two rows
    // hold numbers that are none of the four styles, and they must leave only the ground.
    const struct Case
    {
        qint32 style;
        QColor outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
    } cases[] = {
        {RaisedPanel::RaisedStyle, Role(QPalette::Midlight), Role(QPalette::Light), Role(QPalette::Dark),
         Role(QPalette::Shadow)},
        {RaisedPanel::SunkenStyle, Role(QPalette::Dark), Role(QPalette::Shadow), Role(QPalette::Midlight),
         Role(QPalette::Light)},
        {RaisedPanel::EtchedStyle, Role(QPalette::Dark), Role(QPalette::Light), Role(QPalette::Dark),
         Role(QPalette::Light)},
        {RaisedPanel::BumpStyle, Role(QPalette::Midlight), Role(QPalette::Shadow), Role(QPalette::Midlight),
         Role(QPalette::Shadow)},
        {4, ground, ground, ground, ground},
        {-1, ground, ground, ground, ground},
    };
    for (const Case& c : cases) {
        RaisedPanel panel;
        panel.resize(30, 20);
        panel.SetStyle(c.style);
        const QImage image = ControlTest::Grab(panel);
        // On a 30 x 20 panel the outer ring runs along columns 0 and 29, the inner one along
        // columns 1 and 28 and row 18. The points lie away from the corners, where sides of
        // different colours meet.
        EXPECT_EQ(image.pixelColor(0, 10), c.outerTopLeft) << c.style;
        EXPECT_EQ(image.pixelColor(15, 0), c.outerTopLeft) << c.style;
        EXPECT_EQ(image.pixelColor(1, 10), c.innerTopLeft) << c.style;
        EXPECT_EQ(image.pixelColor(28, 10), c.innerBottomRight) << c.style;
        EXPECT_EQ(image.pixelColor(15, 18), c.innerBottomRight) << c.style;
        EXPECT_EQ(image.pixelColor(29, 10), c.outerBottomRight) << c.style;
        EXPECT_EQ(image.pixelColor(15, 10), ground) << c.style;
    }
}

TEST(RaisedPanel, EdgeFlagsChooseTheSides)
{
    ControlTest::PaletteScope palette;
    RaisedPanel panel;
    panel.resize(30, 20);
    EXPECT_EQ(panel.Edges(), 15);
    // Clearing the left side takes 15 to 14, so it is worth 1. Further down, right and bottom
    // together make 12, and top adds 2.
    panel.SetLeftEdge(false);
    EXPECT_EQ(panel.Edges(), 14);
    EXPECT_FALSE(panel.LeftEdge());
    EXPECT_TRUE(panel.TopEdge() && panel.RightEdge() && panel.BottomEdge());
    QImage image = ControlTest::Grab(panel);
    EXPECT_EQ(image.pixelColor(0, 10), ControlTest::Role(QPalette::Window));
    EXPECT_EQ(image.pixelColor(15, 0), ControlTest::Role(QPalette::Midlight));
    EXPECT_EQ(image.pixelColor(29, 10), ControlTest::Role(QPalette::Shadow));

    panel.SetEdges(0);
    image = ControlTest::Grab(panel);
    for (QPoint point : {QPoint(0, 0), QPoint(15, 0), QPoint(29, 19), QPoint(0, 10)}) {
        EXPECT_EQ(image.pixelColor(point), ControlTest::Role(QPalette::Window));
    }
    // Starting from no sides, each setter has to add its own and keep those already set.
    panel.SetBottomEdge(true);
    panel.SetRightEdge(true);
    EXPECT_EQ(panel.Edges(), 12);
    panel.SetTopEdge(true);
    EXPECT_EQ(panel.Edges(), 14);
}

TEST(RaisedPanel, CentresAndEnablesTheControlsPlacedOnIt)
{
    RaisedPanel panel;
    panel.resize(100, 60);
    EXPECT_EQ(panel.ScaleWidth(), 100);
    // With nothing on the panel, centring has to be harmless.
    panel.CentreContainedHorizontally();
    EXPECT_TRUE(panel.ContainedControls().isEmpty());

    auto* small = new QLabel(&panel);
    small->setGeometry(3, 4, 20, 10);
    auto* wide = new QPushButton(&panel);
    wide->setGeometry(0, 0, 140, 30);
    // A child of the label, not of the panel, so it is missing from the list below.
    auto* inner = new QLabel(small);
    EXPECT_EQ(panel.ContainedControls(), (QList<QWidget*>{small, wide}));

    // Left becomes (100 - 20) / 2 = 40 for the label. The button is wider than the panel and gets
    // (100 - 140) / 2 = -20, hanging over equally on both sides. The tops stay as they were.
    panel.CentreContainedHorizontally();
    EXPECT_EQ(small->geometry(), QRect(40, 4, 20, 10));
    EXPECT_EQ(wide->geometry(), QRect(-20, 0, 140, 30));
    // The tops become (60 - 10) / 2 = 25 and (60 - 30) / 2 = 15, and the lefts are kept.
    panel.CentreContainedVertically();
    EXPECT_EQ(small->geometry(), QRect(40, 25, 20, 10));
    EXPECT_EQ(wide->geometry(), QRect(-20, 15, 140, 30));

    panel.SetContainedEnabled(false);
    EXPECT_FALSE(small->isEnabled());
    EXPECT_FALSE(wide->isEnabled());
    EXPECT_TRUE(panel.isEnabled());
    panel.SetContainedEnabled(true);
    EXPECT_TRUE(small->isEnabled() && wide->isEnabled() && inner->isEnabled());
}

TEST(RaisedPanel, OnlyClicksOnThePanelItselfRaiseClick)
{
    QWidget host;
    host.resize(200, 100);
    auto* panel = new RaisedPanel(&host);
    panel->setGeometry(10, 10, 150, 80);
    auto* button = new QPushButton(panel);
    button->setGeometry(10, 10, 40, 20);
    auto* label = new QLabel(QStringLiteral("text"), panel);
    label->setGeometry(60, 10, 40, 20);
    ASSERT_TRUE(ControlTest::ShowActive(host));
    QSignalSpy clicks(panel, &RaisedPanel::Click);
    QTest::mouseClick(button, Qt::LeftButton);
    // A plain QLabel ignores mouse events, and Qt then offers them to the parent. The panel must
    // therefore tell such a click from one of its own.
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(120, 60));
    EXPECT_EQ(clicks.count(), 0);
    // (120, 60) lies clear of both children, so the panel itself is hit.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(120, 60));
    EXPECT_EQ(clicks.count(), 1);
}
