/*
 * Holds the state of an editable grid: the lines and columns in view, the current cell with its
 * editor, and the scroll offsets. Redraw works out what is in view from m_topRow and m_hOffset and
 * then signals. A click on another row writes the open editor to its row with CommitCell, keeps or
 * discards a new row with LeaveNewRow, and then moves on through SelectRow, BeginEdit and
 * OpenEditor. Rows and columns count from 1; 0 in m_currentRowIndex or m_currentCol means that
 * none is current.
 */
#include "dbadmin/QorEditGridModel.h"

#include "foundation/LbxError.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/Twips.h"

#include <algorithm>
#include <cmath>

namespace {

qint32 WholeTwips(double twips)
{
    return static_cast<qint32>(RoundHalfEven(twips));
}

} // namespace

QorEditGridModel::QorEditGridModel()
    : m_cols(std::make_shared<QorEditGridColumnList>()), m_rows(std::make_shared<QorEditGridRowList>())
{
    // Change is raised for moves of the bar and for values that had to be limited, so setting a
    // value inside the range does not come back here.
    connect(&m_hscr, &HBigScrollerModel::Change, this, &QorEditGridModel::HorizontalScrolled);
}

void QorEditGridModel::Resize(qint32 width, qint32 height)
{
    m_width = width;
    m_height = height;
    // Lines under the horizontal bar cannot be seen, so they do not count as room.
    m_rowCapacity = std::max(0, WholeTwips(height - m_headerHeight - m_hscrHeight) / m_rowHeight);
    // The vertical bar's visibility depends on the capacity just computed, so this comes after it.
    NumVisibleMayHaveChanged();
    Redraw();
}

void QorEditGridModel::SetScrollBarSizes(qint32 vscrWidth, qint32 hscrHeight)
{
    m_vscrWidth = vscrWidth;
    m_hscrHeight = hscrHeight;
}

qint32 QorEditGridModel::CellAreaWidth() const
{
    return std::max(0, m_width - GutterWidth - (m_vscrVisible ? m_vscrWidth : 0));
}

int QorEditGridModel::FrozenColumns() const
{
    const int count = std::min<int>(m_frozen, m_cols->Count());
    if (count <= 0)
        return 0;
    const QorEditGridColumn& last = *m_cols->Items(count);
    // Freezing is all or nothing: the frozen columns may fill at most half of the cell area. With
    // 6000 twips of room, a frozen edge at 3000 holds, while one at 3001 lets all columns scroll.
    return (last.Left + last.Width) * 2 <= CellAreaWidth() ? count : 0;
}

qint32 QorEditGridModel::FrozenWidth() const
{
    const int count = FrozenColumns();
    return count > 0 ? m_cols->Items(count)->Left + m_cols->Items(count)->Width : 0;
}

// Each column gets the width of its widest text plus eight pixels, held between least and most, so
// least must not exceed most. Measuring stops once a text reaches most, and a cell counts with its
// first 200 characters.
void QorEditGridModel::FitColumnWidths(qint32 least, qint32 most)
{
    // Without a window, a character is taken as the width of an average one at 8 points.
    const auto measure = [this](const QString& text) { return m_measure ? m_measure(text) : qint32(text.size() * 90); };
    const qint32 padding = 8 * m_pixelWidth;
    for (int c = 1; c <= m_cols->Count(); ++c) {
        QorEditGridColumn& column = *m_cols->Items(c);
        qint32 widest = measure(column.Name);
        for (int position = 1; position <= m_rows->Count() && widest < most; ++position)
            widest = std::max(widest, measure(CellText(position, c).left(200)));
        column.Width = std::clamp(widest + padding, least, most);
    }
    // Column 0 changes no width; the call lines up the Left values again and brings the bar and an
    // open editor up to date.
    SetColumnWidth(0, 0);
}

