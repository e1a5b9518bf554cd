/*
 * Paints two small triangles with transparent surroundings and keeps each as one shared image.
 */
#include "reports/SortArrows.h"

#include <QPainter>
#include <QPolygonF>

namespace {

constexpr int Side = 12;

// A grey triangle on the header's button face, pointing up or down.
QImage Arrow(bool up)
{
    QImage picture(Side, Side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(96, 96, 96));
    const double top = 3.5;
    const double bottom = Side - 3.5;
    QPolygonF triangle;
    // With a side of 12 the tip is at (6, 3.5) and the base runs from 2.5 to 9.5 at height 8.5.
    if (up)
        triangle << QPointF(Side / 2.0, top) << QPointF(Side - 2.5, bottom) << QPointF(2.5, bottom);
    else
        triangle << QPointF(2.5, top) << QPointF(Side - 2.5, top) << QPointF(Side / 2.0, bottom);
    painter.drawPolygon(triangle);
    return picture;
}

} // namespace

const QImage& SortArrows::UpArrow()
{
    // Painted at the first call and kept until the program ends.
    static const QImage picture = Arrow(true);
    return picture;
}

const QImage& SortArrows::DownArrow()
{
    static const QImage picture = Arrow(false);
    return picture;
}
