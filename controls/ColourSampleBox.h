// A rectangle filled with a colour value (ControlColours); it takes no mouse input, so a click on
// it belongs to the control it sits on.
#pragma once

#include <QWidget>

class ColourSampleBox : public QWidget
{
    Q_OBJECT

public:
    explicit ColourSampleBox(QWidget* parent = nullptr);

    qint32 FillColour() const { return m_fillColour; }
    void SetFillColour(qint32 colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint32 m_fillColour = 0;
};