void QorEditGridModel::SetColumnWidth(int column, qint32 width)
{
    if (column >= 1 && column <= m_cols->Count())
        m_cols->Items(column)->Width = std::max(width, 4 * m_pixelWidth);
    // Left values are chained from the first column, so a changed width shifts the columns after
    // it.
    for (int c = 2; c <= m_cols->Count(); ++c)
        m_cols->Items(c)->Left = m_cols->Items(c - 1)->Left + m_cols->Items(c - 1)->Width;
    UpdateHorizontalRange();
    if (m_editor.kind != EditorKind::None && m_currentCol > 0) {
        // The open editor follows its cell, keeping what was typed.
        const Editor typed = m_editor;
        OpenEditor(*m_cols->Items(m_currentCol));
        m_editor.text = typed.text;
        m_editor.null = typed.null;
        m_editor.selected = typed.selected;
        m_editor.checked = typed.checked;
        emit EditorChanged();
    }
    Redraw();
}

// Tests right edges only, among the columns the last Redraw found in view. Where two edges lie
// within the tolerance, the left one wins; 0 means no edge.
int QorEditGridModel::ColumnEdgeAt(double x, double tolerance) const
{
    for (int c : m_visibleColumns) {
        const QorEditGridColumn& column = *m_cols->Items(c);
        if (std::abs(x - (ColumnX(column) + column.Width)) <= tolerance)
            return c;
    }
    return 0;
}

void QorEditGridModel::Redraw()
{
    m_pixelWidth = WholeTwips(Twips::PerPixelX());
    m_pixelHeight = WholeTwips(Twips::PerPixelY());
    m_visibleColumns.clear();
    const int frozen = FrozenColumns();
    const qint32 frozenWidth = FrozenWidth();
    for (int c = 1; c <= m_cols->Count(); ++c) {
        const QorEditGridColumn& column = *m_cols->Items(c);
        const qint32 offset = c <= frozen ? 0 : m_hOffset;
        const qint32 hidden = c <= frozen ? 0 : frozenWidth;
        // A scrolled column must reach out from under the frozen ones. With an offset of 1000 and
        // 500 frozen, a column ending at 1500 is left out and one ending at 1501 is drawn.
        if (column.Left < m_width + offset && column.Left + column.Width > offset + hidden)
            m_visibleColumns.append(c);
    }
    // The table grows with the lines, so a grid of any height draws all that fit.
    m_drawnLines.clear();
    // Without a top row this is -1 and no line is drawn.
    const int first = m_topRow ? m_rows->IndexOf(m_topRow.get()) : -1;
    qint32 y = m_headerHeight;
    for (int position = first; position >= 1 && position <= m_rows->Count() && y < m_height; ++position) {
        if (m_rows->Items(position)->PersistStatus() == QorEditGridRow::Hidden)
            continue;
        m_drawnLines.append({position, y});
        y += m_rowHeight;
    }
    emit Redrawn();
}

Variant QorEditGridModel::CurrentCell(int column) const
{
    try {
        return m_currentRow ? m_currentRow->ColumnValue(column) : Variant();
    } catch (const LbxError&) {
        return Variant();
    }
}

// An LbxError while the value is read or converted gives an empty text, so one bad value does not
// stop the drawing of the others.
QString QorEditGridModel::CellText(int position, int column) const
{
    try {
        const Variant value = m_rows->Items(position)->ColumnValue(column);
        const QorEditGridColumn& col = *m_cols->Items(column);
        if (col.ColumnType != QorEditGridColumn::List)
            return value.ToText();
        const qint32 entry = value.ToLong();
        return entry > 0 && entry <= col.Values.Count() ? col.Values.Items(entry) : QString();
    } catch (const LbxError&) {
        return QString();
    }
}

bool QorEditGridModel::CellIsNull(int position, int column) const
{
    return m_rows->Items(position)->IsNullValue(column);
}

bool QorEditGridModel::CellChecked(int position, int column) const
{
    try {
        return m_rows->Items(position)->ColumnValue(column).ToBoolean();
    } catch (const LbxError&) {
        return false;
    }
}

void QorEditGridModel::SetRowList(std::shared_ptr<QorEditGridRowList> list)
{
    m_rows = std::move(list);
    NumVisibleMayHaveChanged();
    m_topRow = m_rows->Count() > 0 ? m_rows->Items(1) : nullptr;
    m_currentRowIndex = 0;
    m_currentCol = 0;
    Redraw();
}

void QorEditGridModel::SetColList(std::shared_ptr<QorEditGridColumnList> list)
{
    m_cols = std::move(list);
    m_currentRowIndex = 0;
    m_currentCol = 0;
    SetWidths();
    Redraw();
}

