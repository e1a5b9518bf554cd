// Rows of values under column headings, shown read-only: the column, index and record lists of
// the database window.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

class RecordSet;

class TextTableModel : public QAbstractTableModel
{
public:
    explicit TextTableModel(QStringList headings = {}, QObject* parent = nullptr);

    void Fill(QList<QList<QVariant>> rows);
    // The rows and the column names of the result set; none for no result set.
    void Fill(RecordSet* rows);
    void Clear() { Fill(QList<QList<QVariant>>()); }

    QStringList Headings() const { return m_headings; }
    QVariant Cell(int row, int column) const { return m_rows.at(row).value(column); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headings;
    QList<QList<QVariant>> m_rows;
};
