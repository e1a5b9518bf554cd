/*
 * Keeps the card's picture between paints and asks the model for a new one only when its size
 * differs from the widget's. Redraw forces this by emptying the picture, so a changed design shows
 * only after Redraw.
 */
#include "designer/DesignView.h"

#include "designer/BrlMainModel.h"

#include <QPainter>

DesignView::DesignView(BrlMainModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("View"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DesignView::Redraw()
{
    m_picture = QImage();
    update();
}

void DesignView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (m_picture.size() != size()) {
        m_picture = m_model.Picture(size());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void DesignView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Redraw();
}
