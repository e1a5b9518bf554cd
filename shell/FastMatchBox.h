// The drop-down list of the main screen's find-as-you-type: it paints what its FastMatchModel
// holds and hands a mouse release over it to the model. It decides nothing.
#pragma once

#include <QWidget>

class FastMatchModel;

class FastMatchBox : public QWidget
{
public:
    FastMatchBox(FastMatchModel& model, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FastMatchModel& m_model;
};
