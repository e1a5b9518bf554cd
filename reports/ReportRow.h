// One row of a report: its id (the key column's value), its position in the row list, its
// colours when not selected and one cell per column of the full column list.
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

    void Init(qint16 ExpectNCells, qint32 RowId);
    void AddValue(const Variant& Value, const QString& Formatted) { m_cells.AddValue(Value, Formatted); }

    qint32 RowId() const { return m_rowId; }
    // Cell positions are those of the columns in the full column list, from 1.
    const QString& CellText(qint16 index) const { return m_cells.Items(index).FormattedValue; }
    const Variant& CellValue(qint16 index) const { return m_cells.Items(index).Value; }
    qint16 CellCount() const { return m_cells.Count(); }

    qint32 Index = 0;
    qint32 ForeColour = DefaultForeColour;
    qint32 BackColour = DefaultBackColour;

private:
    qint32 m_rowId = 0;
    ReportCellList m_cells;
};
