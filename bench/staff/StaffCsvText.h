// The staff file that the import benchmarks read: a header and one member a line (name,
// department, telephone, e-mail), with line ends as a spreadsheet writes them.
#pragma once

#include <QString>

inline QString StaffCsvText(int members)
{
    QString text = QStringLiteral("Name,Dept,Tel,Email\r\n");
    for (int k = 1; k <= members; ++k)
        text += QStringLiteral("Member%1!Pat,Dept%2,0%3,m%1@example.com\r\n").arg(k).arg(k % 40).arg(1000000 + k);
    return text;
}
