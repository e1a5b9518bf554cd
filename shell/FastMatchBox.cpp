#include "shell/FastMatchBox.h"

#include "shell/FastMatchModel.h"

#include <QMouseEvent>
#include <QPainter>

FastMatchBox::FastMatchBox(FastMatchModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("FastMatchBox"));
    // A click must reach the list without taking the focus from the search box.
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FastMatchBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_model.Draw(painter, width());
    painter.setPen(Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FastMatchBox::mouseReleaseEvent(QMouseEvent* event)
{
    m_model.MouseUp(int(event->position().y()));
    // A chosen row or a new visitor clears the box, and the list goes with it.
    if (!m_model.Visible() || m_model.IsEmpty())
        hide();
}
