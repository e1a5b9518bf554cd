/*
 * Numbers each row as it is added; Copy and Reorder go through Add for that reason.
 */
#include "reports/ReportRowList.h"

void ReportRowList::Add(std::shared_ptr<ReportRow> row)
{
    // Bound before the move, which leaves row empty.
    ReportRow& added = *row;
    ReportList::Add(std::move(row));
    added.Index = Count();
}

void ReportRowList::Copy(const ReportRowList& other)
{
    // The other list may be this one: take its rows first.
    const std::vector<std::shared_ptr<ReportRow>> rows(other.begin(), other.end());
    for (const std::shared_ptr<ReportRow>& row : rows)
        Add(row);
}

void ReportRowList::Reorder(const std::vector<std::shared_ptr<ReportRow>>& rows)
{
    // The vector holds its own references, so the rows outlive the clearing.
    Clear();
    EnsureCanHold(qint64(rows.size()));
    for (const std::shared_ptr<ReportRow>& row : rows)
        Add(row);
}
