#include "designer/canvas/ToolPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor ReferenceColour(200, 0, 0);
const QColor ElementColour(40, 70, 160);
const QColor CardColour(110, 110, 110);

// Two elements, a long one and a short one, lined up on red reference lines; the card codes draw
// their centring code's picture inside the card.
struct AlignDrawing
{
    QRect first;
    QRect second;
    QLine across;
    QLine down;
};
const AlignDrawing Drawings[7] = {
    {{3, 3, 10, 4}, {3, 9, 6, 4}, {2, 1, 2, 14}, {}},
    {{3, 3, 10, 4}, {7, 9, 6, 4}, {13, 1, 13, 14}, {}},
    {{3, 3, 4, 10}, {9, 3, 4, 6}, {}, {1, 2, 14, 2}},
    {{3, 3, 4, 10}, {9, 7, 4, 6}, {}, {1, 13, 14, 13}},
    {{3, 3, 10, 4}, {5, 9, 6, 4}, {8, 1, 8, 14}, {}},
    {{3, 3, 4, 10}, {9, 5, 4, 6}, {}, {1, 8, 14, 8}},
    {{3, 3, 10, 10}, {6, 6, 4, 4}, {8, 1, 8, 14}, {1, 8, 14, 8}},
};

} // namespace

namespace ToolPictures {

QImage AlignPicture(int operation)
{
    if (operation < 0 || operation > 9) {
        return {};
    }
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const bool onCard = operation >= 7;
    if (onCard) {
        painter.setPen(CardColour);
        painter.drawRect(0, 1, 15, 13);
    }
    const AlignDrawing& drawing = Drawings[onCard ? operation - 3 : operation];
    painter.fillRect(drawing.first, ElementColour);
    // Centred both ways, the small element lies inside the large one.
    painter.fillRect(drawing.second, drawing.first.contains(drawing.second) ? QColor(Qt::white) : ElementColour);
    painter.setPen(ReferenceColour);
    for (const QLine& line : {drawing.across, drawing.down}) {
        if (!line.isNull()) {
            painter.drawLine(line);
        }
    }
    return picture;
}

QImage DropperPicture()
{
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The glass tube from the tip up to the right, white round black so it shows on any card.
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(DropperTip) + QPointF(0.5, -0.5), QPointF(12, 8));
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(DropperTip) + QPointF(0.5, -0.5), QPointF(12, 8));
    // The rubber bulb.
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(11, 2, 7, 7));
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(9, 7), QPointF(13, 11));
    return picture;
}

} // namespace ToolPictures
