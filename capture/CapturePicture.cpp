/*
 * Paints the picture scaled to the widget, or a dark grey fill when there is none, and turns mouse
 * events into signals in widget coordinates.
 */
#include "capture/CapturePicture.h"

#include <QMouseEvent>
#include <QPainter>

CapturePicture::CapturePicture(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
}

void CapturePicture::SetPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void CapturePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(rect(), QColor(48, 48, 48));
    else
        painter.drawImage(rect(), m_picture);
}

void CapturePicture::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMoved(event->position());
}

void CapturePicture::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside after a press inside is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

void CapturePicture::leaveEvent(QEvent*)
{
    emit MouseLeft();
}
