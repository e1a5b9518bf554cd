#include "reports/ColumnFitting.h"

#include <algorithm>
#include <numeric>

namespace ColumnFitting {

std::vector<double> Fit(const std::vector<double>& shares, const std::vector<double>& needed, double pageWidth)
{
    const size_t n = shares.size();
    const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
    std::vector<double> widths(n, 0.0);
    if (n == 0 || total <= 0 || needed.size() != n)
        return widths;
    for (size_t c = 0; c < n; ++c)
        widths[c] = pageWidth * shares[c] / total;
    const double allNeeded = std::accumulate(needed.begin(), needed.end(), 0.0);
    if (allNeeded >= pageWidth) {
        for (size_t c = 0; c < n; ++c)
            widths[c] = allNeeded > 0 ? pageWidth * needed[c] / allNeeded : widths[c];
        return widths;
    }
    // What the narrow columns lack is taken from the spare room of the others, each giving the
    // same part of its spare room; there is enough, since all the needs fit the page.
    double lacking = 0;
    double spare = 0;
    for (size_t c = 0; c < n; ++c) {
        if (widths[c] < needed[c])
            lacking += needed[c] - widths[c];
        else
            spare += widths[c] - needed[c];
    }
    if (lacking <= 0)
        return widths;
    const double given = std::min(1.0, lacking / spare);
    for (size_t c = 0; c < n; ++c) {
        if (widths[c] < needed[c])
            widths[c] = needed[c];
        else
            widths[c] -= (widths[c] - needed[c]) * given;
    }
    return widths;
}

} // namespace ColumnFitting
