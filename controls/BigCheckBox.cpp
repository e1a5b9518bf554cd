/*
 * Draws the box with the tick over it and turns a left press and release on the box into a toggle.
 * Both ends of the click must pass IsOnBox, so dragging on or off the box does nothing. The state
 * changes only through SetChecked, which schedules the repaint.
 */
#include "controls/BigCheckBox.h"

#include "controls/BuiltInPictures.h"
#include "controls/ControlColours.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QPoint BoxPosition(8, 8);
// The tick sits one pixel left of and two pixels above the box.
const QPoint TickPosition = BoxPosition + QPoint(-1, -2);
constexpr int PictureSide = 32;

} // namespace

BigCheckBox::BigCheckBox(QWidget* parent)
    : QWidget(parent), m_plainBox(BuiltInPictures::PlainBox()), m_tick(BuiltInPictures::GreenTick())
{
    setAutoFillBackground(true);
    SetSelected(false);
}

void BigCheckBox::SetChecked(bool checked)
{
    m_checked = checked;
    update();
}

void BigCheckBox::SetSelected(bool selected)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window,
                     ControlColours::ToQColor(selected ? ControlColours::Highlight : ControlColours::ButtonFace,
                                              QApplication::palette()));
    setPalette(colours);
}

QSize BigCheckBox::sizeHint() const
{
    return QSize(BoxPosition.x() * 2 + PictureSide, BoxPosition.y() * 2 + PictureSide);
}

void BigCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(BoxPosition, m_plainBox);
    if (m_checked) {
        painter.drawPixmap(TickPosition, m_tick);
    }
}

void BigCheckBox::mousePressEvent(QMouseEvent* event)
{
    m_pressedOnBox = event->button() == Qt::LeftButton && IsOnBox(event->position());
}

void BigCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressedOnBox && event->button() == Qt::LeftButton && IsOnBox(event->position());
    m_pressedOnBox = false;
    if (!click) {
        return;
    }
    bool newState = !m_checked;
    // The slots run before SetChecked, so Checked() still gives the old state there. A host that
    // sets the argument back to that state vetoes the click.
    emit BoxChecked(newState);
    SetChecked(newState);
}

bool BigCheckBox::IsOnBox(const QPointF& point) const
{
    // The box covers 8 to 39 both ways, the tick 7 to 38 across and 6 to 37 down. So point (7, 6)
    // counts only while the tick is shown.
    const QPoint at = point.toPoint();
    return QRect(BoxPosition, QSize(PictureSide, PictureSide)).contains(at) ||
           (m_checked && QRect(TickPosition, QSize(PictureSide, PictureSide)).contains(at));
}
