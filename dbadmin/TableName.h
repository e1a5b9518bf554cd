// A table or view of the database by its schema and name, as the tree's nodes carry it: a name
// alone is not enough, since one name can stand in two schemas.
#pragma once

#include <QString>

struct TableName
{
    QString schema;
    QString name;

    bool IsEmpty() const { return name.isEmpty(); }
};