void QorEditGridModel::NumVisibleMayHaveChanged()
{
    const int shown = m_rows->RenumberVisibleFields();
    // With room for 10 lines the bar appears from 11 visible rows on.
    m_vscrVisible = shown >= 1 && shown > m_rowCapacity;
    if (m_vscrVisible)
        m_vscrMax = shown;
    // The vertical bar takes room from the cells.
    UpdateHorizontalRange();
}

// Makes sure the top row is one that shows: when it has been hidden, the next visible row below
// takes its place, else the nearest one above, else none.
void QorEditGridModel::DataHasChanged()
{
    if (!m_topRow) {
        m_topRow = m_rows->FirstVisible();
    } else if (m_topRow->PersistStatus() == QorEditGridRow::Hidden) {
        const int at = m_rows->IndexOf(m_topRow.get());
        Row shown;
        for (int position = std::max(at, 1); position <= m_rows->Count() && !shown; ++position) {
            if (m_rows->Items(position)->PersistStatus() != QorEditGridRow::Hidden)
                shown = m_rows->Items(position);
        }
        for (int position = at - 1; position >= 1 && !shown; --position) {
            if (m_rows->Items(position)->PersistStatus() != QorEditGridRow::Hidden)
                shown = m_rows->Items(position);
        }
        m_topRow = shown;
    }
    Redraw();
}

void QorEditGridModel::SetWidths()
{
    m_hOffset = 0;
    UpdateHorizontalRange();
}

void QorEditGridModel::UpdateHorizontalRange()
{
    qint32 total = 0;
    for (int c = 1; c <= m_cols->Count(); ++c)
        total += m_cols->Items(c)->Width;
    // The bar runs until the last column's right edge meets the cell area's; columns that fit
    // leave the bar as it was, still movable over its old range.
    const qint32 room = CellAreaWidth();
    if (room >= total)
        return;
    const qint32 offset = std::min(m_hOffset, total - room);
    // SetRange puts the value back to the minimum, so the offset is set again afterwards. Columns
    // of 9000 in a room of 6000 give a range of 0 to 3000, and an offset of 3500 becomes 3000.
    m_hscr.SetRange(0, total - room);
    // An arrow click moves the least step, which the grid turns into a column; a page click
    // moves by the width of the scrolled columns' room.
    m_hscr.SetSmallChange(1);
    m_hscr.SetLargeChange(static_cast<qint16>(std::clamp(room - FrozenWidth(), 1, 32767)));
    m_hscr.SetValue(offset);
    m_hOffset = offset;
}

// Gives the offset at which the neighbouring scrolled column starts right after the frozen ones.
// With nothing frozen, columns at 0, 1000 and 2500 and an offset of 1000, forward gives 2500, or
// Max if that is less, and backward gives 0.
qint32 QorEditGridModel::ColumnStep(bool forward) const
{
    const qint32 frozenWidth = FrozenWidth();
    qint32 next = forward ? m_hscr.Max() : 0;
    for (int c = FrozenColumns() + 1; c <= m_cols->Count(); ++c) {
        const qint32 offset = m_cols->Items(c)->Left - frozenWidth;
        if (forward && offset > m_hOffset)
            return std::min(offset, m_hscr.Max());
        if (!forward && offset < m_hOffset)
            next = offset;
    }
    return next;
}

void QorEditGridModel::StepColumns(int steps)
{
    const qint32 start = m_hOffset;
    // ColumnStep measures from m_hOffset, so the field serves as the running position here and
    // gets its starting value back before the bar signals.
    for (int i = 0; i < std::abs(steps); ++i)
        m_hOffset = ColumnStep(steps > 0);
    const qint32 offset = std::clamp(m_hOffset, m_hscr.Min(), m_hscr.Max());
    m_hOffset = start;
    m_hscr.SetValue(offset);
    ScrollHorizontally(offset);
}

void QorEditGridModel::HorizontalScrolled()
{
    qint32 offset = m_hscr.Value();
    // An arrow click moves one column.
    if (const qint32 step = offset - m_hOffset; std::abs(step) == m_hscr.SmallChange())
        offset = ColumnStep(step > 0);
    // In scaled mode the bar's model adds a step without limiting it, so the value can lie past
    // the ends.
    offset = std::clamp(offset, m_hscr.Min(), m_hscr.Max());
    // The offset is already within the range, so this raises no Change and does not enter this
    // method again.
    if (offset != m_hscr.Value())
        m_hscr.SetValue(offset);
    ScrollHorizontally(offset);
}

