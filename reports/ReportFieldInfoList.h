// The columns of a report, in the order they were added (the full list) or the visible ones in
// that order (the visible list); both hold the same column objects.
#pragma once

#include "reports/ReportFieldInfo.h"
#include "reports/ReportList.h"

#include <memory>

class ReportFieldInfoList : public ReportList<std::shared_ptr<ReportFieldInfo>, qint16>
{
public:
    // The position of that very column object (not an equal one), from 1; -1 when not listed.
    qint16 Find(const ReportFieldInfo* Fld) const;
    // The widths of every column listed, visible or not.
    qint32 SumColumnWidths() const;
    void Copy(const ReportFieldInfoList& other);
};
