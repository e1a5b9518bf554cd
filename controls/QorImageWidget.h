// The image control that windows place wherever they show a picture: a thin widget over a
// QorImage holder, which it keeps told of its size. Clicks and double clicks are its events.
//
// It has two looks. The programs' look paints the holder (the picture filling the control, the
// longer side cropped equally at both ends, or the no-photograph picture). The designer's look
// is fixed when the picture is given: while the control is visible, the button-face colour with
// the whole picture fitted in it at its own aspect and outlined in black; otherwise nothing, and
// the control stays empty until it is given a picture again while it shows.
#pragma once

#include "rendering/QorImage.h"

#include <QImage>
#include <QWidget>

class QorImageWidget : public QWidget
{
    Q_OBJECT

public:
    enum class Look
    {
        Program,
        Designer,
    };

    explicit QorImageWidget(QWidget* parent = nullptr, Look look = Look::Program);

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
    // The designer's look: what the control shows from now on.
    void ComposeDesignerLook();

    QorImage m_image;
    Look m_look;
    // The designer's look as last composed; null while the control shows nothing.
    QImage m_shown;
};
