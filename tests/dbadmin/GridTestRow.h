// A grid row of the tests' own: cells held as given, a persistence state and an emptiness that
// follows the cells (a row counts as empty while every cell is empty text).
#pragma once

#include "dbadmin/QorEditGridRow.h"

#include <QList>
#include <memory>

class GridTestRow : public QorEditGridRow
{
public:
    explicit GridTestRow(QList<Variant> cells = {}, qint32 status = 2) : m_cells(std::move(cells)), m_status(status) {}

    qint16 VisibleIndex() const override { return m_visibleIndex; }
    void SetVisibleIndex(qint16 index) override { m_visibleIndex = index; }
    qint32 PersistStatus() const override { return m_status; }
    void SetPersistStatus(qint32 status) { m_status = status; }
    Variant ColumnValue(int column) const override { return m_cells.value(column - 1, Variant(QString())); }
    void SetColumnValue(int column, const Variant& value) override
    {
        while (m_cells.size() < column)
            m_cells.append(Variant(QString()));
        m_cells[column - 1] = value;
    }
    bool IsEmpty() const override
    {
        for (const Variant& cell : m_cells) {
            if (!cell.ToText().isEmpty())
                return false;
        }
        return true;
    }

    static std::shared_ptr<GridTestRow> Make(QList<Variant> cells = {}, qint32 status = 2)
    {
        return std::make_shared<GridTestRow>(std::move(cells), status);
    }

private:
    QList<Variant> m_cells;
    qint32 m_status;
    qint16 m_visibleIndex = 0;
};
