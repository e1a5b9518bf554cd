// The widths of a printed report's columns: the shares that the report's fields ask for, widened
// where a column's longest text (its heading or a cell) would not fit, the room taken from the
// columns that have more than they need.
#pragma once

#include <vector>

namespace ColumnFitting {

// The widths for a page of pageWidth: shares are the fields' relative widths, needed the room
// each column's longest text needs. Columns keep their share where it fits their texts; when the
// texts of all of them do not fit the page, each gets the same part of its need.
std::vector<double> Fit(const std::vector<double>& shares, const std::vector<double>& needed, double pageWidth);

} // namespace ColumnFitting
