/*
 * Keeps the rows of a property grid in a list that starts with a spare slot 0, and works out which
 * rows are in view and where each one starts. Adding and deleting keep the row count one below the
 * list's length. LayOutRows, RowTopOf, FindRow and IsRowVisible start from the top row;
 * IsRowVisible also needs the visible-row count, which the caller has to set. FindRow needs
 * UpdateValueLeft to have run since the name column last widened.
 */
#include "controls/PropertyGridModel.h"

#include "controls/PropertyGridRules.h"

#include "foundation/LbxError.h"
#include "foundation/TextHelpers.h"
#include "foundation/Variant.h"

#include <limits>

// The list starts with one default row, the spare slot, so a row's number is also its index.
PropertyGridModel::PropertyGridModel(qint32 rowHeight) : m_slots(1), m_rowHeight(rowHeight) {}

qint16 PropertyGridModel::AddRow(const QString& name, FieldType type, qint16 maxLen, qint32 height, double nameWidth)
{
    // The test comes before any change, so a full grid is left as it was.
    if (m_rows == std::numeric_limits<qint16>::max()) {
        throw LbxError(LbxError::Overflow);
    }
    ++m_rows;
    GridRow row;
    row.Name = name;
    row.Type = type;
    row.Number = m_rows;
    row.MaxLen = maxLen;
    row.Height = height;
    m_slots.append(row);
    // A name 1100 twips wide widens the column to 1130; one of 900 wants 930 and leaves the first
    // 1000 alone.
    const double wanted = nameWidth + 30;
    if (m_nameWidth < wanted) {
        m_nameWidth = static_cast<qint32>(RoundHalfEven(wanted));
    }
    return m_rows;
}

const GridRow& PropertyGridModel::Row(int index) const
{
    if (index < 0 || index > m_rows) {
        throw LbxError(LbxError::SubscriptOutOfRange);
    }
    return m_slots[index];
}

GridRow& PropertyGridModel::Row(int index)
{
    if (index < 0 || index > m_rows) {
        throw LbxError(LbxError::SubscriptOutOfRange);
    }
    return m_slots[index];
}

void PropertyGridModel::CheckRealRow(int index) const
{
    if (index < 1 || index > m_rows) {
        throw LbxError(LbxError::SubscriptOutOfRange);
    }
}

qint16 PropertyGridModel::FindRowIndex(const QString& name) const
{
    for (int index = 1; index <= m_rows; ++index) {
        if (RUtils::SameText(m_slots[index].Name, name)) {
            return static_cast<qint16>(index);
        }
    }
    return 0;
}

void PropertyGridModel::ClearValues()
{
    for (int index = 1; index <= m_rows; ++index) {
        m_slots[index].Value = PropertyGridRules::ClearedValue(m_slots[index].Type);
    }
}

void PropertyGridModel::DeleteRow(int index)
{
    // Only a real row: removing the spare slot or a row past the end would drop another row.
    CheckRealRow(index);
    m_slots.removeAt(index);
    --m_rows;
}

void PropertyGridModel::Clear()
{
    // Slot 0 keeps its contents, and the name column keeps its width.
    m_slots.resize(1);
    m_rows = 0;
    m_suggestionBoxCount = 0;
    m_listBoxCount = 0;
    m_memoBoxCount = 1;
    m_editMode = false;
    m_topRow = 0;
    m_editingRow = 0;
}

void PropertyGridModel::SetTopRow(int row)
{
    m_topRow = static_cast<qint16>(row);
}

qint16 PropertyGridModel::RowsThatFit(double innerHeight) const
{
    // An inner height of 1000 with rows of 400 gives 2.5, which rounds to 2.
    return static_cast<qint16>(RoundHalfEven(innerHeight / m_rowHeight));
}

void PropertyGridModel::UpdateValueLeft(qint32 pixelWidth)
{
    m_valueLeft = m_nameWidth + CellMargin + pixelWidth;
}

int PropertyGridModel::LayOutRows(double innerHeight)
{
    if (m_topRow == 0) {
        m_topRow = 1;
    }
    for (int index = 1; index < m_topRow && index <= m_rows; ++index) {
        m_slots[index].Top = AboveTop;
    }
    qint32 y = 0;
    int visible = 0;
    for (int index = m_topRow; index <= m_rows; ++index) {
        m_slots[index].Top = y;
        // A row that starts inside the height but ends below it counts too: with height 1000 and
        // three rows of 400, all three do.
        if (y < innerHeight) {
            ++visible;
        }
        y += m_slots[index].Height;
    }
    return visible;
}

qint32 PropertyGridModel::RowTopOf(int row) const
{
    qint32 top = 0;
    for (int index = qMax<int>(m_topRow, 1); index < row && index <= m_rows; ++index) {
        top += m_slots[index].Height;
    }
    return top;
}

qint16 PropertyGridModel::FindRow(double x, double y, double valueRight) const
{
    if (y < 0 || x < m_valueLeft || x > valueRight) {
        return 0;
    }
    double bottom = 0;
    for (int index = qMax<int>(m_topRow, 1); index <= m_rows; ++index) {
        bottom += m_slots[index].Height;
        // A point on the line between two rows belongs to the lower one: with rows of 400, y = 400
        // finds the second.
        if (bottom > y) {
            return static_cast<qint16>(index);
        }
    }
    return 0;
}

bool PropertyGridModel::IsRowVisible(int row) const
{
    return m_topRow <= row && row < m_topRow + m_visibleRows;
}

bool PropertyGridModel::EnsureRowVisible(int row)
{
    if (IsRowVisible(row)) {
        return false;
    }
    // Row 10 with 5 visible rows gives 10 - 2 = 8, as 2.5 rounds to 2; near the start the result
    // stops at 1.
    m_topRow = static_cast<qint16>(qMax(1.0, row - RoundHalfEven(m_visibleRows / 2.0)));
    return true;
}

int PropertyGridModel::FirstRowToEdit() const
{
    if (m_rows >= 2 && (m_slots[1].Type == FieldType::Info || m_slots[1].Type == FieldType::Custom)) {
        return 2;
    }
    return 1;
}

qint16 PropertyGridModel::NewSuggestionBox(int row)
{
    Row(row).SuggestionBoxNumber = ++m_suggestionBoxCount;
    return m_suggestionBoxCount;
}

qint16 PropertyGridModel::NewListBox(int row)
{
    Row(row).ListBoxNumber = ++m_listBoxCount;
    return m_listBoxCount;
}

qint16 PropertyGridModel::NewMemoBox(int row)
{
    Row(row).MemoBoxNumber = ++m_memoBoxCount;
    return m_memoBoxCount;
}
