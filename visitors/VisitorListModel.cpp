/*
 * Holds the tiles, selection and scroll position of a visitor list and computes the layout without
 * touching a widget. Add, Clear and SetTopIndex report through TilesChanged, and the listener asks
 * Arrange for the places. The tile vector is as long as the count, except that an empty list still
 * has one tile.
 */
#include "visitors/VisitorListModel.h"

VisitorListModel::VisitorListModel()
{
    m_tiles.push_back(std::make_shared<VisitorSmallPanelModel>());
    m_tiles.front()->SetShowCheck(m_showCheckboxes);
}

void VisitorListModel::Add(std::shared_ptr<VisitorData> visitor, bool deferred)
{
    // Tile 0 serves the first visitor.
    if (m_count > 0)
        m_tiles.push_back(std::make_shared<VisitorSmallPanelModel>());
    VisitorSmallPanelModel& tile = *m_tiles.at(m_count);
    tile.Load(std::move(visitor));
    tile.SetShowCheck(m_showCheckboxes);
    // Counted before the report, because Arrange gives places only to the first m_count tiles.
    ++m_count;
    Changed(!deferred);
}

void VisitorListModel::AddById(qint32 id, bool checked)
{
    auto visitor = std::make_shared<VisitorData>();
    visitor->Load(id);
    Add(std::move(visitor));
    Tile(m_count - 1).SetChecked(checked);
}

void VisitorListModel::Clear()
{
    m_tiles.resize(1);
    m_count = 0;
    m_selectedIndex = -1;
    Changed(true);
}

std::shared_ptr<VisitorData> VisitorListModel::SelectedVisitor() const
{
    return m_selectedIndex < 0 ? nullptr : Visitor(m_selectedIndex);
}

void VisitorListModel::SetSelectedIndex(int index)
{
    m_selectedIndex = index;
    for (int tile = 0; tile < TileCount(); ++tile)
        Tile(tile).SetSelected(tile == index);
    if (index < 0) {
        if (VisitorSelected)
            VisitorSelected(nullptr);
        return;
    }
    if (VisitorSelected)
        VisitorSelected(Visitor(index).get());
    Tile(index).Reload();
}

void VisitorListModel::SetShowCheckboxes(bool show)
{
    m_showCheckboxes = show;
    for (const std::shared_ptr<VisitorSmallPanelModel>& tile : m_tiles)
        tile->SetShowCheck(show);
}

int VisitorListModel::Find(qint32 id) const
{
    for (int index = 0; index < m_count; ++index) {
        if (Visitor(index)->VisitorId == id)
            return index;
    }
    return -1;
}

void VisitorListModel::DoubleClicked(int index)
{
    SetSelectedIndex(index);
    if (VisitorDblClick)
        VisitorDblClick(*Visitor(index));
    // The handler may have cleared the list or selected another tile, so the current selection is
    // checked and read again, not the index passed in.
    if (m_selectedIndex >= 0 && m_selectedIndex < m_count)
        Tile(m_selectedIndex).Reload();
}

void VisitorListModel::SetTopIndex(int index)
{
    m_topIndex = index;
    Changed(true);
}

VisitorListModel::Arrangement VisitorListModel::Arrange(int height, int width, int tileHeight, int scrollBarWidth) const
{
    Arrangement arrangement;
    const int rows = tileHeight > 0 ? height / tileHeight : 0;
    arrangement.scrollBarVisible = rows < m_count;
    arrangement.scrollBarLeft = arrangement.scrollBarVisible ? width - scrollBarWidth : width;
    // The last tile can be scrolled up to the top: 12 tiles give a maximum of 11.
    arrangement.scrollBarMaximum = arrangement.scrollBarVisible ? m_count - 1 : 0;
    for (int index = 0; index < m_count; ++index) {
        TilePlace place;
        // In a height of 500 with tiles of 48, rows is 10; top index 3 then shows tiles 3 to 13,
        // with tile 5 at 96.
        place.visible = index >= m_topIndex && index <= m_topIndex + rows;
        if (place.visible) {
            place.top = tileHeight * (index - m_topIndex);
            place.width = arrangement.scrollBarLeft;
        }
        arrangement.tiles.push_back(place);
    }
    return arrangement;
}

void VisitorListModel::Changed(bool arrange) const
{
    if (TilesChanged)
        TilesChanged(arrange);
}
