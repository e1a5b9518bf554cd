#include "dbadmin/TableEditGridRow.h"

#include "database/RecordSet.h"
#include "dbadmin/TableEditEntry.h"

#include <QLocale>
#include <climits>

namespace {

const QString LongText = QStringLiteral("<Long>");

} // namespace

TableEditGridRow::TableEditGridRow(std::shared_ptr<const TableEditLoad> load, const RecordSet& rows)
    : m_load(std::move(load))
{
    const int shown = int(m_load->columns.size());
    for (const TableEditLoad::ColumnFacts& column : m_load->columns) {
        if (rows.IsBinary(column.source))
            m_current.append(Variant(LongText));
        else if (column.exact && rows.DriverValue(column.source).typeId() == QMetaType::QString)
            // The server's exact text of a NUMERIC, in the form the editor reads back.
            m_current.append(Variant(TableEditEntry::ShownDecimal(rows.DriverValue(column.source).toString())));
        else if (column.exact && rows.DriverValue(column.source).typeId() == QMetaType::Double)
            // A NUMERIC that the embedded engine keeps as a real: the digits that real stands
            // for, written out without an exponent.
            m_current.append(Variant(TableEditEntry::ShownDecimal(
                QString::number(rows.DriverValue(column.source).toDouble(), 'f', QLocale::FloatingPointShortest))));
        else if (const QVariant raw = rows.DriverValue(column.source);
                 raw.typeId() == QMetaType::LongLong && (raw.toLongLong() > INT_MAX || raw.toLongLong() < INT_MIN))
            // A whole number past 32 bits keeps all its digits.
            m_current.append(Variant(QString::number(raw.toLongLong())));
        else
            m_current.append(rows.Field(column.source));
    }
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
