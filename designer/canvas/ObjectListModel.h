// The rows of a design window's object list: one per element of the side shown, in layout order,
// with its kind, layer, place, size and description, ticked while the element is selected. The
// rows are rebuilt from the layout after every change of the window; a tick or untick by the
// operator goes to the design window as a request and changes no row by itself.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Layout;

class ObjectListModel : public QAbstractTableModel
{
public:
    struct Row
    {
        // The element's 1-based position in the layout.
        int tag = 0;
        // "Type", "Layer", "X", "Y", "Width", "Height", "Info".
        QStringList texts;
        bool ticked = false;
    };
    // What the operator asked of the design window: an element (by its tag) selected or not, and
    // an element made the favoured one.
    struct Requests
    {
        std::function<void(int tag, bool selected)> setSelected;
        std::function<void(int tag)> setFavoured;
    };

    explicit ObjectListModel(Requests requests, QObject* parent = nullptr);

    static const QStringList& Headings();
    // "Object List [" and the design window's caption and "]".
    static QString Caption(const QString& designCaption);

    // The elements of that side with the selection (1-based layout positions) ticked. Resetting
    // the model raises no tick.
    void RefreshList(Layout& layout, qint16 side, const QList<int>& selection);
    const QList<Row>& Rows() const { return m_rows; }
    // A double click on a row: the favoured element, when the row is ticked.
    void DoubleClicked(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A new tick state of a row's check box becomes the request; the rows follow the rebuild.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    Requests m_requests;
    QList<Row> m_rows;
};
