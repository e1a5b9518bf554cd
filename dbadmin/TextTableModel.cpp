#include "dbadmin/TextTableModel.h"

#include "database/RecordSet.h"

namespace {

// A field as a cell shows it: NULL blank, bytes (a photo) only as what they are.
QVariant CellOf(const RecordSet& rows, int index)
{
    if (rows.IsBinary(index))
        return QStringLiteral("(binary)");
    const Variant value = rows.Field(index);
    return value.IsNull() ? QVariant() : QVariant(value.ToText());
}

} // namespace

TextTableModel::TextTableModel(QStringList headings, QObject* parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings))
{}

void TextTableModel::Fill(QList<QList<QVariant>> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TextTableModel::Fill(RecordSet* rows)
{
    QStringList headings;
    QList<QList<QVariant>> values;
    if (rows) {
        for (int i = 0; i < rows->FieldCount(); ++i)
            headings.append(rows->FieldName(i));
        for (; !rows->AtEnd(); rows->MoveNext()) {
            QList<QVariant> row;
            for (int i = 0; i < rows->FieldCount(); ++i)
                row.append(CellOf(*rows, i));
            values.append(row);
        }
    }
    beginResetModel();
    m_headings = headings;
    m_rows = std::move(values);
    endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return Cell(index.row(), index.column());
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_headings.value(section);
}
