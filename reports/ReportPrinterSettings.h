// Options of one report print: the title of the first page (none when empty) and whether every
// page carries its number at the foot.
#pragma once

#include <QString>

struct ReportPrinterSettings
{
    QString Title;
    bool PageNumbers = false;
};
