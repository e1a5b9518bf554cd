// The editable grid's window: paints what its QorEditGridModel drew (header, gutter, lines and
// cells, in twips converted at the screen's resolution), lays the model's editor over the cell
// and copies what the user types, picks and clicks back into the model. It decides nothing.
#pragma once

#include "dbadmin/QorEditGridModel.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <optional>

class HBigScroller;
class QComboBox;
class QDropEvent;
class QMimeData;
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

    // Paints a picture onto the grid's surface (the painter of its drawing), every position and
    // size in twips: at (x1, y1), stretched to width1 x height1 when given (its own size
    // otherwise), from the part of the picture at (x2, y2) sized width2 x height2 when given (the
    // whole picture otherwise), combined with the surface by opcode when given.
    struct PictureArea
    {
        std::optional<double> width1, height1, x2, y2, width2, height2;
        std::optional<QPainter::CompositionMode> opcode;
    };
    static void PaintPicture(QPainter& surface, const QPixmap& picture, double x1, double y1,
                             const PictureArea& area = {});

signals:
    // The grid's own drag notifications, passed on: the drag's data, the drop effect (1 copy,
    // 2 move, 4 link; the host may change it, 0 refuses), the mouse buttons, the shift keys
    // (1 Shift, 2 Ctrl, 4 Alt) and the position in twips.
    void OLEDragDrop(const QMimeData* data, qint32& effect, qint16 button, qint16 shift, double x, double y);
    void OLEDragOver(const QMimeData* data, qint32& effect, qint16 button, qint16 shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Raises OLEDragOver or OLEDragDrop and lets the drag have the effect the host left.
    void PassOnDrag(QDropEvent& event, bool dropped);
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
    // The column whose right edge is being dragged in the header, its width and the pointer's
    // x when the drag began.
    int m_widening = 0;
    qint32 m_wideningFrom = 0;
    int m_wideningX = 0;
};
