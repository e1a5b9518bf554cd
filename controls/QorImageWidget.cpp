#include "capture/QorImageWidget.h"

#include <QMouseEvent>
#include <QPainter>

QorImageWidget::QorImageWidget(QWidget* parent) : QWidget(parent)
{
    // The widget clears itself to its background before the holder paints over it.
    setAutoFillBackground(true);
    m_image.SetRedrawHandler([this] { update(); });
    m_image.Resize(size());
}

void QorImageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_image.Paint(painter);
}

void QorImageWidget::resizeEvent(QResizeEvent* event)
{
    m_image.Resize(event->size());
    QWidget::resizeEvent(event);
}

void QorImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    emit Click();
    QWidget::mouseReleaseEvent(event);
}

void QorImageWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit DblClick();
    QWidget::mouseDoubleClickEvent(event);
}
