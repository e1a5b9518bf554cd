// The cells of one report row, one per column of the report's full column list, in column order,
// at positions 1 to Count. A row's cell count is known when it is made, so the cells are held in
// storage of exactly that size: a report of many rows holds no spare cells. Positions outside 1 to
// Count throw LbxError (subscript out of range); more cells than a qint16 counts throw LbxError
// (overflow).
#pragma once

#include "foundation/LbxError.h"
#include "reports/ReportCell.h"

#include <limits>
#include <vector>

class ReportCellList
{
public:
    qint16 Count() const { return qint16(m_cells.size()); }
    void EnsureCanHold(qint64 n)
    {
        if (n > std::numeric_limits<qint16>::max())
            throw LbxError(LbxError::Overflow);
        if (n > 0)
            m_cells.reserve(size_t(n));
    }
    void AddValue(const Variant& Value, const QString& Formatted)
    {
        if (m_cells.size() >= size_t(std::numeric_limits<qint16>::max()))
            throw LbxError(LbxError::Overflow);
        m_cells.push_back(ReportCell{Formatted, Value});
    }
    const ReportCell& Items(qint64 index) const
    {
        if (index < 1 || index > qint64(m_cells.size()))
            throw LbxError(LbxError::SubscriptOutOfRange);
        return m_cells[size_t(index - 1)];
    }

private:
    std::vector<ReportCell> m_cells;
};
