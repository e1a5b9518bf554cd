#include "dbadmin/TableEditGridRow.h"

#include "database/RecordSet.h"

namespace {

const QString LongText = QStringLiteral("<Long>");

} // namespace

TableEditGridRow::TableEditGridRow(std::shared_ptr<const TableEditLoad> load, const RecordSet& rows)
    : m_load(std::move(load))
{
    const int shown = int(m_load->columns.size());
    for (const TableEditLoad::ColumnFacts& column : m_load->columns)
        m_current.append(rows.IsBinary(column.source) ? Variant(LongText) : rows.Field(column.source));
    m_original = m_current;
    for (int k = 0; k < m_load->keyColumnNumbers.size(); ++k)
        m_keys.append(rows.DriverValue(shown + k));
}

Variant TableEditGridRow::ColumnValue(int column) const
{
    const Variant& value = m_current.at(column - 1);
    return value.IsNull() ? Variant(QStringLiteral("NULL")) : value;
}

void TableEditGridRow::Stored(int column, const Variant& value)
{
    m_current[column - 1] = value;
    m_original[column - 1] = value;
    const int key = m_load->keyColumnNumbers.indexOf(column);
    if (key >= 0)
        m_keys[key] = value.IsNull() ? QVariant() : QVariant(value.ToText());
}
