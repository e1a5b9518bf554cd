/*
 * Looks up, totals and appends the shared column objects of a report's column lists.
 */
#include "reports/ReportFieldInfoList.h"

#include <vector>

qint16 ReportFieldInfoList::Find(const ReportFieldInfo* Fld) const
{
    return m_items.FindIf([Fld](const std::shared_ptr<ReportFieldInfo>& item) { return item.get() == Fld; });
}

qint32 ReportFieldInfoList::SumColumnWidths() const
{
    // Summed in 64 bits, so that the range check sees the true total before it is narrowed.
    qint64 sum = 0;
    for (const std::shared_ptr<ReportFieldInfo>& column : *this)
        sum += column->Width;
    if (sum > std::numeric_limits<qint32>::max() || sum < std::numeric_limits<qint32>::min())
        throw LbxError(LbxError::Overflow);
    return qint32(sum);
}

void ReportFieldInfoList::Copy(const ReportFieldInfoList& other)
{
    // The other list may be this one, so its columns are taken before any is added.
    const std::vector<std::shared_ptr<ReportFieldInfo>> columns(other.begin(), other.end());
    for (const std::shared_ptr<ReportFieldInfo>& column : columns)
        Add(column);
}
