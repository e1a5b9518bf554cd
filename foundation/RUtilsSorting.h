// Exchanging two values and sorting a list of numbers largest first, as the designer's commands
// need them (deleting selected elements from the highest position down keeps the lower
// positions valid while it runs).
#pragma once

#include <QList>
#include <utility>

namespace RUtils {

template <typename T> void SwapValues(T& first, T& second)
{
    std::swap(first, second);
}

// Sorts in place, largest first, by passes that exchange neighbours until one pass exchanges
// none; equal numbers keep their order, and a list of one entry or none is left as it is.
template <typename Number> void SortVariantArray(QList<Number>& values)
{
    bool exchanged = values.size() > 1;
    while (exchanged) {
        exchanged = false;
        for (qsizetype i = 0; i + 1 < values.size(); ++i) {
            if (values.at(i) < values.at(i + 1)) {
                SwapValues(values[i], values[i + 1]);
                exchanged = true;
            }
        }
    }
}

} // namespace RUtils
