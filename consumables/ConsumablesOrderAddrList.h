// The stack of address tiles with its scroll bar: the model places the tiles and keeps the one
// selected; AddressSelected and AddressDblClick carry the tile's own copy of its address.
#pragma once

#include "consumables/ConsumablesOrderAddrListModel.h"

#include <QWidget>

class QScrollBar;

namespace Consumables {

class ConsumablesOrderAddr;

class ConsumablesOrderAddrList : public QWidget
{
    Q_OBJECT

public:
    explicit ConsumablesOrderAddrList(QWidget* parent = nullptr);

    void Add(const ConsumablesOrderAddrInfo& address, bool noRedraw);
    // Adds the stored address of that id, and redraws; the flag changes nothing.
    void AddById(qint32 id, bool flag = false);
    void Clear();
    // The list's background (a colour as the program stores colours), the button face at first.
    qint32 BackColor() const { return m_backColor; }
    void SetBackColor(qint32 colour);
    void Redraw();
    int Count() const { return m_model.Count(); }
    std::shared_ptr<ConsumablesOrderAddrInfo> SelectedAddress() const { return m_model.SelectedAddress(); }
    void SetSelectedIndex(int index);
    int Find(qint32 recordId) const { return m_model.Find(recordId); }
    const ConsumablesOrderAddrListModel& Model() const { return m_model; }
    ConsumablesOrderAddr* Tile(int index) const { return m_tiles.at(index); }
    QScrollBar* ScrollBar() const { return m_scrollBar; }

signals:
    void AddressSelected(std::shared_ptr<Consumables::ConsumablesOrderAddrInfo> address);
    void AddressDblClick(std::shared_ptr<Consumables::ConsumablesOrderAddrInfo> address);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ConsumablesOrderAddrListModel m_model;
    QList<ConsumablesOrderAddr*> m_tiles;
    QScrollBar* m_scrollBar;
    qint32 m_backColor;
};

} // namespace Consumables
