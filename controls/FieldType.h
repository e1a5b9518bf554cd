// The kinds of row that the property grid shows, with the codes its hosts use.
#pragma once

#include <QtGlobal>

enum class FieldType : qint32
{
    Text = 0,
    Date = 1,
    YesNo = 2,
    List = 3,
    Info = 4, // read-only
    Int = 5,
    Memo = 6,
    Dir = 7,
    File = 8,
    Custom = 9, // changed only by the host
};