void QorEditGridModel::ScrollHorizontally(qint32 offset)
{
    m_hOffset = offset;
    if (m_editMode != NotEditing && m_currentCol > 0) {
        // Kept aside because HideEditors, which BeginEdit also calls, sets m_currentCol to 0.
        const int column = m_currentCol;
        CommitCell();
        // An editor whose cell went out of view closes: it never stands over another cell.
        const qint32 left = ColumnX(*m_cols->Items(column));
        const bool inView =
            column <= FrozenColumns() || (left >= GutterWidth + FrozenWidth() && left < GutterWidth + CellAreaWidth());
        // BeginEdit is told not to show the column: for a cell whose right part is cut off,
        // ShowColumn would scroll again and undo the user's move.
        if (inView)
            BeginEdit(column, false);
        else
            HideEditors();
    }
    Redraw();
}

void QorEditGridModel::ShowColumn(int column)
{
    if (column <= FrozenColumns() || column > m_cols->Count())
        return;
    const QorEditGridColumn& shown = *m_cols->Items(column);
    qint32 offset = m_hOffset;
    if (shown.Left + shown.Width - offset > CellAreaWidth())
        offset = shown.Left + shown.Width - CellAreaWidth();
    // The left edge is tested last, so it wins for a column wider than the room. With nothing
    // frozen and a room of 6000, a column from 7000 to 8500 first gets the offset 2500, and its
    // left edge then stands at 4500, in view.
    if (shown.Left - offset < FrozenWidth())
        offset = shown.Left - FrozenWidth();
    offset = std::max(offset, 0);
    if (offset == m_hOffset)
        return;
    m_hOffset = offset;
    // SetValue would limit an offset beyond the old range, so the range is renewed first.
    if (offset > m_hscr.Max())
        UpdateHorizontalRange();
    m_hscr.SetValue(offset);
}

void QorEditGridModel::VerticalScrolled(int value)
{
    CommitCell();
    // Comes before the search because discarding an empty new row renumbers the visible rows that
    // the value is matched against.
    LeaveNewRow();
    // A hidden row keeps a number it no longer has: it matches no value.
    for (int position = 1; position <= m_rows->Count(); ++position) {
        const Row& row = m_rows->Items(position);
        if (row->PersistStatus() != QorEditGridRow::Hidden && row->VisibleIndex() == value) {
            m_topRow = m_rows->Items(position);
            HideEditors();
        }
    }
    Redraw();
}

// Returns 0 for the header, the list position for a drawn line, -1 for the blank line just below
// the last one, which SelectRow takes as a request for a new row, and -2 further down. With a
// header of 300, lines of 240 and three drawn, y = 1020 gives -1 and y = 1260 gives -2.
int QorEditGridModel::RowFromY(double y) const
{
    if (y < m_headerHeight)
        return 0;
    const int line = WholeTwips(y - m_headerHeight) / m_rowHeight + 1;
    if (line <= DrawnRows())
        return m_drawnLines.at(line - 1).position;
    return y < m_headerHeight + (DrawnRows() + 1) * double(m_rowHeight) ? -1 : -2;
}

int QorEditGridModel::ColFromX(double x) const
{
    if (x < GutterWidth)
        return 0;
    const qint32 inCells = WholeTwips(x - GutterWidth);
    // Frozen columns do not scroll, so the offset is left out for them. Their right edge still
    // counts as theirs, as in FindFromX.
    if (FrozenColumns() > 0 && inCells <= FrozenWidth())
        return m_cols->FindFromX(inCells);
    return m_cols->FindFromX(WholeTwips(x - GutterWidth + m_hOffset));
}

void QorEditGridModel::MouseUp(double x, double y)
{
    const int row = RowFromY(y);
    if (row == 0 || row == -2)
        return;
    CommitCell();
    if (row == m_currentRowIndex) {
        BeginEdit(ColFromX(x));
        return;
    }
    // This can remove only the last row, so the positions of the rows before it stay valid for the
    // call below.
    LeaveNewRow();
    SelectRow(row, ColFromX(x));
}

