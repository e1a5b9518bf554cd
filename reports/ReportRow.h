// One row of a report: its id (the key column's value), its position in the row list, its
// colours when not selected and one cell per column of the full column list. The cells live in
// the column store of the load that made the row; a row made on its own has none.
#pragma once

#include "reports/ReportCellList.h"

#include <QString>
#include <QtGlobal>

class ReportRow
{
public:
    // Window text on window background, until a time band or the host recolours the row.
    static constexpr qint32 DefaultForeColour = qint32(0x80000008u);
    static constexpr qint32 DefaultBackColour = qint32(0x80000005u);

    // A row without cells; the cell count is the column store's.
    void Init(qint16 ExpectNCells, qint32 RowId);

    qint32 RowId() const { return m_rowId; }
    // Cell positions are those of the columns in the full column list, from 1.
    QString CellText(qint16 index) const { return Cells().Text(index, m_slot); }
    Variant CellValue(qint16 index) const { return Cells().Value(index, m_slot); }
    qint16 CellCount() const { return m_cells == nullptr || m_slot < 0 ? 0 : m_cells->ColumnCount(); }

    // The row's cells are those at the slot of the store (which outlives the row).
    void SetCells(const ReportCellList& cells, qint32 slot)
    {
        m_cells = &cells;
        m_slot = slot;
    }

    qint32 Index = 0;
    qint32 ForeColour = DefaultForeColour;
    qint32 BackColour = DefaultBackColour;

private:
    const ReportCellList& Cells() const;

    qint32 m_rowId = 0;
    qint32 m_slot = -1;
    const ReportCellList* m_cells = nullptr;
};
