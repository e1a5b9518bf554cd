/*
 * Paints the splash picture in code: a gradient over the whole area, a tilted card, then two lines
 * of text. The card's place follows the given size, but its own size and the text's height are
 * fixed, so the lower text line needs a picture at least 314 pixels high (284 + 30).
 */
#include "designer/program/DesignerPictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace DesignerPictures {

QImage Splash(const QSize& size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(58, 110, 165));
    sky.setColorAt(1, QColor(16, 36, 72));
    painter.fillRect(picture.rect(), sky);

    // A pass card, tilted, with a photo and a few lines of text.
    painter.translate(size.width() * 0.68, size.height() * 0.42);
    // The translation has moved the origin to the card's middle, so the card turns about its own
    // centre.
    painter.rotate(-8);
    const QRectF card(-120, -76, 240, 152);
    painter.setPen(QPen(QColor(30, 30, 30), 2));
    painter.setBrush(QColor(255, 255, 225));
    painter.drawRoundedRect(card, 10, 10);
    painter.setBrush(QColor(58, 110, 165));
    painter.drawRect(QRectF(-104, -56, 72, 90));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 120, 120));
    for (int line = 0; line < 4; ++line) {
        // The bars start at -50, -28, -6 and 16 and shrink from 110 to 95, 80 and 65 wide, which
        // keeps them inside the card.
        painter.drawRect(QRectF(-18, -50 + line * 22, 110 - line * 15, 9));
    }
    // The text below is placed in picture coordinates, so the card's shift and tilt must be undone
    // first.
    painter.resetTransform();

    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Sans Serif"), 34, QFont::Bold));
    painter.drawText(QRectF(40, 230, size.width() - 80, 60), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Brinlay"));
    painter.setFont(QFont(QStringLiteral("Sans Serif"), 12));
    painter.drawText(QRectF(42, 284, size.width() - 80, 30), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Card layout designer"));
    return picture;
}

} // namespace DesignerPictures
