// The property grid's rows and the rules that place them, find them and choose where editing
// starts, apart from any window. Rows are numbered from 1; slot 0 is a spare row that is never
// drawn and that every look-up by a name no row has addresses. Lengths are in twips.
#pragma once

#include "controls/GridRow.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class PropertyGridModel
{
public:
    // Rows above the top row keep this top, out of sight.
    static constexpr qint32 AboveTop = -5000;
    // Space left of a name or value and above it in its row.
    static constexpr qint32 CellMargin = 60;

    // rowHeight: the standard row height.
    explicit PropertyGridModel(qint32 rowHeight);

    qint16 Rows() const { return m_rows; }
    qint32 RowHeight() const { return m_rowHeight; }
    // The width of the name text area; 1000 at first, it only grows.
    qint32 NameWidth() const { return m_nameWidth; }

    // Appends a row with an empty value and returns its number. nameWidth is the width of the name
    // followed by ": "; the name column widens to it plus 30 twips. Throws LbxError (overflow)
    // past 32767 rows.
    qint16 AddRow(const QString& name, FieldType type, qint16 maxLen, qint32 height, double nameWidth);

    // A row by number, 0 (the spare slot) to Rows; throws LbxError (subscript out of range)
    // otherwise.
    const GridRow& Row(int index) const;
    GridRow& Row(int index);
    // Rows 1 to Rows only; throws LbxError (subscript out of range) otherwise.
    void CheckRealRow(int index) const;

    // The first row whose name equals the name without regard to case; 0 when none.
    qint16 FindRowIndex(const QString& name) const;

    // Every row's value becomes its type's empty value.
    void ClearValues();
    // Rows after the row move up one place, numbers and boxes with them.
    void DeleteRow(int index);
    // No rows, no boxes counted (but the pre-made memo box), not editing, top row not set.
    void Clear();

    // The first row drawn; 0 until set, and drawn as 1.
    qint16 TopRow() const { return m_topRow; }
    void SetTopRow(int row);
    qint16 VisibleRows() const { return m_visibleRows; }
    void SetVisibleRows(int rows) { m_visibleRows = static_cast<qint16>(rows); }
    // The number of standard rows that fit the height, halves to even; the layout needs one.
    qint16 RowsThatFit(double innerHeight) const;
    // The left edge of the value column: NameWidth + 60 + one pixel width.
    qint32 ValueLeft() const { return m_valueLeft; }
    void UpdateValueLeft(qint32 pixelWidth);

    // Gives every row its top as drawn from the top row down and returns how many start above
    // the inner height; rows above the top row get AboveTop.
    int LayOutRows(double innerHeight);
    // The top of a row counted from the top row: the heights of the rows from the top row to the
    // one above it.
    qint32 RowTopOf(int row) const;
    // The row whose value cell holds the point, 0 when none; valueRight is the scroll bar's left.
    qint16 FindRow(double x, double y, double valueRight) const;
    bool IsRowVisible(int row) const;
    // Makes the row's top the top row less half the visible rows when it is not visible; true
    // when the top row changed.
    bool EnsureRowVisible(int row);

    // The row that switching edit mode on opens: row 2 when row 1 is read-only or custom and a
    // row 2 exists, else row 1.
    int FirstRowToEdit() const;

    bool EditMode() const { return m_editMode; }
    void SetEditMode(bool on) { m_editMode = on; }
    qint16 EditingRow() const { return m_editingRow; }
    void SetEditingRow(int row) { m_editingRow = static_cast<qint16>(row); }
    // On while an editor is open for the editing row and its text may be stored.
    bool EditorArmed() const { return m_editorArmed; }
    void SetEditorArmed(bool on) { m_editorArmed = on; }
    // Off while the scroll bar is being dragged, so that the drag keeps the focus.
    bool FocusMoveAllowed() const { return m_focusMoveAllowed; }
    void SetFocusMoveAllowed(bool on) { m_focusMoveAllowed = on; }

    // Box counts; the memo count includes the pre-made memo box.
    qint16 SuggestionBoxCount() const { return m_suggestionBoxCount; }
    qint16 ListBoxCount() const { return m_listBoxCount; }
    qint16 MemoBoxCount() const { return m_memoBoxCount; }
    // Give the row its own box of the kind, numbered one above the kind's count, and return the
    // number.
    qint16 NewSuggestionBox(int row);
    qint16 NewListBox(int row);
    qint16 NewMemoBox(int row);

private:
    QList<GridRow> m_slots;
    qint16 m_rows = 0;
    qint32 m_rowHeight;
    qint32 m_nameWidth = 1000;
    qint16 m_topRow = 0;
    qint16 m_visibleRows = 0;
    qint32 m_valueLeft = 0;
    bool m_editMode = false;
    qint16 m_editingRow = 0;
    bool m_editorArmed = false;
    bool m_focusMoveAllowed = true;
    qint16 m_suggestionBoxCount = 0;
    qint16 m_listBoxCount = 0;
    qint16 m_memoBoxCount = 0;
};
