// A picture box of the capture windows: shows a picture stretched over its whole area and tells
// of the pointer moving over it, leaving it and clicking it.
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

class CapturePicture : public QWidget
{
    Q_OBJECT

public:
    explicit CapturePicture(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }

signals:
    void MouseMoved(QPointF position);
    void MouseLeft();
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage m_picture;
};
