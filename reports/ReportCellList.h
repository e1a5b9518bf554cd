// The cells of one report row, one per column of the report's full column list, in column order.
#pragma once

#include "reports/ReportCell.h"
#include "reports/ReportList.h"

class ReportCellList : public ReportList<ReportCell, qint16>
{
public:
    void AddValue(const Variant& Value, const QString& Formatted) { Add(ReportCell{Formatted, Value}); }
};
