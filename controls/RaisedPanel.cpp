/*
 * Paints a panel with 3-D edges, arranges the widgets placed on it and reports clicks on its bare
 * surface. The four side setters go through SetEdge to one bit mask, m_edges, which paintEvent
 * reads together with m_style. Centring and enabling act on the widgets present at the call and
 * are not repeated here after a resize. A click spans two mouse events, joined by m_pressed.
 */
#include "controls/RaisedPanel.h"

#include "controls/Edge3D.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The rings of each style; 0 for a style that draws nothing.
int BordersOfStyle(qint32 style)
{
    switch (style) {
    case RaisedPanel::RaisedStyle:
        return Edge3D::Raised;
    case RaisedPanel::SunkenStyle:
        return Edge3D::Sunken;
    case RaisedPanel::EtchedStyle:
        return Edge3D::Etched;
    case RaisedPanel::BumpStyle:
        return Edge3D::Bump;
    default:
        return 0;
    }
}

} // namespace

RaisedPanel::RaisedPanel(QWidget* parent) : QWidget(parent) {}

void RaisedPanel::Refresh()
{
    repaint();
}

bool RaisedPanel::LeftEdge() const
{
    return (m_edges & Edge3D::Left) != 0;
}

void RaisedPanel::SetLeftEdge(bool on)
{
    SetEdge(Edge3D::Left, on);
}

bool RaisedPanel::RightEdge() const
{
    return (m_edges & Edge3D::Right) != 0;
}

void RaisedPanel::SetRightEdge(bool on)
{
    SetEdge(Edge3D::Right, on);
}

bool RaisedPanel::TopEdge() const
{
    return (m_edges & Edge3D::Top) != 0;
}

void RaisedPanel::SetTopEdge(bool on)
{
    SetEdge(Edge3D::Top, on);
}

bool RaisedPanel::BottomEdge() const
{
    return (m_edges & Edge3D::Bottom) != 0;
}

void RaisedPanel::SetBottomEdge(bool on)
{
    SetEdge(Edge3D::Bottom, on);
}

void RaisedPanel::SetStyle(qint32 style)
{
    m_style = style;
    update();
}

void RaisedPanel::SetEdges(qint32 edges)
{
    m_edges = edges;
    update();
}

void RaisedPanel::SetEdge(int side, bool on)
{
    // With all sides on (15), clearing Left (1) gives 14; the other sides keep their bits.
    SetEdges(on ? (m_edges | side) : (m_edges & ~side));
}

void RaisedPanel::CentreContainedVertically()
{
    for (QWidget* control : ContainedControls()) {
        // A panel 100 high and a control 30 high give y = 35.
        control->move(control->x(), (height() - control->height()) / 2);
    }
}

void RaisedPanel::CentreContainedHorizontally()
{
    for (QWidget* control : ContainedControls()) {
        control->move((width() - control->width()) / 2, control->y());
    }
}

QList<QWidget*> RaisedPanel::ContainedControls() const
{
    // No name filter applies and hidden widgets are included; widgets nested deeper are left to
    // their own parents.
    return findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void RaisedPanel::SetContainedEnabled(bool enabled)
{
    for (QWidget* control : ContainedControls()) {
        control->setEnabled(enabled);
    }
}

void RaisedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const int borders = BordersOfStyle(m_style);
    if (borders != 0) {
        // SetEdges stores the mask unchecked, so bits beyond the four sides are dropped here.
        Edge3D::Draw(painter, rect(), borders, m_edges & Edge3D::AllSides, palette());
    }
}

void RaisedPanel::mousePressEvent(QMouseEvent* event)
{
    // A control on the panel that does not take the mouse hands its clicks on to the panel;
    // they are not the panel's.
    m_pressed = event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr;
}

void RaisedPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // The widget that got the press also gets the release, even outside its bounds, so the
    // position is tested again: letting go off the panel or over a control is no click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
                       childAt(event->position().toPoint()) == nullptr;
    // Cleared before the signal, so a slot that runs its own event loop finds no press pending.
    m_pressed = false;
    if (click) {
        emit Click();
    }
}
