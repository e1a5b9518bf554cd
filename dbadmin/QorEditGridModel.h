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
    void SetEditorText(const QString& text) { m_editor.text = text; }
    void SetListSelection(int index) { m_editor.selected = index; }
    void SetEditorChecked(bool checked) { m_editor.checked = checked; }

    EditMode Mode() const { return m_editMode; }
    const Row& TopRow() const { return m_topRow; }
    const Row& CurrentRow() const { return m_currentRow; }
    int CurrentRowIndex() const { return m_currentRowIndex; }
    int CurrentCol() const { return m_currentCol; }
    int RowCapacity() const { return m_rowCapacity; }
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
    qint32 ColumnX(const QorEditGridColumn& column) const { return GutterWidth + column.Left - m_hOffset; }
    // What a cell shows; a value that does not convert shows as empty text or an empty box, and a
    // list value past the entries as nothing.
    QString CellText(int position, int column) const;
    bool CellChecked(int position, int column) const;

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

private:
    bool SelectRow(int rowNumber, int column);
    bool BeginEdit(int column);
    void OpenEditor(const QorEditGridColumn& column);
    bool CommitCell();
    bool LeaveNewRow();
    void CancelNewRow();
    void HideEditors();
    void HorizontalScrolled();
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
};
