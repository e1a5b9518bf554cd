#include "dbadmin/TableEditGridRow.h"

#include "database/RecordSet.h"

namespace {

const QString LongText = QStringLiteral("<Long>");

} // namespace

TableEditGridRow::TableEditGridRow(std::shared_ptr<const TableEditLoad> load, const RecordSet& rows)
    : m_load(std::move(load))
{
    for (int c = 0; c < rows.FieldCount(); ++c)
        m_current.append(rows.IsBinary(c) ? Variant(LongText) : rows.Field(c));
    m_original = m_current;
    for (int column : m_load->keyColumnNumbers)
        m_keys.append(rows.DriverValue(column - 1));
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
