/*
 * Turns the index rows that the server connection returns for one table into a three-column text
 * list, and keeps the table's shown name for the caption.
 */
#include "dbadmin/TableIndexView.h"

#include "database/RecordSet.h"
#include "dbadmin/SQLServerConnection.h"

TableIndexView::TableIndexView()
    : m_detail({QStringLiteral("Name"), QStringLiteral("Fields"), QStringLiteral("Additional")})
{}

QString TableIndexView::Caption() const
{
    return QStringLiteral("Indexes: ") + m_shownTable;
}

void TableIndexView::Investigate(const TableName& table, const QString& shownName, SQLServerConnection& db)
{
    std::shared_ptr<RecordSet> indexes = db.GetIndexInfo(table);
    m_shownTable = shownName;
    QList<QList<QVariant>> rows;
    // A null record set skips the loop, so the Fill below still runs and clears the previous
    // table's indexes.
    for (; indexes && !indexes->AtEnd(); indexes->MoveNext()) {
        rows.append({indexes->Field(QStringLiteral("index_name")).ToText(),
                     indexes->Field(QStringLiteral("index_keys")).ToText(),
                     indexes->Field(QStringLiteral("index_description")).ToText()});
    }
    m_detail.Fill(std::move(rows));
}