bool QorEditGridModel::SelectRow(int rowNumber, int column)
{
    if (rowNumber > m_rows->Count())
        return false;
    if (rowNumber == -1) {
        // A host that gives no row leaves the row that was current, with its editor.
        Row added;
        emit AddRow(added);
        if (!added)
            return false;
        m_rows->Add(added);
        m_currentCol = 0;
        // The inner SelectRow gives up without a top row, so the first row of an empty grid
        // becomes it here.
        if (m_rows->Count() == 1)
            m_topRow = added;
        Redraw();
        const bool opened = SelectRow(m_rows->Count(), column);
        // Set after the inner call, which marks the row it selects as an existing one.
        m_editMode = NewRow;
        return opened;
    }
    if (m_topRow && rowNumber != m_currentRowIndex) {
        m_editMode = ExistingRow;
        const Row& row = m_rows->Items(rowNumber);
        const int top = m_topRow->VisibleIndex();
        // A row outside the lines in view becomes the top one. With top 5 and room for 10, rows 5
        // to 14 leave the view as it is and row 15 moves it.
        if (row->VisibleIndex() < top || row->VisibleIndex() >= top + m_rowCapacity)
            m_topRow = row;
        m_currentRowIndex = rowNumber;
        m_currentRow = row;
        m_currentCol = 0;
        emit RowSelected(m_currentRow);
    }
    if (!m_topRow)
        return false;
    BeginEdit(column);
    return true;
}

// Column -1 is refused and leaves the open editor alone; column 0 closes it and leaves no cell
// current. The typed text is not written here, so callers that want it kept run CommitCell first.
bool QorEditGridModel::BeginEdit(int column, bool showColumn)
{
    if (column == -1)
        return false;
    // The cell being edited is always in view.
    if (showColumn && column > 0 && m_currentRow)
        ShowColumn(column);
    HideEditors();
    if (column > 0 && m_currentRow)
        OpenEditor(*m_cols->Items(column));
    // Must follow HideEditors, which clears the current column.
    m_currentCol = column;
    Redraw();
    return true;
}

// Builds the editor from the stored value and places it over the cell; m_currentRow must be set. A
// column type without an editor returns before m_editor is touched.
void QorEditGridModel::OpenEditor(const QorEditGridColumn& column)
{
    const int top = m_topRow ? m_topRow->VisibleIndex() : m_currentRow->VisibleIndex();
    const qint32 left = ColumnX(column) + m_pixelWidth;
    // Counts visible rows rather than list positions, so hidden rows between take no space: row 7
    // under top row 5 stands two lines below the header.
    const qint32 y = m_headerHeight + (m_currentRow->VisibleIndex() - top) * m_rowHeight + m_pixelHeight;
    const Variant value = CurrentCell(column.Index);
    Editor editor;
    editor.place = QRect(left, y, column.Width, m_rowHeight);
    editor.maxLength = column.MaxLen;
    const auto valueText = [&value] {
        try {
            return value.ToText();
        } catch (const LbxError&) {
            return QString();
        }
    };
    const auto listOfValues = [&](int selected) {
        editor.kind = EditorKind::List;
        for (int i = 1; i <= column.Values.Count(); ++i)
            editor.entries.append(column.Values.Items(i));
        // A position outside the list means that nothing is chosen. A List cell holding 3 selects
        // entry 2 counted from 0, and one holding 0 selects -1.
        editor.selected = selected >= 0 && selected < editor.entries.size() ? selected : -1;
    };
    switch (column.ColumnType) {
    case QorEditGridColumn::Text:
        if (column.Values.IsEmpty()) {
            editor.kind = EditorKind::Text;
            editor.null = EditorNull(column.Index);
            editor.text = editor.null ? QString() : valueText();
        } else {
            editor.kind = EditorKind::List;
            listOfValues(-1);
            const QString text = valueText();
            // The first entry equal to the text apart from letter case is chosen; a text not in
            // the list chooses none.
            for (int i = 0; i < editor.entries.size() && editor.selected < 0; ++i) {
                if (editor.entries.at(i).compare(text, Qt::CaseInsensitive) == 0)
                    editor.selected = i;
            }
        }
        break;
    case QorEditGridColumn::List:
        try {
            listOfValues(value.ToLong() - 1);
        } catch (const LbxError&) {
            listOfValues(-1);
        }
        break;
    case QorEditGridColumn::Check:
        editor.kind = EditorKind::Check;
        editor.place = QRect(left, y + 2 * m_pixelHeight, column.Width, m_rowHeight - 2 * m_pixelHeight);
        try {
            editor.checked = value.ToBoolean();
        } catch (const LbxError&) {
            editor.checked = false;
        }
        break;
    case QorEditGridColumn::FilePath:
    case QorEditGridColumn::Custom:
        editor.kind = EditorKind::Text;
        editor.null = EditorNull(column.Index);
        editor.text = editor.null ? QString() : valueText();
        // Leaves room for a square button one line high. A column of 2000 with lines of 240 and
        // pixels of 15 leaves the text box 1730.
        editor.place.setWidth(column.Width - m_rowHeight - 2 * m_pixelWidth);
        editor.ellipsis = true;
        editor.ellipsisPlace = QRect(left + editor.place.width() + m_pixelWidth, y, m_rowHeight, m_rowHeight);
        break;
    default:
        return;
    }
    m_editor = editor;
    emit EditorChanged();
}

