/*
 * Serves a read-only Qt table from one of two stores: m_rows with ready values, or m_fields, a
 * flat array of database values, row after row. An m_fieldRows above zero makes the lookups use
 * the flat store, so filling either store empties the other. Whole replacements run inside a model
 * reset, while Append, which needs the headings from Begin first, announces only the new rows.
 */
#include "dbadmin/TextTableModel.h"

#include "database/RecordSet.h"

TextTableModel::TextTableModel(QStringList headings, QObject* parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings))
{}

void TextTableModel::Fill(QList<QList<QVariant>> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_fields.clear();
    m_fieldRows = 0;
    endResetModel();
}

void TextTableModel::Fill(RecordSet* rows)
{
    // The result is read into locals first, so an exception while reading leaves the model as it
    // was and no reset half done.
    QStringList headings;
    std::vector<Variant> fields;
    int fieldRows = 0;
    if (rows) {
        const int columns = rows->FieldCount();
        for (int i = 0; i < columns; ++i)
            headings.append(rows->FieldName(i));
        for (; !rows->AtEnd(); rows->MoveNext(), ++fieldRows) {
            for (int i = 0; i < columns; ++i)
                fields.push_back(rows->IsBinary(i) ? Variant(QStringLiteral("(binary)")) : rows->Field(i));
        }
    }
    beginResetModel();
    m_headings = headings;
    m_rows.clear();
    m_fields = std::move(fields);
    m_fieldRows = fieldRows;
    endResetModel();
}

void TextTableModel::Begin(const QStringList& headings)
{
    beginResetModel();
    m_headings = headings;
    m_rows.clear();
    m_fields.clear();
    m_fieldRows = 0;
    endResetModel();
}

void TextTableModel::Append(const std::vector<Variant>& fields)
{
    const qsizetype columns = m_headings.size();
    if (columns == 0 || fields.empty())
        return;
    // The fields must form whole rows: with 3 columns, 6 fields make 2 rows, which after 10
    // existing ones become rows 10 and 11, the last number being inclusive.
    const int added = int(fields.size() / size_t(columns));
    beginInsertRows(QModelIndex(), m_fieldRows, m_fieldRows + added - 1);
    m_fields.insert(m_fields.end(), fields.begin(), fields.begin() + std::ptrdiff_t(added) * columns);
    m_fieldRows += added;
    endInsertRows();
}

QVariant TextTableModel::Cell(int row, int column) const
{
    if (m_fieldRows == 0)
        return m_rows.at(row).value(column);
    // Without this check, column 3 of row 0 in a 3-column result would give index 3, which is the
    // first field of row 1.
    if (column < 0 || column >= m_headings.size())
        return {};
    const Variant& value = m_fields.at(static_cast<size_t>(row) * m_headings.size() + column);
    return value.IsNull() ? QVariant() : QVariant(value.ToText());
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    // Qt asks this for cells too; a table's cells have no children.
    if (parent.isValid())
        return 0;
    return m_fieldRows > 0 ? m_fieldRows : static_cast<int>(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

bool TextTableModel::IsNull(int row, int column) const
{
    // Only result fields count as NULL. An empty QVariant in m_rows does not, so a column without
    // a default shows blank there, not "NULL".
    return m_fieldRows > 0 && column >= 0 && column < m_headings.size() &&
           m_fields.at(static_cast<size_t>(row) * m_headings.size() + column).IsNull();
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // A result's NULL reads "NULL" and says that it is one, so that the view shows it unlike an
    // empty text or the word itself.
    const bool null = IsNull(index.row(), index.column());
    if (role == NullRole)
        return null;
    if (role != Qt::DisplayRole)
        return {};
    return null ? QVariant(QStringLiteral("NULL")) : Cell(index.row(), index.column());
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_headings.value(section);
}
