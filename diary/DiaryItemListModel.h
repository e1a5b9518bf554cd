// The day list's state and layout: the entries of one day as title-only tiles under an optional
// header (day name, day number, header picture) beside an optional side bar, with a scroll bar
// when the tiles do not fit. All geometry is in twips.
#pragma once

#include "diary/DiaryDayEntries.h"

#include <QRect>
#include <QString>
#include <vector>

class DiaryItemListModel : public DiaryDayEntries
{
public:
    // A title-only tile: 25 above the title and the title's 255.
    static constexpr int TileHeight = 280;
    static constexpr int ScrollBarWidth = 255;

    struct Tile
    {
        int index = 0;
        QRect bounds;
    };
    struct Layout
    {
        // Where the day-name row, the header and the side bar go (empty when not drawn).
        QRect dayName;
        QRect header;
        QRect sideBar;
        int contentTop = 0;
        int contentLeft = 0;
        int fitCount = 1;
        bool scrollVisible = false;
        QRect scrollBar;
        int scrollMaximum = 0;
        int largeChange = 1;
        int scrollValue = 0;
        std::vector<Tile> tiles;
    };

    QString SideHeaderText;
    // The scroll bar's value: the first tile shown.
    int ScrollValue = 0;

    // The layout for a control of that size, its header rows headerHeight high; twipsPerPixel
    // turns the tiles' five-pixel overlap of the scroll bar into twips. Keeps the scroll value
    // within the bar's range.
    Layout Arrange(int width, int height, int headerHeight, double twipsPerPixel);
    // How many tiles fit below the content top, counted from the first tile; at least 1.
    int FitCount(int height, int contentTop) const;
};
