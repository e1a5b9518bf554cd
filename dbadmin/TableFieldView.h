// The columns of a table (name, type, nullability, default) and a CREATE TABLE script built from
// them that runs on the table's engine: the quoted schema and name, one line per quoted column
// with its full type and " NULL" or " NOT NULL", then the primary key in key order. Defaults stay
// out of the script.
#pragma once

#include "dbadmin/TableName.h"
#include "dbadmin/TextTableModel.h"

#include <QString>

class SQLServerConnection;

class TableFieldView
{
public:
    TableFieldView();

    // shownName is the table as the tree writes it, which the caption and the script use.
    void Investigate(const TableName& table, const QString& shownName, SQLServerConnection& db);

    QString ShownTable() const { return m_shownTable; }
    QString Caption() const;
    TextTableModel& Detail() { return m_detail; }
    QString ScriptText() const { return m_script; }

private:
    QString m_shownTable;
    QString m_script;
    TextTableModel m_detail;
};
