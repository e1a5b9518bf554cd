// One cell of a report row: the text shown and the raw value that sorting on value compares.
#pragma once

#include "foundation/Variant.h"

#include <QString>

struct ReportCell
{
    QString FormattedValue;
    Variant Value;
};