bool QorEditGridModel::EditorNull(int column) const
{
    return m_currentRow && m_currentRow->IsNullValue(column);
}

QString QorEditGridModel::EditorText(int column) const
{
    if (EditorNull(column))
        return QString();
    try {
        return CurrentCell(column).ToText();
    } catch (const LbxError&) {
        return QString();
    }
}

// Writes the open editor's value to the current row and tells the host, whether or not the value
// differs. It does nothing without an edited cell, and the result is true in either case.
bool QorEditGridModel::CommitCell()
{
    if (m_editMode == NotEditing || m_currentCol <= 0 || !m_currentRow || m_committing)
        return true;
    // Keeps a handler that calls back into CommitCell from writing the cell a second time.
    m_committing = true;
    Column column = m_cols->Items(m_currentCol);
    const int number = column->Index;
    // A text box that still stands for NULL writes NULL.
    const Variant typed = m_editor.null && m_editor.text.isEmpty() ? Variant::Null() : Variant(m_editor.text);
    switch (column->ColumnType) {
    case QorEditGridColumn::List:
        // No choice is -1 in the editor and so is stored as 0.
        m_currentRow->SetColumnValue(number, Variant(static_cast<qint16>(m_editor.selected + 1)));
        break;
    case QorEditGridColumn::Check:
        m_currentRow->SetColumnValue(number, Variant(m_editor.checked));
        break;
    case QorEditGridColumn::FilePath:
        // With OnlyKeepFilename, "pictures/a.png" is stored as "a.png"; NULL passes through
        // unchanged.
        m_currentRow->SetColumnValue(
            number, column->OnlyKeepFilename && !typed.IsNull() ? Variant(RUtils::FileNameOf(m_editor.text)) : typed);
        break;
    case QorEditGridColumn::Custom:
        m_currentRow->SetColumnValue(number, typed);
        break;
    case QorEditGridColumn::Text:
        if (column->Values.IsEmpty())
            m_currentRow->SetColumnValue(number, typed);
        else
            m_currentRow->SetColumnValue(
                number, Variant(m_editor.selected >= 0 ? m_editor.entries.at(m_editor.selected) : QString()));
        break;
    default:
        break;
    }
    emit ColumnChanged(m_currentRow, column);
    m_committing = false;
    // The text box shows what the cell now holds: a refused entry gives way to the stored value.
    if (m_editor.kind == EditorKind::Text && m_currentCol == number && m_currentRow) {
        const bool null = EditorNull(number);
        const QString text = EditorText(number);
        if (text != m_editor.text || null != m_editor.null) {
            m_editor.text = text;
            m_editor.null = null;
            emit EditorTextChanged();
        }
    }
    return true;
}

void QorEditGridModel::CommitOpenCell()
{
    CommitCell();
}

void QorEditGridModel::SetCellToNull()
{
    if (m_editor.kind != EditorKind::Text || m_currentCol <= 0)
        return;
    // CommitCell writes NULL only when the flag is set and the text is empty, so both are set
    // before it runs.
    m_editor.text.clear();
    m_editor.null = true;
    emit EditorTextChanged();
    CommitCell();
}

