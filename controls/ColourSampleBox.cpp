/*
 * Fills its whole area with the stored colour. System colours are looked up in the widget's
 * palette at each paint, so they follow it.
 */
#include "controls/ColourSampleBox.h"

#include "controls/ControlColours.h"

#include <QPainter>

ColourSampleBox::ColourSampleBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ColourSampleBox::SetFillColour(qint32 colour)
{
    m_fillColour = colour;
    update();
}

void ColourSampleBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColours::ToQColor(m_fillColour, palette()));
}
