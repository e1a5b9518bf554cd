/*
 * Makes fonts sized in pixels from points and resolution, and draws a line of text, turned if
 * asked, after shrinking its font towards a width limit.
 */
#include "diary/DiaryPainting.h"

#include "diary/DiaryTwips.h"

#include <QFontMetricsF>
#include <QPainter>

namespace DiaryPainting {

QFont Font(const QString& family, double points, int weight, double dotsPerInch)
{
    QFont font(family);
    // QFont does not accept a pixel size of 0 or less.
    font.setPixelSize(std::max(1, DiaryTwips::FontPixels(points, dotsPerInch)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

void FittedText(QPainter& painter, const QString& text, QPointF topLeft, int angle, int weight, const QColor& colour,
                double limit, const QString& family, int points, double dotsPerInch)
{
    QFont font = Font(family, points, weight, dotsPerInch);
    for (int size = points; size >= 6 && QFontMetricsF(font).horizontalAdvance(text) > limit;) {
        --size;
        font = Font(family, size, weight, dotsPerInch);
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.translate(topLeft);
    // QPainter turns clockwise for positive angles, so the sign is changed to make 90 read upward.
    painter.rotate(-angle);
    // drawText places the baseline, so the ascent moves the text down until its top lies at the
    // given point.
    painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), text);
    painter.restore();
}

} // namespace DiaryPainting
