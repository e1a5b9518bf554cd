// A visitor list control's state: a column of visitor tiles, indexed from 0, of which the rows in
// view are shown beside a vertical scroll bar, with one selected tile and optionally a check box
// on every tile. Every tile exists from its Add to the next Clear; tile 0 exists from the start.
#pragma once

#include "visitors/VisitorSmallPanelModel.h"

#include <functional>
#include <memory>
#include <vector>

class VisitorListModel
{
public:
    struct TilePlace
    {
        bool visible = false;
        int top = 0;
        int width = 0;
    };
    struct Arrangement
    {
        bool scrollBarVisible = false;
        int scrollBarLeft = 0;
        int scrollBarMaximum = 0;
        // One per tile in use.
        std::vector<TilePlace> tiles;
    };

    VisitorListModel();

    int Count() const { return m_count; }
    // Deferred skips the arranging, for callers that add many and arrange once.
    void Add(std::shared_ptr<VisitorData> visitor, bool deferred = false);
    // Appended also when there is no such visitor (whatever the load leaves in the record).
    void AddById(qint32 id, bool checked = true);
    // Drops every tile but tile 0; no event, and the top index stays.
    void Clear();

    int SelectedIndex() const { return m_selectedIndex; }
    // The selected tile's visitor; null when none is selected.
    std::shared_ptr<VisitorData> SelectedVisitor() const;
    const std::shared_ptr<VisitorData>& Visitor(int index) const { return Tile(index).Visitor(); }
    // Selects the tile (-1 for none), raises VisitorSelected and re-reads the selected visitor.
    void SetSelectedIndex(int index);
    bool CheckedVisitor(int index) const { return Tile(index).Checked(); }
    void SetCheckedVisitor(int index, bool checked) { Tile(index).SetChecked(checked); }
    bool ShowCheckboxes() const { return m_showCheckboxes; }
    void SetShowCheckboxes(bool show);
    // The first tile showing that visitor, -1 when none.
    int Find(qint32 id) const;

    // A tile was double-clicked: it is selected, VisitorDblClick is raised, and the selected tile
    // is read again so that what the handler changed shows.
    void DoubleClicked(int index);
    // The scroll bar moved.
    void SetTopIndex(int index);
    int TopIndex() const { return m_topIndex; }

    // Where the tiles and the scroll bar go in a list of that height and width, with tiles of
    // tile 0's height: the rows from the top index that fit, and one more cut off at the bottom.
    Arrangement Arrange(int height, int width, int tileHeight, int scrollBarWidth) const;

    // Tiles exist, 0 included, as long as the list keeps them.
    int TileCount() const { return static_cast<int>(m_tiles.size()); }
    VisitorSmallPanelModel& Tile(int index) const { return *m_tiles.at(index); }
    const std::shared_ptr<VisitorSmallPanelModel>& SharedTile(int index) const { return m_tiles.at(index); }

    std::function<void(VisitorData* visitor)> VisitorSelected;
    std::function<void(VisitorData& visitor)> VisitorDblClick;
    // Told when tiles come or go (and whether to arrange) or the top index moves.
    std::function<void(bool arrange)> TilesChanged;

private:
    void Changed(bool arrange) const;

    std::vector<std::shared_ptr<VisitorSmallPanelModel>> m_tiles;
    int m_count = 0;
    int m_topIndex = 0;
    int m_selectedIndex = -1;
    bool m_showCheckboxes = false;
};
