// The capture control on a window: paints the newest frame of its QorCapture, about 15 times a
// second while the preview runs, and keeps the size of the video.
#pragma once

#include <QTimer>
#include <QWidget>

class QorCapture;

class QorCaptureWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QorCaptureWidget(QorCapture& capture, QWidget* parent = nullptr);

    QorCapture& Capture() { return m_capture; }
    // Takes the video's size.
    void SyncSize();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QorCapture& m_capture;
    QTimer m_repaint;
    bool m_shownLive = false;
};
