// One picture of a design window's canvas: the canvas itself ("View") or one of its rulers
// ("TopRuler", "LeftRuler"). It copies its back buffer, which the canvas model draws, to the
// screen, and hands the mouse on as the canvas takes it: buttons as bits (1 left, 2 right, 4
// middle; a press and a release pass the button that changed, a move the buttons held), keys as
// bits (1 Shift, 2 Ctrl, 4 Alt) and the position in the picture's pixels. It decides nothing.
#pragma once

#include <QWidget>
#include <functional>

class QImage;

class DesignView : public QWidget
{
    Q_OBJECT

public:
    enum class MouseEvent
    {
        Down,
        Move,
        Up
    };
    using Picture = std::function<const QImage&()>;
    using Mouse = std::function<void(MouseEvent event, int button, int shift, float x, float y)>;

    DesignView(const QString& name, Picture picture, Mouse mouse, QWidget* parent = nullptr);

    // The pointer shape by the canvas's numbers: 1 arrow, 5 four-way move, 6 to 9 the sizing
    // arrows, 99 the crosshair picture, 100 the colour dropper.
    void SetPointerShape(int shape);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Pass(MouseEvent kind, QMouseEvent* event, Qt::MouseButtons buttons);

    Picture m_picture;
    Mouse m_mouse;
};
