/*
 * Turns mouse events into hover and pressed flags beside the Down flag that the host sets. Changes
 * of these flags end in LookChanged, which subclasses can override. A left release over the
 * control first asks RaisesClickAt, then emits Click, and finally runs AfterRelease if the control
 * still exists.
 */
#include "controls/HoverControl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

HoverControl::HoverControl(QWidget* parent) : QWidget(parent)
{
    // Moves without a button held re-arm the hover look after a click ended it.
    setMouseTracking(true);
}

void HoverControl::SetDown(bool down)
{
    m_down = down;
    LookChanged();
}

void HoverControl::LookChanged()
{
    update();
}

bool HoverControl::RaisesClickAt(const QPointF&) const
{
    return true;
}

void HoverControl::AfterRelease(bool, const QWidget*) {}

void HoverControl::SetHovered(bool hover)
{
    // Mouse moves call this again and again, so an unchanged state must not cause a repaint.
    if (m_hover == hover) {
        return;
    }
    m_hover = hover;
    LookChanged();
}

bool HoverControl::IsOver(const QPointF& point) const
{
    return point.x() >= 0 && point.x() <= width() && point.y() >= 0 && point.y() <= height();
}

void HoverControl::enterEvent(QEnterEvent* event)
{
    SetHovered(true);
    QWidget::enterEvent(event);
}

void HoverControl::leaveEvent(QEvent* event)
{
    SetHovered(false);
    QWidget::leaveEvent(event);
}

void HoverControl::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton && IsOver(event->position())) {
        SetHovered(true);
    }
    QWidget::mouseMoveEvent(event);
}

void HoverControl::mousePressEvent(QMouseEvent* event)
{
    // The base handler is not called: it would ignore the press and let it go on to the parent
    // widget.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pressed = true;
    LookChanged();
}

void HoverControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A release counts only if the press began on this control.
    if (event->button() != Qt::LeftButton || !m_pressed) {
        return;
    }
    // Cleared before Click is emitted, so a handler already sees the control as released.
    m_pressed = false;
    LookChanged();
    const QPointF point = event->position();
    const bool over = IsOver(point);
    const QPointer<const QWidget> activeBefore = QApplication::activeWindow();
    // A Click handler may delete the control.
    const QPointer<HoverControl> self = this;
    if (over && RaisesClickAt(point)) {
        emit Click();
    }
    if (self != nullptr) {
        AfterRelease(over, activeBefore.data());
    }
}
