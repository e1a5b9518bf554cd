/*
 * Shows a picture in one of two looks. The Program look has the image holder paint straight into
 * the widget on each paint event, while the Designer look draws from a cached bitmap, m_shown,
 * which is rebuilt when the holder asks for a redraw or a shown picture is resized.
 */
#include "controls/QorImageWidget.h"

#include <QMouseEvent>
#include <QPainter>

QorImageWidget::QorImageWidget(QWidget* parent, Look look) : QWidget(parent), m_look(look)
{
    // The widget clears itself to its background before the holder paints over it.
    setAutoFillBackground(true);
    m_image.SetRedrawHandler([this] {
        if (m_look == Look::Designer)
            ComposeDesignerLook();
        update();
    });
    m_image.Resize(size());
}

void QorImageWidget::ComposeDesignerLook()
{
    // An empty m_shown makes paintEvent draw nothing, leaving just the widget's background.
    if (m_image.IsBlank() || m_image.Picture().isNull() || !isVisible() || width() <= 0 || height() <= 0) {
        m_shown = QImage();
        return;
    }
    m_shown = QImage(size(), QImage::Format_RGB32);
    m_shown.fill(palette().color(QPalette::Button));
    // The control's rectangle cropped to the picture's aspect is where the whole picture fits.
    const QImage& picture = m_image.Picture();
    double x = 0;
    double y = 0;
    double w = width();
    double h = height();
    QorImage::RetainAspectRatio(picture.width(), picture.height(), x, y, w, h);
    const QRectF placed(x, y, w, h);
    QPainter painter(&m_shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placed, picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's size, so a 100 by
    // 100 area needs 99 by 99 to keep its outline inside.
    painter.drawRect(placed.toAlignedRect().adjusted(0, 0, -1, -1));
}

void QorImageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_look == Look::Program)
        m_image.Paint(painter);
    else if (!m_shown.isNull())
        painter.drawImage(QPoint(0, 0), m_shown);
}

void QorImageWidget::resizeEvent(QResizeEvent* event)
{
    m_image.Resize(event->size());
    // An empty bitmap stays empty here; resizing alone doesn't bring up a picture.
    if (m_look == Look::Designer && !m_shown.isNull())
        ComposeDesignerLook();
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
