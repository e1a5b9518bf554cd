/*
 * Sets a column's basic fields, leaving Left, Index and Values untouched.
 */
#include "dbadmin/QorEditGridColumn.h"

void QorEditGridColumn::Init(const QString& name, qint32 width, qint32 type)
{
    Name = name;
    Width = width;
    ColumnType = type;
    OnlyKeepFilename = true;
}
