// The indexes of a table: name, the columns in key order, and what kind of index it is.
#pragma once

#include "dbadmin/TableName.h"
#include "dbadmin/TextTableModel.h"

#include <QString>

class SQLServerConnection;

class TableIndexView
{
public:
    TableIndexView();

    void Investigate(const TableName& table, const QString& shownName, SQLServerConnection& db);

    QString Caption() const;
    TextTableModel& Detail() { return m_detail; }

private:
    QString m_shownTable;
    TextTableModel m_detail;
};
