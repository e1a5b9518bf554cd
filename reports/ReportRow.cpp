#include "reports/ReportRow.h"

void ReportRow::Init(qint16 ExpectNCells, qint32 RowId)
{
    m_cells.EnsureCanHold(ExpectNCells);
    m_rowId = RowId;
}
