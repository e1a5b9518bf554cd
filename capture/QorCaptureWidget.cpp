#include "capture/QorCaptureWidget.h"

#include "capture/QorCapture.h"

#include <QPainter>

namespace {

// The preview's frame interval, about 15 frames a second.
constexpr int PreviewMilliseconds = 67;

} // namespace

QorCaptureWidget::QorCaptureWidget(QorCapture& capture, QWidget* parent) : QWidget(parent), m_capture(capture)
{
    setObjectName(QStringLiteral("Capture"));
    SyncSize();
    m_repaint.setInterval(PreviewMilliseconds);
    connect(&m_repaint, &QTimer::timeout, this, [this] {
        SyncSize();
        // Once more after the preview stopped, so that the last frame does not stay on screen.
        if (m_capture.Preview() || m_shownLive)
            update();
        m_shownLive = m_capture.Preview();
    });
    m_repaint.start();
}

void QorCaptureWidget::SyncSize()
{
    if (size() != m_capture.VideoSize())
        setFixedSize(m_capture.VideoSize());
}

void QorCaptureWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage frame = m_capture.LiveFrame();
    if (frame.isNull())
        painter.fillRect(rect(), QColor(48, 48, 48));
    else
        painter.drawImage(rect(), frame);
}
