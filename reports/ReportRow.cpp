/*
 * Starts a row without cells and lends rows that have no store one shared empty cell list.
 */
#include "reports/ReportRow.h"

void ReportRow::Init(qint16, qint32 RowId)
{
    m_rowId = RowId;
    m_slot = -1;
    m_cells = nullptr;
}

const ReportCellList& ReportRow::Cells() const
{
    static const ReportCellList none;
    return m_cells == nullptr ? none : *m_cells;
}
