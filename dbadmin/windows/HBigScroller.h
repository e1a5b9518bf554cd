// The horizontal scroll bar of 32-bit range and value: a QScrollBar kept at the positions that
// its HBigScrollerModel gives, reporting the user's moves (steps, pages and drags alike) back to
// it. The bar never keeps the keyboard focus.
#pragma once

#include "dbadmin/HBigScrollerModel.h"

#include <QWidget>

class QScrollBar;

class HBigScroller : public QWidget
{
    Q_OBJECT

public:
    explicit HBigScroller(HBigScrollerModel& model, QWidget* parent = nullptr);

    HBigScrollerModel& Model() { return m_model; }
    QScrollBar* Scroller() const { return m_scroller; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowModel();

    HBigScrollerModel& m_model;
    QScrollBar* m_scroller;
};
