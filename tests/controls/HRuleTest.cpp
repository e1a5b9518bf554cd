// The horizontal rule: where its two lines start for an empty and a one-character caption.
#include "controls/HRule.h"
#include "ControlTestSupport.h"

#include "foundation/Twips.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// The row of the shadow line: the middle of the caption's height counted in whole twips.
int LineRow(const HRule& rule)
{
    const int middle = static_cast<int>(Twips::FromPixelsY(QFontMetrics(rule.font()).height())) / 2;
    return Twips::ToPixelsY(middle);
}

} // namespace

TEST(HRule, TheLinesRunFromTheCaptionToTheRightEdge)
{
    ControlTest::PaletteScope palette;
    const QColor shadow = ControlTest::Role(QPalette::Dark);
    const QColor light = ControlTest::Role(QPalette::Midlight);
    HRule rule;
    EXPECT_EQ(rule.height(), QFontMetrics(rule.font()).height());
    rule.resize(200, rule.height());
    const int y = LineRow(rule);

    QImage image = ControlTest::Grab(rule);
    EXPECT_EQ(image.pixelColor(0, y), shadow);
    EXPECT_EQ(image.pixelColor(199, y), shadow);
    EXPECT_EQ(image.pixelColor(0, y + 1), light);
    EXPECT_EQ(image.pixelColor(199, y + 1), light);
    EXPECT_EQ(image.pixelColor(0, y - 1), ControlTest::Role(QPalette::Window));

    rule.SetCaption(QStringLiteral("I"));
    EXPECT_EQ(rule.Caption(), QStringLiteral("I"));
    const QFontMetrics metrics(rule.font());
    const int x0 = metrics.horizontalAdvance(QLatin1Char(' ')) + metrics.horizontalAdvance(QStringLiteral("I"));
    image = ControlTest::Grab(rule);
    EXPECT_EQ(image.pixelColor(x0 - 1, y), ControlTest::Role(QPalette::Window));
    EXPECT_EQ(image.pixelColor(x0, y), shadow);
    EXPECT_EQ(image.pixelColor(x0, y + 1), light);
    EXPECT_EQ(image.pixelColor(199, y), shadow);
}
