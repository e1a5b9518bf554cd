/*
 * Draws a check box from three pictures built once in the constructor. Mouse and keys change the
 * state through SetChecked, which schedules a repaint and emits the signal; paintEvent fills the
 * background and leaves the rest to DrawEx. The pictures are pixmaps, so the application object
 * must exist before a box is constructed.
 */
#include "dbadmin/windows/RCheckbox.h"

#include "controls/ControlColours.h"
#include "foundation/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int BoxSide = 13;
constexpr int TickSide = 7;
// Twips between the box and its caption.
constexpr double CaptionGap = 60;

// A sunken white box, or a grey one while pressed.
QPixmap BoxPicture(bool pressed)
{
    QPixmap picture(BoxSide, BoxSide);
    picture.fill(ControlColours::ToQColor(ControlColours::ButtonShadow));
    QPainter painter(&picture);
    // Each fill leaves an edge of the one before: with a side of 13, the shadow stays on rows and
    // columns 0 and 12, black on row and column 1, the face colour on row and column 11, and the
    // inside runs from 2 to 10.
    painter.fillRect(1, 1, BoxSide - 2, BoxSide - 2, Qt::black);
    painter.fillRect(2, 2, BoxSide - 3, BoxSide - 3, ControlColours::ToQColor(ControlColours::ButtonFace));
    painter.fillRect(2, 2, BoxSide - 4, BoxSide - 4,
                     pressed ? ControlColours::ToQColor(ControlColours::ButtonFace) : QColor(Qt::white));
    return picture;
}

// A black tick on a transparent ground.
QPixmap TickPicture()
{
    QPixmap picture(TickSide, TickSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    // Three strokes, each a pixel lower, thicken the tick: the first runs (0,2), (2,4), (6,0) and
    // the last (0,4), (2,6), (6,2), which just fits a side of 7.
    for (int thickness = 0; thickness < 3; ++thickness) {
        painter.drawLine(0, 2 + thickness, 2, 4 + thickness);
        painter.drawLine(2, 4 + thickness, 6, thickness);
    }
    return picture;
}

QPoint PixelsOf(double x, double y)
{
    return QPoint(Twips::ToPixelsX(x), Twips::ToPixelsY(y));
}

} // namespace

RCheckbox::RCheckbox(QWidget* parent)
    : QWidget(parent), m_box(BoxPicture(false)), m_pressedBox(BoxPicture(true)), m_tick(TickPicture()),
      m_backColor(ControlColours::ButtonFace)
{
    setFocusPolicy(Qt::StrongFocus);
}

void RCheckbox::SetChecked(bool checked)
{
    const bool changed = checked != m_checked;
    m_checked = checked;
    update();
    // The state is stored before the signal goes out, and an unchanged value emits nothing, so a
    // slot may set the same value again without starting a loop.
    if (changed)
        emit CheckedChanged(checked);
}

void RCheckbox::SetCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void RCheckbox::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    update();
}

void RCheckbox::SetBackColor(qint32 colour)
{
    m_backColor = colour;
    update();
}

void RCheckbox::DrawEx(QPainter& canvas, bool isPressed, bool isChecked, bool, const QString&, double x, double y) const
{
    const double pixelX = Twips::PerPixelX();
    const double pixelY = Twips::PerPixelY();
    const QPixmap& box = isPressed ? m_pressedBox : m_box;
    canvas.drawPixmap(PixelsOf(pixelX + x, pixelY + y), box);
    if (isChecked)
        canvas.drawPixmap(PixelsOf(4 * pixelX + x, 4 * pixelY + y), m_tick);
    if (!m_caption.isEmpty()) {
        canvas.setFont(font());
        const QPoint at = PixelsOf(Twips::FromPixelsX(box.width()) + x + CaptionGap, y);
        // drawText places the baseline, so the ascent is added to put the top of the text at y.
        canvas.drawText(at + QPoint(0, canvas.fontMetrics().ascent()), m_caption);
    }
}

QSize RCheckbox::sizeHint() const
{
    return QSize(BoxSide + 2 + (m_caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(m_caption) + 6),
                 std::max(BoxSide + 2, fontMetrics().height()));
}

void RCheckbox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColours::ToQColor(m_backColor));
    DrawEx(painter, false, m_checked, false, QString(), 0, 0);
}

void RCheckbox::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the widget before letting go leaves the state as it was.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        SetChecked(!m_checked);
}

void RCheckbox::keyPressEvent(QKeyEvent* event)
{
    // The typed text is compared, not the key, so case counts: a small "y" goes to the base class.
    const QString typed = event->text();
    if (typed == QStringLiteral(" "))
        SetChecked(!m_checked);
    else if (typed == QStringLiteral("Y"))
        SetChecked(true);
    else if (typed == QStringLiteral("N"))
        SetChecked(false);
    else
        QWidget::keyPressEvent(event);
}
