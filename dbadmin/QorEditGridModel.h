// The administration tool's editable grid without its window: the columns and rows its host
// shares with it, the layout in twips, which rows the last redraw drew where, hit testing,
// scrolling and the whole editing cycle. Its answer to the window is what to paint (DrawnLines,
// VisibleColumns, CellText) and which editor to show where (CurrentEditor); QorEditGrid paints
// and places the controls, and copies what the user does back into it.
//
// The host's events are signals with reference arguments: connect them directly, so that a
// handler's answer (a new row, a folder) is there when the signal returns.
#pragma once

#include "dbadmin/HBigScrollerModel.h"
#include "dbadmin/QorEditGridColumnList.h"
#include "dbadmin/QorEditGridRowList.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>

class QorEditGridModel : public QObject
{
    Q_OBJECT

public:
    using Row = std::shared_ptr<QorEditGridRow>;
    using Column = std::shared_ptr<QorEditGridColumn>;

    enum EditMode
    {
        NotEditing = 0,
        NewRow = 1,
        ExistingRow = 2,
    };

    enum class EditorKind
    {
        None,
        Text,
        List,
        Check,
    };

    // The open editor as the window shows it; places in twips from the grid's top left corner.
    struct Editor
    {
        EditorKind kind = EditorKind::None;
        QRect place;
        // The ellipsis button beside the text box of file-path and custom cells.
        bool ellipsis = false;
        QRect ellipsisPlace;
        QString text;
        qint16 maxLength = 0;
        QStringList entries;
        // 0-based, -1 for none.
        int selected = -1;
        bool checked = false;
        // The text box stands for the database NULL: it shows empty until something is typed.
        bool null = false;
    };

    // A data line of the last redraw: the row's list position and the line's top.
    struct DrawnLine
    {
        int position;
        qint32 top;
    };

    static constexpr qint32 GutterWidth = 300;
    static constexpr qint32 DesignedRowHeight = 285;

    QorEditGridModel();

    // Fixed by the window from its font when it is made.
    void SetHeaderHeight(qint32 twips) { m_headerHeight = twips; }
    qint32 HeaderHeight() const { return m_headerHeight; }
    qint32 RowHeight() const { return m_rowHeight; }
    // The inner size in twips, on every resize.
    void Resize(qint32 width, qint32 height);
    qint32 Width() const { return m_width; }
    qint32 Height() const { return m_height; }
    // The bars' sizes in twips, set by the window: the cells get the room that they leave.
    void SetScrollBarSizes(qint32 vscrWidth, qint32 hscrHeight);
    // The width right of the gutter that cells can show in, left of the vertical bar.
    qint32 CellAreaWidth() const;
    // The first columns stay in view while the others scroll (a table's key columns); none stay
    // when they would take more than half the cell area.
    void SetFrozenColumns(int count) { m_frozen = count; }
    int FrozenColumns() const;
    qint32 FrozenWidth() const;
    // Measures a text in the grid's font, in twips; the window sets it.
    void SetTextMeasure(std::function<qint32(const QString&)> measure) { m_measure = std::move(measure); }
    // Sizes every column to its heading and the texts of its cells, within least and most.
    void FitColumnWidths(qint32 least, qint32 most);
    // Gives the column a new width; the columns after it move along.
    void SetColumnWidth(int column, qint32 width);
    // The column whose right edge lies within tolerance of x in the header, else 0.
    int ColumnEdgeAt(double x, double tolerance) const;

    // Reads the twips per pixel from the screen and works out the lines to draw; the window then
    // paints them (Redrawn).
    void Redraw();
    void SetRowList(std::shared_ptr<QorEditGridRowList> list);
    void SetColList(std::shared_ptr<QorEditGridColumnList> list);
    void NumVisibleMayHaveChanged();
    QorEditGridRowList& RowList() { return *m_rows; }
    const QorEditGridRowList& RowList() const { return *m_rows; }
    QorEditGridColumnList& ColList() { return *m_cols; }
    // Picks a shown top row after the host changed rows.
    void DataHasChanged();
    void CommitAnyChanges();
    void ChangeToSetup();
    // Starts a new row with the first column's editor open, and presses its ellipsis button when
    // asked and shown; the new row, or none when the host gave none.
    Row AddRowMode(bool activateHelper);
    void DeleteCurrentRow();
    void SetWidths();

    // The list position of the row at a height: 0 for the header, -1 for the line below the last
    // drawn row (a new row), -2 further down.
    int RowFromY(double y) const;
    // The column position at a distance from the left: 0 for the gutter, -1 right of the last.
    int ColFromX(double x) const;

    // What the user did.
    void MouseUp(double x, double y);
    // Enter in the text box: commits and moves to the next cell.
    void NextCell();
    void EscapePressed();
    void EllipsisPressed();
    // The vertical bar moved to this value: a shown row's number.
    void VerticalScrolled(int value);
    // Scrolls the columns by whole columns: forward (right) for positive steps.
    void StepColumns(int steps);
    // The editor lost the focus: its value is written as at any commit; the editor stays.
    void CommitOpenCell();
    // Writes the database NULL into the open text cell.
    void SetCellToNull();
    void SetEditorText(const QString& text)
    {
        m_editor.null = m_editor.null && text.isEmpty();
        m_editor.text = text;
    }
    void SetListSelection(int index) { m_editor.selected = index; }
    void SetEditorChecked(bool checked) { m_editor.checked = checked; }

