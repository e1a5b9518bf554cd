/*
 * Holds a query's result in memory as one flat list of values, row after row, with a cursor that
 * only moves forward. Named access goes through IndexOf to a column number and then through Raw,
 * which checks column and row before it reads. Field hands the raw value to the dialect for
 * conversion, while bytes are read through Binary. Rows already passed may have been emptied, so a
 * value must be read before MoveNext.
 */
#include "database/RecordSet.h"

#include "database/DatabaseErrors.h"
#include "database/SqlDialect.h"
#include "foundation/LbxError.h"

RowReader::~RowReader() = default;

RecordSet::Columns::Columns(QStringList fieldNames) : names(std::move(fieldNames))
{
    // Compares each pair of names without regard to case and stops at the first match.
    // RecordSet::IndexOf takes its shortcut only when the names are distinct.
    for (int i = 0; i < names.size() && distinct; ++i) {
        for (int k = i + 1; k < names.size() && distinct; ++k)
            distinct = names.at(i).compare(names.at(k), Qt::CaseInsensitive) != 0;
    }
}

int RecordSet::Columns::IndexOf(const QString& name) const
{
    // Rows have few columns: a scan costs less than making a lower-cased key for a look-up. The
    // name as the statement spells it is tried first, since that is what callers mostly give.
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i) == name)
            return i;
    }
    // An exact spelling wins over an earlier name that differs in case: with "ID" and "Id", asking
    // for "Id" gives 1, while "id" gives 0, the first match.
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

RecordSet::RecordSet(std::shared_ptr<const Columns> columns, const QList<QList<QVariant>>& rows,
                     const SqlDialect& dialect)
    : m_columns(std::move(columns)), m_rowCount(rows.size()), m_dialect(&dialect)
{
    const qsizetype count = m_columns->names.size();
    m_values.reserve(count * rows.size());
    // Every row fills exactly count places, short rows padded with nulls and longer ones cut,
    // because Raw finds a value by multiplication.
    for (const QList<QVariant>& row : rows) {
        for (qsizetype i = 0; i < count; ++i)
            m_values.append(i < row.size() ? row.at(i) : QVariant());
    }
}

// The values must already lie row after row, rowCount times the number of columns.
RecordSet::RecordSet(std::shared_ptr<const Columns> columns, QList<QVariant> values, qsizetype rowCount,
                     const SqlDialect& dialect)
    : m_columns(std::move(columns)), m_values(std::move(values)), m_rowCount(rowCount), m_dialect(&dialect)
{}

void RecordSet::MoveNext()
{
    if (AtEnd()) {
        throw DatabaseErrors::NoCurrentRecordFailure();
    }
    // Rows are read forward only: the one left behind is let go at once, so that a large
    // result's texts are freed as they are read rather than all together at the end.
    if (m_values.isDetached()) {
        // On a list shared with another holder, data() would first copy all the values, so the row
        // is cleared only when the list is not shared.
        const qsizetype count = FieldCount();
        QVariant* const row = m_values.data() + qsizetype(m_current) * count;
        for (qsizetype i = 0; i < count; ++i)
            row[i] = QVariant();
    }
    ++m_current;
}

void RecordSet::Close()
{
    // The columns stay, so names can still be looked up after closing.
    m_values.clear();
    m_rowCount = 0;
    m_current = 0;
}

QString RecordSet::FieldName(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw LbxError(LbxError::SubscriptOutOfRange);
    return m_columns->names.at(index);
}

int RecordSet::IndexOf(const QString& name) const
{
    const int count = FieldCount();
    if (m_columns->distinct && count > 0) {
        // Callers that read fields in column order hit on one comparison: after column 4 of 5 the
        // guess wraps to 0 for the next row. With repeated names the guess could give a later
        // column than the scan, which returns the first.
        const int next = m_lastFound + 1 < count ? m_lastFound + 1 : 0;
        if (m_columns->names.at(next) == name)
            return m_lastFound = next;
    }
    const int index = m_columns->IndexOf(name);
    if (index < 0)
        throw DatabaseErrors::ItemNotFoundFailure(name);
    return m_lastFound = index;
}

const QVariant& RecordSet::Raw(int index) const
{
    if (index < 0 || index >= FieldCount()) {
        throw DatabaseErrors::ItemNotFoundFailure(QString::number(index));
    }
    if (AtEnd()) {
        throw DatabaseErrors::NoCurrentRecordFailure();
    }
    // With 5 columns, column 3 of row 2 is at 2 * 5 + 3 = 13. The reference points into m_values,
    // so it must not be kept across MoveNext or Close.
    return m_values.at(qsizetype(m_current) * FieldCount() + index);
}

Variant RecordSet::Field(const QString& name) const
{
    return Field(IndexOf(name));
}

Variant RecordSet::Field(int index) const
{
    // Bytes are refused as a type mismatch, but a NULL in a byte column passes on to the dialect.
    const QVariant& value = Raw(index);
    if (value.typeId() == QMetaType::QByteArray && !value.isNull())
        throw LbxError(LbxError::TypeMismatch);
    return m_dialect->ReadValue(value);
}

bool RecordSet::IsNull(const QString& name) const
{
    return Raw(IndexOf(name)).isNull();
}

std::optional<QByteArray> RecordSet::Binary(const QString& name) const
{
    const QVariant& value = Raw(IndexOf(name));
    // NULL gives no value at all, which keeps it apart from an empty byte array.
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() != QMetaType::QByteArray)
        throw LbxError(LbxError::TypeMismatch);
    return value.toByteArray();
}

bool RecordSet::IsBinary(int index) const
{
    // Only the type counts, so a NULL that carries the byte array type is binary too.
    const QVariant& value = Raw(index);
    return value.typeId() == QMetaType::QByteArray;
}