// A new row that is still empty is discarded, and one with content becomes an existing row. The
// result is true in both cases.
bool QorEditGridModel::LeaveNewRow()
{
    if (m_editMode != NewRow)
        return true;
    if (m_currentRow && m_currentRow->IsEmpty())
        CancelNewRow();
    else
        m_editMode = ExistingRow;
    return true;
}

// Removes the last row, relying on SelectRow having appended the new one at the end.
void QorEditGridModel::CancelNewRow()
{
    // The top row is left as it is, also when it was the discarded row.
    m_rows->Remove(m_rows->Count());
    m_currentRow = nullptr;
    m_editMode = NotEditing;
    HideEditors();
    m_currentRowIndex = 0;
    NumVisibleMayHaveChanged();
    Redraw();
}

// Drops whatever was typed without writing it to the row.
void QorEditGridModel::HideEditors()
{
    m_editor = Editor();
    m_currentCol = 0;
    emit EditorChanged();
}

void QorEditGridModel::NextCell()
{
    CommitCell();
    // After the last column the next row's first cell opens. On the last row SelectRow refuses the
    // number, and the current cell stays.
    if (m_currentCol >= m_cols->Count())
        SelectRow(m_currentRowIndex + 1, 1);
    else
        BeginEdit(m_currentCol + 1);
}

// In a new row the whole row is discarded, even with cells filled in. In an existing row the text
// goes back to the stored value, and cells committed earlier keep theirs.
void QorEditGridModel::EscapePressed()
{
    if (m_editMode == NewRow) {
        CancelNewRow();
    } else if (m_editMode == ExistingRow && m_currentCol > 0) {
        const int number = m_cols->Items(m_currentCol)->Index;
        m_editor.text = EditorText(number);
        m_editor.null = EditorNull(number);
        emit EditorChanged();
    }
}

void QorEditGridModel::EllipsisPressed()
{
    if (m_currentCol <= 0 || !m_currentRow)
        return;
    Column column = m_cols->Items(m_currentCol);
    // A failing dialog or handler ends the action quietly.
    try {
        if (column->ColumnType == QorEditGridColumn::FilePath) {
            QString folder;
            emit GetDirectoryForBrowse(m_currentRow, column, folder);
            emit BrowseForFile(folder, column->Filter, column->Name, m_finderFileName);
            // The chosen path goes into the editor alone and reaches the row with the next
            // CommitCell. A set NULL flag does not hinder that, since it counts only with an empty
            // text.
            m_editor.text = m_finderFileName;
            emit EditorChanged();
        } else if (column->ColumnType == QorEditGridColumn::Custom) {
            emit CustomColumnElipsis(m_currentRow, column);
            // Read back from the row, so the editor shows whatever the handler stored there.
            m_editor.text = CurrentCell(column->Index).ToText();
            emit EditorChanged();
            Redraw();
        }
    } catch (const LbxError&) {
    }
}

void QorEditGridModel::CommitAnyChanges()
{
    CommitCell();
    // The typed value must already be in the row, or a new row holding nothing else would count as
    // empty and be discarded.
    LeaveNewRow();
    HideEditors();
    Redraw();
}

void QorEditGridModel::ChangeToSetup()
{
    HideEditors();
    m_editMode = NotEditing;
    m_currentRowIndex = 0;
    m_currentCol = 0;
    // With no top row, DataHasChanged below picks the first visible one.
    m_topRow = nullptr;
    m_currentRow = nullptr;
    NumVisibleMayHaveChanged();
    DataHasChanged();
    SetWidths();
    Row none;
    emit RowSelected(none);
}

// Returns the added row with its first cell open, or null when the host supplied none. The helper
// runs only if that cell's editor has an ellipsis button.
QorEditGridModel::Row QorEditGridModel::AddRowMode(bool activateHelper)
{
    if (!SelectRow(-1, 1) || m_editMode != NewRow)
        return nullptr;
    if (activateHelper && m_editor.ellipsis)
        EllipsisPressed();
    return m_currentRow;
}

void QorEditGridModel::DeleteCurrentRow()
{
    if (!m_currentRow || m_currentRowIndex < 1)
        return;
    // The host hears of the deletion while the row is still in the list.
    emit DeleteRow(m_currentRow);
    m_rows->Remove(m_currentRowIndex);
    ChangeToSetup();
}
