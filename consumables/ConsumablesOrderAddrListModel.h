// The stack of address tiles without its widgets: each tile's own copy of an address with its
// text and height, the tiles that fit from the first one shown, their places and the scroll bar,
// and the one selected tile. Lengths are twips.
#pragma once

#include "consumables/ConsumablesOrderAddrInfo.h"
#include "consumables/TwipsRect.h"

#include <memory>

namespace Consumables {

class ConsumablesOrderAddrListModel
{
public:
    static constexpr qint32 Gap = 50;
    static constexpr qint32 ScrollBarMargin = 10;

    struct Tile
    {
        std::shared_ptr<ConsumablesOrderAddrInfo> RecordInfo;
        bool selected = false;
        bool visible = false;
        TwipsRect rect;
    };
    struct ScrollBar
    {
        bool visible = false;
        TwipsRect rect;
        int maximum = 0;
    };

    // The tile's address text: the company and a line break (always), then "Address:" and each
    // of the address lines and the region's name that is not empty, one a line.
    static QString AddrInfoText(const ConsumablesOrderAddrInfo& address);

    // Appends a tile of the height with a copy of the address.
    void Add(const ConsumablesOrderAddrInfo& address, qint32 height);
    // Removes every tile and the selection; the first shown tile stays.
    void Clear();
    int Count() const { return m_tiles.size(); }
    const Tile& TileAt(int index) const { return m_tiles.at(index); }
    // The tile's address, none outside 0 to Count - 1.
    std::shared_ptr<ConsumablesOrderAddrInfo> Item(int index) const;
    int Find(qint32 recordId) const;

    // Selects the tile (none for -1) and gives the address to report.
    std::shared_ptr<ConsumablesOrderAddrInfo> SetSelectedIndex(int index);
    int SelectedIndex() const { return m_selected; }
    std::shared_ptr<ConsumablesOrderAddrInfo> SelectedAddress() const { return Item(m_selected); }

    // The tiles that fit from the first shown one in the inner height.
    int CalcNumVisible(qint32 innerHeight) const;
    // Places the tiles from the left edge up to the scroll bar (or the inner width).
    void Redraw(qint32 innerWidth, qint32 innerHeight, qint32 scrollBarWidth, qint32 tileLeft);
    const ScrollBar& Scroll() const { return m_scroll; }
    int TopIndex() const { return m_top; }
    void SetTopIndex(int index) { m_top = index; }

private:
    QList<Tile> m_tiles;
    int m_top = 0;
    int m_selected = -1;
    ScrollBar m_scroll;
};

} // namespace Consumables
