/*
 * Computes the tile layout and holds the selection without touching a widget. Redraw first asks
 * CalcNumVisible how many tiles fit from m_top on, decides from that whether the scroll bar is
 * needed, and then places the tiles in the width that is left. Its results stay in the tiles and
 * in m_scroll until the next call, so a change of tiles, size or top index shows only after
 * another Redraw.
 */
#include "consumables/ConsumablesOrderAddrListModel.h"

namespace Consumables {

QString ConsumablesOrderAddrListModel::AddrInfoText(const ConsumablesOrderAddrInfo& address)
{
    QString text;
    for (const QString& piece :
         {address.CompanyName + u'\n', QStringLiteral("Address:"), address.Address1, address.Address2, address.City,
          address.State, address.PostCode, address.Country.Name()}) {
        // The company piece already ends in a line break, so it is never empty and gets a second
        // one. Company "Acme" and Address1 "1 High St" alone give "Acme", a blank line, "Address:"
        // and "1 High St".
        if (!piece.isEmpty())
            text += piece + u'\n';
    }
    return text;
}

void ConsumablesOrderAddrListModel::Add(const ConsumablesOrderAddrInfo& address, qint32 height)
{
    Tile tile;
    tile.RecordInfo = std::make_shared<ConsumablesOrderAddrInfo>(address);
    tile.rect.height = height;
    m_tiles.append(std::move(tile));
}

void ConsumablesOrderAddrListModel::Clear()
{
    m_tiles.clear();
    m_selected = -1;
}

std::shared_ptr<ConsumablesOrderAddrInfo> ConsumablesOrderAddrListModel::Item(int index) const
{
    return index >= 0 && index < m_tiles.size() ? m_tiles.at(index).RecordInfo : nullptr;
}

int ConsumablesOrderAddrListModel::Find(qint32 recordId) const
{
    for (int index = 0; index < m_tiles.size(); ++index) {
        // The first match wins; addresses not yet stored all have id 0.
        if (m_tiles.at(index).RecordInfo->RecordId() == recordId)
            return index;
    }
    return -1;
}

std::shared_ptr<ConsumablesOrderAddrInfo> ConsumablesOrderAddrListModel::SetSelectedIndex(int index)
{
    m_selected = index;
    for (int tile = 0; tile < m_tiles.size(); ++tile)
        m_tiles[tile].selected = tile == index;
    return index < 0 ? nullptr : Item(index);
}

int ConsumablesOrderAddrListModel::CalcNumVisible(qint32 innerHeight) const
{
    int count = 0;
    qint32 sum = 0;
    for (int index = m_top; index < m_tiles.size(); ++index) {
        sum += m_tiles.at(index).rect.height + Gap;
        // A tile that reaches the inner height exactly does not count. With tiles of 1000 and an
        // inner height of 2200 the sums are 1050, 2100 and 3150, so two fit.
        if (sum >= innerHeight)
            break;
        ++count;
    }
    return count;
}

void ConsumablesOrderAddrListModel::Redraw(qint32 innerWidth, qint32 innerHeight, qint32 scrollBarWidth,
                                           qint32 tileLeft)
{
    const int fitting = CalcNumVisible(innerHeight);
    // The count starts at m_top, so the bar stays once the list is scrolled, even if all tiles
    // would fit from the top.
    if (fitting < m_tiles.size()) {
        m_scroll.visible = true;
        m_scroll.rect.Move(innerWidth - ScrollBarMargin - scrollBarWidth, 0, scrollBarWidth,
                           innerHeight - ScrollBarMargin);
        m_scroll.maximum = m_tiles.size() - 1;
    } else {
        m_scroll.visible = false;
        // The left edge of the hidden bar marks the end of the tiles, so the width below needs one
        // formula. For an inner width of 6000, a bar of 255 and tiles from 120, they are 5615 wide
        // with the bar and 5880 without.
        m_scroll.rect.left = innerWidth;
    }
    qint32 y = 0;
    for (int index = 0; index < m_tiles.size(); ++index) {
        Tile& tile = m_tiles[index];
        // One tile more than fits is shown, cut off at the bottom edge: with m_top 1 and two
        // fitting, tiles 1 to 3 are visible.
        tile.visible = index >= m_top && index <= m_top + fitting;
        if (!tile.visible)
            continue;
        tile.rect.left = tileLeft;
        tile.rect.top = y;
        y += tile.rect.height + (index == m_top ? 0 : Gap);
        tile.rect.width = m_scroll.rect.left - tileLeft;
    }
}

} // namespace Consumables
