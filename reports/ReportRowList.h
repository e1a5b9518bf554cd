// The rows of a report in display order; adding a row sets its Index to its position. Counts and
// positions are 32-bit, so a report holds any number of rows a query returns.
#pragma once

#include "reports/ReportList.h"
#include "reports/ReportRow.h"

#include <memory>
#include <vector>

class ReportRowList : public ReportList<std::shared_ptr<ReportRow>, qint32>
{
public:
    void Add(std::shared_ptr<ReportRow> row);
    // Appends every row of the other list in order, renumbering them.
    void Copy(const ReportRowList& other);
    // Puts the rows in the given order (the same rows, as a sort leaves them) and renumbers them.
    void Reorder(const std::vector<std::shared_ptr<ReportRow>>& rows);
};
