// The editable grid's window: paints what its QorEditGridModel drew (header, gutter, lines and
// cells, in twips converted at the screen's resolution), lays the model's editor over the cell
// and copies what the user types, picks and clicks back into the model. It decides nothing.
#pragma once

#include "dbadmin/QorEditGridModel.h"

#include <QPixmap>
#include <QWidget>

class HBigScroller;
class QComboBox;
class QLineEdit;
class QScrollBar;
class RButton;
class RCheckbox;

class QorEditGrid : public QWidget
{
    Q_OBJECT

public:
    explicit QorEditGrid(QorEditGridModel& model, QWidget* parent = nullptr);

    QorEditGridModel& Model() { return m_model; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowEditor();
    void ShowScrollBars();
    void DrawText(QPainter& painter, const QString& text, double x, double y, double width, double height,
                  bool centred) const;

    QorEditGridModel& m_model;
    QLineEdit* m_editor;
    QComboBox* m_combo;
    RCheckbox* m_check;
    RButton* m_ellipsis;
    QScrollBar* m_vscr;
    HBigScroller* m_hscr;
    QPixmap m_currentIcon;
};
