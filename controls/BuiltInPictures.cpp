/*
 * Paints each picture in code on a QImage and converts it to a QPixmap. The section backgrounds
 * share VerticalGradient; the box, the tick and the dots are drawn on a transparent image so that
 * whatever lies behind shows through. Nothing is cached: each call paints a new picture.
 */
#include "controls/BuiltInPictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor TickColour(0, 160, 0);

// A vertical gradient, one colour per row, interpolated evenly from the first to the last row.
QPixmap VerticalGradient(int width, int height, QColor top, QColor bottom)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Runs from 0 in the first row to 1 in the last; a single row takes the top colour instead
        // of dividing by zero. With 26 rows, row 5 has t = 0.2, so green falling from 201 to 152
        // becomes 191.
        const double t = height > 1 ? double(y) / (height - 1) : 0.0;
        const QColor row(qRound(top.red() + (bottom.red() - top.red()) * t),
                         qRound(top.green() + (bottom.green() - top.green()) * t),
                         qRound(top.blue() + (bottom.blue() - top.blue()) * t));
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, row.rgb());
        }
    }
    return QPixmap::fromImage(image);
}

QImage TransparentSquare(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

namespace BuiltInPictures {

QPixmap SectionNormal()
{
    QImage image(4, 27, QImage::Format_RGB32);
    image.fill(QColor(1, 152, 147));
    // One row shorter than the picture and drawn from row 1, so row 0 keeps the fill colour.
    const QImage rest = VerticalGradient(4, 26, QColor(0, 201, 196), QColor(0, 152, 147)).toImage();
    QPainter painter(&image);
    painter.drawImage(0, 1, rest);
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap SectionSelected()
{
    return VerticalGradient(7, 32, QColor(243, 223, 138), QColor(230, 151, 53));
}

QPixmap SectionHilight()
{
    return VerticalGradient(7, 32, QColor(252, 250, 219), QColor(239, 188, 94));
}

QPixmap PlainBox()
{
    QImage image = TransparentSquare(32);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(64, 64, 64), 2));
    painter.setBrush(Qt::white);
    // The outline's path runs from 5 to 27 both ways, centred in the 32-pixel square.
    painter.drawRect(QRect(5, 5, 22, 22));
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap GreenTick()
{
    QImage image = TransparentSquare(32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(TickColour, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(8, 17);
    tick.lineTo(14, 24);
    tick.lineTo(27, 7);
    painter.drawPath(tick);
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap Ellipsis()
{
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Each dot is two pixels wide, with two pixels between dots and one free at either side.
    for (int x : {1, 5, 9}) {
        painter.fillRect(QRect(x, 8, 2, 2), Qt::black);
    }
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace BuiltInPictures
