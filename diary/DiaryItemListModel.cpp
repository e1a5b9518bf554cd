/*
 * Turns a control's size and its number of entries into the rectangles of a day list. Arrange
 * stacks the day-name row and the header from the top, asks FitCount how many tiles the rest can
 * hold, and from that settles the scroll bar, its range and the tiles to draw. ScrollValue is the
 * state it changes; the other results go into the returned Layout.
 */
#include "diary/DiaryItemListModel.h"

#include <algorithm>
#include <cmath>

int DiaryItemListModel::FitCount(int height, int contentTop) const
{
    const int room = height - contentTop;
    int total = 0;
    int fit = 0;
    for (int i = 0; i < Count(); ++i) {
        total += TileHeight;
        // A tile that ends exactly on the bottom edge does not count: with 1120 of room, the
        // fourth tile brings the total to 1120, so the result is 3.
        if (total >= room)
            break;
        ++fit;
    }
    return std::max(fit, 1);
}

DiaryItemListModel::Layout DiaryItemListModel::Arrange(int width, int height, int headerHeight, double twipsPerPixel)
{
    Layout layout;
    int top = 0;
    if (ShowDay) {
        layout.dayName = QRect(width / 2, 0, width - width / 2, headerHeight);
        top = headerHeight;
    }
    layout.contentLeft = (DisplayHeader & SideBar) ? headerHeight : 0;
    if (DisplayHeader & TopHeader) {
        layout.header = QRect(layout.contentLeft, top, width - layout.contentLeft, headerHeight);
        top += headerHeight;
    }
    if (DisplayHeader & SideBar)
        layout.sideBar = QRect(0, top, headerHeight, height - top);
    layout.contentTop = top;

    layout.fitCount = FitCount(height, top);
    layout.scrollVisible = layout.fitCount < Count();
    if (layout.scrollVisible) {
        layout.scrollBar = QRect(width - ScrollBarWidth - 10, top, ScrollBarWidth, std::max(height - top, 1));
        layout.largeChange = layout.fitCount;
        layout.scrollMaximum = Count() - layout.fitCount;
        ScrollValue = std::clamp(ScrollValue, 0, layout.scrollMaximum);
    } else {
        // The unused bar sits just past the right edge, because the tile width below is measured
        // from its left side.
        layout.scrollBar = QRect(width, top, ScrollBarWidth, std::max(height - top, 1));
        ScrollValue = 0;
    }
    layout.scrollValue = ScrollValue;

    // One tile more than fits shows, cut by the bottom edge.
    const int tileWidth =
        std::max(0, layout.scrollBar.left() + int(std::lround(5 * twipsPerPixel)) - layout.contentLeft);
    int tileTop = top + 10;
    for (int i = ScrollValue; i <= ScrollValue + layout.fitCount && i < Count(); ++i) {
        layout.tiles.push_back({i, QRect(layout.contentLeft, tileTop, tileWidth, TileHeight)});
        tileTop += TileHeight;
    }
    return layout;
}
