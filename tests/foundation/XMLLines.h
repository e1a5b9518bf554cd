// The lines an XML text builder has written, as a list to compare.
#pragma once

#include "foundation/XMLStringList.h"

#include <QStringList>

inline QStringList LinesOf(const XMLStringList& xml)
{
    QStringList lines;
    for (int i = 1; i <= xml.List().Count(); ++i)
        lines.append(xml.List().Items(i));
    return lines;
}
