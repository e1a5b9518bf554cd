// The canvas of a design window: the current side of the card, drawn by the card engine and
// fitted into the view. Rulers, grid, selection and the mouse arrive with the canvas editing.
#pragma once

#include <QImage>
#include <QWidget>

class BrlMainModel;

class DesignView : public QWidget
{
    Q_OBJECT

public:
    DesignView(BrlMainModel& model, QWidget* parent = nullptr);

    // Draws the card afresh at the next paint.
    void Redraw();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    BrlMainModel& m_model;
    QImage m_picture;
};
