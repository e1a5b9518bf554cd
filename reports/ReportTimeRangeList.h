// The time bands of one report grid, tested from the last added back to the first so that a
// later band wins for the dates it covers.
#pragma once

#include "reports/ReportList.h"
#include "reports/ReportTimeRange.h"

#include <memory>

class ReportTimeRangeList : public ReportList<std::shared_ptr<ReportTimeRange>, qint16>
{
public:
    void AddValue(const QString& StartDateCode, const QString& EndDateCode, qint32 ForeColour, qint32 BackColour);
    // "ST" to "ET" in window text on window background: every row's band when no other holds.
    void AddDefaultRange();
    // Resolves every band again against the clock (or the moment given), so that bands relative
    // to now follow it.
    void RefreshTimes(double now = ReportTimeRange::Now());
    // The last added band that holds the date; nullptr when none does.
    const ReportTimeRange* FindTimeRange(double DateTime) const;
};
