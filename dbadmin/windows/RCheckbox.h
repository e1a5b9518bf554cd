// The administration tool's check box, drawn from pictures of its own so that the same box can
// be painted into another surface (the editable grid paints its check-box cells with DrawEx).
// A click or a typed space toggles it; a capital "Y" ticks it and a capital "N" clears it.
#pragma once

#include <QPixmap>
#include <QWidget>

class QPainter;

class RCheckbox : public QWidget
{
    Q_OBJECT
    // Kept properties and their defaults: Caption empty, Enabled True, BackColor the button face.
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked NOTIFY CheckedChanged STORED false)

public:
    explicit RCheckbox(QWidget* parent = nullptr);

    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled);
    qint32 BackColor() const { return m_backColor; }
    void SetBackColor(qint32 colour);
    QString ToolTipText() const { return toolTip(); }

    // Paints the box onto another surface at x and y twips: the box one pixel right of and below
    // that point, the tick four pixels, and this box's own caption right of the box. isHot and
    // label are taken and play no part.
    void DrawEx(QPainter& canvas, bool isPressed, bool isChecked, bool isHot, const QString& label, double x,
                double y) const;

    QSize sizeHint() const override;

signals:
    void CheckedChanged(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_box;
    QPixmap m_pressedBox;
    QPixmap m_tick;
    bool m_checked = false;
    QString m_caption;
    qint32 m_backColor;
};
