/*
 * Shows the spectrum picture unscaled from the top-left corner, so a mouse position is also a
 * picture position, and both mouse handlers pass theirs to Point, which emits the colour there.
 */
#include "controls/SpectrumSwatch.h"

#include "controls/ColourChoice.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

SpectrumSwatch::SpectrumSwatch(QWidget* parent) : QWidget(parent), m_picture(ColourChoice::SpectrumPicture())
{
    setFixedSize(ColourChoice::SpectrumSize);
}

QSize SpectrumSwatch::sizeHint() const
{
    return ColourChoice::SpectrumSize;
}

void SpectrumSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture);
}

void SpectrumSwatch::mousePressEvent(QMouseEvent* event)
{
    Point(event->position());
}

void SpectrumSwatch::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton) {
        Point(event->position());
    }
}

// Rounding down turns -0.5 into -1, outside the picture, where plain truncation would give 0.
void SpectrumSwatch::Point(const QPointF& position)
{
    // A drag may leave the picture, where there is no colour.
    if (const auto colour = ColourChoice::SpectrumColourAt(QPoint(qFloor(position.x()), qFloor(position.y())))) {
        emit ColourPointed(*colour);
    }
}
