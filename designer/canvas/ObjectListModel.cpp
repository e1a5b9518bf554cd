/*
 * Keeps a snapshot of one side's elements as ready-made texts and serves it to a table view.
 * RefreshList alone changes the rows; ticks and double clicks leave through the request callbacks,
 * and their effect shows only after the next refresh. Because the rows are filtered by side, a row
 * number and a layout position can differ, and the tag links the two.
 */
#include "designer/canvas/ObjectListModel.h"

#include "designer/documents/BrlHelpers.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/Layout.h"

ObjectListModel::ObjectListModel(Requests requests, QObject* parent)
    : QAbstractTableModel(parent), m_requests(std::move(requests))
{}

const QStringList& ObjectListModel::Headings()
{
    static const QStringList headings{QStringLiteral("Type"), QStringLiteral("Layer"), QStringLiteral("X"),
                                      QStringLiteral("Y"),    QStringLiteral("Width"), QStringLiteral("Height"),
                                      QStringLiteral("Info")};
    return headings;
}

QString ObjectListModel::Caption(const QString& designCaption)
{
    return QStringLiteral("Object List [") + designCaption + QLatin1Char(']');
}

void ObjectListModel::RefreshList(Layout& layout, qint16 side, const QList<int>& selection)
{
    // The rows may change only between the begin and end of the reset, which makes attached views
    // drop their old indexes and read everything again.
    beginResetModel();
    m_rows.clear();
    for (int position = 1; position <= layout.ElementCount(); ++position) {
        const std::shared_ptr<Element> element = layout.GetElement(position);
        const CommonAttrbutes& a = *element->Element_Attribs();
        if (a.Side() != side) {
            continue;
        }
        Row row;
        // If only positions 1 and 3 are on this side, row 1 carries tag 3.
        row.tag = position;
        row.texts = {element->Element_ElementName(),
                     QString::number(a.LayerId()),
                     BrlHelpers::FormatInUnits(a.X()),
                     BrlHelpers::FormatInUnits(a.Y()),
                     BrlHelpers::FormatInUnits(a.Width()),
                     BrlHelpers::FormatInUnits(a.Height()),
                     element->Element_GetAdditionalDescription()};
        row.ticked = selection.contains(position);
        m_rows.append(row);
    }
    endResetModel();
}

void ObjectListModel::DoubleClicked(int row)
{
    // The range check also rejects the row -1 of an invalid index, and an unticked row is ignored
    // because only a selected element can be made the favoured one from here.
    if (row >= 0 && row < m_rows.size() && m_rows.at(row).ticked && m_requests.setFavoured) {
        m_requests.setFavoured(m_rows.at(row).tag);
    }
}

int ObjectListModel::rowCount(const QModelIndex& parent) const
{
    // In a table the cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ObjectListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Headings().size());
}

QVariant ObjectListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const Row& row = m_rows.at(index.row());
    if (role == Qt::DisplayRole) {
        // An index past the end of the list gives an empty text here rather than an assertion.
        return row.texts.value(index.column());
    }
    if (role == Qt::CheckStateRole && index.column() == 0) {
        return row.ticked ? Qt::Checked : Qt::Unchecked;
    }
    return {};
}

QVariant ObjectListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return Headings().value(section);
    }
    return {};
}

Qt::ItemFlags ObjectListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The check box exists in the first column only, and data and setData test for the same
    // column; the three must agree.
    if (index.isValid() && index.column() == 0) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

bool ObjectListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || index.row() >= m_rows.size()) {
        return false;
    }
    // This is a copy on purpose: the request may lead to RefreshList, which clears the rows while
    // this method is still running.
    const Row row = m_rows.at(index.row());
    const bool ticked = value.toInt() == Qt::Checked;
    // Setting the state a row already has raises no request, yet still counts as handled.
    if (ticked != row.ticked && m_requests.setSelected) {
        m_requests.setSelected(row.tag, ticked);
    }
    return true;
}
