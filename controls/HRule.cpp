/*
 * Paints a caption and, to its right, a two-pixel line at half the caption's height. CaptionSize
 * measures the current font and text, and both the painting and the size hints rest on it, so they
 * agree on the height.
 */
#include "controls/HRule.h"

#include "controls/ControlColours.h"

#include "foundation/Twips.h"

#include <QFontMetrics>
#include <QPainter>

HRule::HRule(QWidget* parent) : QWidget(parent)
{
    QFont captionFont(QStringLiteral("Microsoft Sans Serif"));
    captionFont.setPointSizeF(8.25);
    setFont(captionFont);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The caption is still empty here, but its height comes from the font alone, so the rule has
    // its height from the start.
    resize(width(), CaptionSize().height());
}

void HRule::SetCaption(const QString& caption)
{
    m_caption = caption;
    Redraw();
}

void HRule::Redraw()
{
    update();
}

QSize HRule::sizeHint() const
{
    return QSize(200, CaptionSize().height());
}

QSize HRule::minimumSizeHint() const
{
    return CaptionSize();
}

QSize HRule::CaptionSize() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(m_caption), metrics.height());
}

void HRule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSize caption = CaptionSize();
    const QFontMetrics metrics(font());
    // The line runs through the middle of the caption, counted in whole twips.
    const int middleTwips = static_cast<int>(Twips::FromPixelsY(caption.height())) / 2;
    // At 96 dots per inch a 13-pixel caption is 195 twips high; the integer division gives 97,
    // just under 6.5 pixels.
    const int y = Twips::ToPixelsY(middleTwips);
    // The line starts one space width after the caption, or at the left edge when there is no
    // caption to keep clear of.
    const int x0 = m_caption.isEmpty() ? 0 : metrics.horizontalAdvance(QLatin1Char(' ')) + caption.width();

    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(QPoint(0, 0), caption), Qt::AlignLeft | Qt::AlignTop, m_caption);
    painter.fillRect(QRect(x0, y, width() - x0, 1), ControlColours::ToQColor(ControlColours::ButtonShadow, palette()));
    painter.fillRect(QRect(x0, y + 1, width() - x0, 1), ControlColours::ToQColor(ControlColours::Light3D, palette()));
}
