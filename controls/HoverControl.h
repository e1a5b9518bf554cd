// The mouse behaviour that the picture button and the side-bar section button share: a hover look
// while the mouse is over the control, a pressed look while the left button is held on it, a
// latched-down state that the host sets, and Click when the left button is released over it.
#pragma once

#include <QWidget>

class HoverControl : public QWidget
{
    Q_OBJECT
    // Persisted; default False.
    Q_PROPERTY(bool Down READ Down WRITE SetDown)

public:
    explicit HoverControl(QWidget* parent = nullptr);

    // Latched down (the picture button) or selected (the section button).
    bool Down() const { return m_down; }
    void SetDown(bool down);

    bool IsHovered() const { return m_hover; }
    bool IsPressed() const { return m_pressed; }

signals:
    // The left button was pressed and released over the control.
    void Click();

protected:
    // Runs after every change of hover, pressed or Down; repaints.
    virtual void LookChanged();
    // Whether a release at the point, which lies over the control, raises Click.
    virtual bool RaisesClickAt(const QPointF& point) const;
    // Runs after the release of the left button, once Click has been handled: overControl tells
    // whether the release was over the control, activeBefore is the window that was active
    // before Click was raised.
    virtual void AfterRelease(bool overControl, const QWidget* activeBefore);

    void SetHovered(bool hover);
    // The right and bottom edges count as over the control.
    bool IsOver(const QPointF& point) const;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_hover = false;
    bool m_pressed = false;
    bool m_down = false;
};
