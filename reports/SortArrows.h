// The small pictures at the right end of a sorted column's header: a triangle pointing up for an
// ascending sort and down for a descending one, both of one size.
#pragma once

#include <QImage>

namespace SortArrows {

const QImage& UpArrow();
const QImage& DownArrow();

} // namespace SortArrows
