// A large picture check box: an empty box with a green tick shown while checked. A click on the
// box lets the host veto or change the new state before it is shown.
#pragma once

#include <QPixmap>
#include <QWidget>

class BigCheckBox : public QWidget
{
    Q_OBJECT

public:
    explicit BigCheckBox(QWidget* parent = nullptr);

    // Whether the tick is shown; setting it raises no BoxChecked.
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    // The background: the system highlight colour when True, the button face when False.
    void SetSelected(bool selected);

    QSize sizeHint() const override;

signals:
    // The box is about to take the state; the host may change the argument, and the box then
    // takes what it holds. Connect directly.
    void BoxChecked(bool& newState);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Over the box or the tick, where a click toggles.
    bool IsOnBox(const QPointF& point) const;

    QPixmap m_plainBox;
    QPixmap m_tick;
    bool m_checked = false;
    bool m_pressedOnBox = false;
};
