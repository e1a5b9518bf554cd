// The image control that windows place wherever they show a person's photo: a thin widget over a
// QorImage holder, which it paints (the picture filling the control, the longer side cropped
// equally at both ends) and keeps told of its size. Clicks and double clicks are its events.
#pragma once

#include "rendering/QorImage.h"

#include <QWidget>

class QorImageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QorImageWidget(QWidget* parent = nullptr);

    QorImage& Image() { return m_image; }
    const QorImage& Image() const { return m_image; }

signals:
    // A mouse button released over the control.
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QorImage m_image;
};
