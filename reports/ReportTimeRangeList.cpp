/*
 * Fills a 1-based list of shared colour bands, resolves their dates again for a given moment and
 * looks up the band for a date.
 */
#include "reports/ReportTimeRangeList.h"

#include "reports/ReportRow.h"

void ReportTimeRangeList::AddValue(const QString& StartDateCode, const QString& EndDateCode, qint32 ForeColour,
                                   qint32 BackColour)
{
    auto range = std::make_shared<ReportTimeRange>();
    range->Init(StartDateCode, EndDateCode, ForeColour, BackColour);
    Add(std::move(range));
}

void ReportTimeRangeList::AddDefaultRange()
{
    AddValue(QStringLiteral("ST"), QStringLiteral("ET"), ReportRow::DefaultForeColour, ReportRow::DefaultBackColour);
}

void ReportTimeRangeList::RefreshTimes(double now)
{
    for (const std::shared_ptr<ReportTimeRange>& range : *this)
        range->RefreshTimesAt(now);
}

const ReportTimeRange* ReportTimeRangeList::FindTimeRange(double DateTime) const
{
    // With three bands the order tried is 3, 2, 1; an empty list skips the loop and gives nullptr.
    for (qint16 i = Count(); i >= 1; --i) {
        if (Items(i)->InRange(DateTime))
            return Items(i).get();
    }
    return nullptr;
}
