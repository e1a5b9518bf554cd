/*
 * Adapts Qt's paint and mouse events to the two callbacks given at construction. Painting fetches
 * the current image through one and copies the exposed part; the three mouse handlers go through
 * Pass, which turns buttons and keys into bits for the other. Neither path keeps state here, so a
 * changed image shows only after a repaint.
 */
#include "designer/canvas/DesignView.h"

#include "designer/canvas/ToolPictures.h"

#include <QBitmap>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// Left and right held together give 3; a button other than these three gives 0.
int ButtonBits(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int KeyBits(Qt::KeyboardModifiers keys)
{
    return (keys & Qt::ShiftModifier ? 1 : 0) | (keys & Qt::ControlModifier ? 2 : 0) | (keys & Qt::AltModifier ? 4 : 0);
}

// The crosshair picture: a thin cross, white around black so that it shows on any card.
QCursor Crosshairs()
{
    // Built on the first call, because a QPixmap needs the running application, then shared.
    static const QCursor cursor = [] {
        QPixmap picture(21, 21);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        // The wide white lines go first, so the black ones leave a white pixel on either side.
        painter.setPen(QPen(Qt::white, 3));
        painter.drawLine(10, 0, 10, 20);
        painter.drawLine(0, 10, 20, 10);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(10, 0, 10, 20);
        painter.drawLine(0, 10, 20, 10);
        painter.end();
        return QCursor(picture, 10, 10);
    }();
    return cursor;
}

} // namespace

DesignView::DesignView(const QString& name, Picture picture, Mouse mouse, QWidget* parent)
    : QWidget(parent), m_picture(std::move(picture)), m_mouse(std::move(mouse))
{
    setObjectName(name);
    // Qt no longer clears the background, so paintEvent must cover the whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

void DesignView::SetPointerShape(int shape)
{
    switch (shape) {
    case 5:
        setCursor(Qt::SizeAllCursor);
        break;
    case 6:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case 7:
        setCursor(Qt::SizeVerCursor);
        break;
    case 8:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case 9:
        setCursor(Qt::SizeHorCursor);
        break;
    case 99:
        setCursor(Crosshairs());
        break;
    case 100:
        setCursor(QCursor(QPixmap::fromImage(ToolPictures::DropperPicture()), ToolPictures::DropperTip.x(),
                          ToolPictures::DropperTip.y()));
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void DesignView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Shows wherever the image is smaller than the widget.
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.drawImage(event->rect().topLeft(), m_picture(), event->rect());
}

void DesignView::Pass(MouseEvent kind, QMouseEvent* event, Qt::MouseButtons buttons)
{
    // Without a callback the event is still accepted and does not reach the parent.
    if (m_mouse) {
        const QPointF at = event->position();
        m_mouse(kind, ButtonBits(buttons), KeyBits(event->modifiers()), float(at.x()), float(at.y()));
    }
    event->accept();
}

// A double click's second press also lands here, through QWidget's default handler.
void DesignView::mousePressEvent(QMouseEvent* event)
{
    Pass(MouseEvent::Down, event, event->button());
}

void DesignView::mouseMoveEvent(QMouseEvent* event)
{
    Pass(MouseEvent::Move, event, event->buttons());
}

void DesignView::mouseReleaseEvent(QMouseEvent* event)
{
    // buttons() would no longer contain the released button.
    Pass(MouseEvent::Up, event, event->button());
}
