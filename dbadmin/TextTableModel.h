// Rows of values under column headings, shown read-only: the column, index and record lists of
// the database window.
#pragma once

#include "foundation/Variant.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <vector>

class RecordSet;

class TextTableModel : public QAbstractTableModel
{
public:
    // True for a cell that holds the database NULL.
    static constexpr int NullRole = Qt::UserRole + 1;

    explicit TextTableModel(QStringList headings = {}, QObject* parent = nullptr);

    void Fill(QList<QList<QVariant>> rows);
    // The rows and the column names of the result set; none for no result set. The values are
    // kept as read and made texts only when a cell is shown, so a large result is quick to take.
    void Fill(RecordSet* rows);
    void Clear() { Fill(QList<QList<QVariant>>()); }
    // A result that comes a page at a time: its columns, then its fields row after row.
    void Begin(const QStringList& headings);
    void Append(const std::vector<Variant>& fields);

    QStringList Headings() const { return m_headings; }
    // The cell's text: blank for NULL, "(binary)" for bytes (a photo).
    QVariant Cell(int row, int column) const;
    // Whether a result set's field is the database NULL.
    bool IsNull(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headings;
    QList<QList<QVariant>> m_rows;
    // A result set's values, row after row of columnCount() each, when it filled the model.
    std::vector<Variant> m_fields;
    int m_fieldRows = 0;
};
