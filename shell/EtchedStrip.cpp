/*
 * Paints a line in the disabled text colour with a light one directly below, which looks engraved,
 * on a strip of fixed height.
 */
#include "shell/EtchedStrip.h"

#include <QPainter>

EtchedStrip::EtchedStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Toolbar"));
    setFixedHeight(6);
}

void EtchedStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width(), 1);
}