    EditMode Mode() const { return m_editMode; }
    const Row& TopRow() const { return m_topRow; }
    const Row& CurrentRow() const { return m_currentRow; }
    int CurrentRowIndex() const { return m_currentRowIndex; }
    int CurrentCol() const { return m_currentCol; }
    int RowCapacity() const { return m_rowCapacity; }
    // The shown number of the top row (the vertical bar's value), 0 for none.
    int TopVisibleIndex() const { return m_topRow ? m_topRow->VisibleIndex() : 0; }
    qint32 HOffset() const { return m_hOffset; }
    qint32 PixelWidth() const { return m_pixelWidth; }
    qint32 PixelHeight() const { return m_pixelHeight; }
    bool VScrVisible() const { return m_vscrVisible; }
    int VScrMax() const { return m_vscrMax; }
    HBigScrollerModel& HScr() { return m_hscr; }
    const Editor& CurrentEditor() const { return m_editor; }

    int DrawnRows() const { return m_drawnLines.size(); }
    const QList<DrawnLine>& DrawnLines() const { return m_drawnLines; }
    // The column positions that the last redraw found in view.
    const QList<int>& VisibleColumns() const { return m_visibleColumns; }
    // The screen left edge of a column's cells, in twips.
    qint32 ColumnX(const QorEditGridColumn& column) const
    {
        return GutterWidth + column.Left - (column.Index <= FrozenColumns() ? 0 : m_hOffset);
    }
    // What a cell shows; a value that does not convert shows as empty text or an empty box, and a
    // list value past the entries as nothing.
    QString CellText(int position, int column) const;
    bool CellChecked(int position, int column) const;
    // Whether the cell holds the database NULL (shown unlike any text).
    bool CellIsNull(int position, int column) const;

signals:
    // The user starts a new row: the host puts its new row into the argument, or leaves it empty.
    void AddRow(Row& newRow);
    void DeleteRow(Row& row);
    // Another row became current; none after ChangeToSetup.
    void RowSelected(Row& row);
    // After every commit of a cell, whether or not anything was written.
    void ColumnChanged(Row& row, Column& column);
    void CustomColumnElipsis(Row& row, Column& column);
    // Before the file dialog of a file-path cell opens; the host may name the starting folder.
    void GetDirectoryForBrowse(Row& row, Column& column, QString& dirToUse);
    // The window shows the file dialog and puts the chosen file into fileName, leaving it as it
    // is when the dialog is cancelled.
    void BrowseForFile(const QString& folder, const QString& filter, const QString& title, QString& fileName);
    void Redrawn();
    void EditorChanged();
    // The open text box's text was set again (the host refused or changed the value).
    void EditorTextChanged();

private:
    bool SelectRow(int rowNumber, int column);
    bool BeginEdit(int column, bool showColumn = true);
    void OpenEditor(const QorEditGridColumn& column);
    bool CommitCell();
    bool LeaveNewRow();
    void CancelNewRow();
    void HideEditors();
    void HorizontalScrolled();
    // Takes the offset, keeping an open editor on its cell while that stays in view.
    void ScrollHorizontally(qint32 offset);
    // The offset one column on from the present one.
    qint32 ColumnStep(bool forward) const;
    // Scrolls the column into view.
    void ShowColumn(int column);
    void UpdateHorizontalRange();
    bool EditorNull(int column) const;
    QString EditorText(int column) const;
    Variant CurrentCell(int column) const;

    std::shared_ptr<QorEditGridColumnList> m_cols;
    std::shared_ptr<QorEditGridRowList> m_rows;
    qint32 m_headerHeight = 255;
    qint32 m_rowHeight = DesignedRowHeight;
    Row m_topRow;
    Row m_currentRow;
    int m_currentRowIndex = 0;
    int m_currentCol = 0;
    EditMode m_editMode = NotEditing;
    int m_rowCapacity = 0;
    QList<DrawnLine> m_drawnLines;
    QList<int> m_visibleColumns;
    qint32 m_hOffset = 0;
    qint32 m_pixelWidth = 15;
    qint32 m_pixelHeight = 15;
    qint32 m_width = 0;
    qint32 m_height = 0;
    bool m_vscrVisible = false;
    int m_vscrMax = 0;
    HBigScrollerModel m_hscr;
    Editor m_editor;
    // The file the file dialog held when it last closed.
    QString m_finderFileName;
    qint32 m_vscrWidth = 0;
    qint32 m_hscrHeight = 0;
    int m_frozen = 0;
    std::function<qint32(const QString&)> m_measure;
    // A commit is running: a focus change that its note makes commits nothing more.
    bool m_committing = false;
};
