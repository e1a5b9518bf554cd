// The month grid: six weeks of seven day lists, Sunday first, always 42 days from the Sunday of
// the week that holds the first of the month. Cells are numbered 0 to 41 row by row. It decides
// which days are shown and selected, where the keys move the selection and when the host must
// change month, the weeks' captions, the rows' geometry and the tool tip's text and place.
#pragma once

#include "diary/DiaryItemListModel.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

class DiaryItemMonthModel
{
public:
    static constexpr int Rows = 6;
    static constexpr int Days = 7;
    static constexpr int Cells = Rows * Days;
    static constexpr int ToolTipWidth = 3000;

    DiaryItemMonthModel();

    DiaryItemListModel& Cell(int index) { return m_cells.at(std::size_t(index)); }
    const DiaryItemListModel& Cell(int index) const { return m_cells.at(std::size_t(index)); }

    void ApplyTheme(const std::shared_ptr<DiaryTheme>& theme);
    // Shows the date's month (all 42 days reloaded) unless it is already shown and not forced;
    // the date is kept either way. True when the days were reloaded. Throws LbxError when the
    // database fails.
    bool LoadByDate(const QDateTime& date, bool force = false);
    QDateTime Date() const { return m_date; }
    // The first day of the grid's first row.
    QDate FirstVisibleDay() const { return m_firstDay; }
    static QDate GridStart(const QDate& day);

    void SelectByDate(const QDate& day);
    void SelectByIndex(int index);
    // The cell that shows the day, reloaded alone; an empty date reloads the month. The cell's
    // index, or -1 when the month was reloaded or no cell shows the day.
    int Reload(const QDateTime& date);

    // The cell in row 5 that holds the last day of the kept month; -1 when row 5 does not.
    int LastDayInMonth() const;
    // The cell in row 0 that holds the first of a month; -1 when none.
    int FirstDayInMonth() const;
    static int LastDayVisibleInGrid() { return Cells - 1; }
    static int FirstDayVisibleInGrid() { return 0; }

    // "dd - dd mmm" for the row's Sunday to Saturday.
    QString RowCaption(int row) const;
    // Where the cell the key is released on sends the selection: arrows by one day or a week,
    // page keys by 365 days; any other key stays.
    static int KeyTarget(int index, int key);
    // The key numbers KeyTarget takes (37 to 40 for the arrows, 33 and 34 for the page keys) for
    // a Qt key; other keys unchanged.
    static int KeyNumber(int qtKey);
    // -1 when the target lies before the grid (the host shows the month before), +1 after it,
    // 0 inside; the cell to select after the change is CellAfterChange.
    static int MonthChangeFor(int target);
    static int CellAfterChange(int target);

    // The rows' places in a control of that size, row 0 taller by the header height.
    static std::array<QRect, Rows> RowBounds(int width, int height, int headerHeight);
    // The tool tip of an entry: title, "(from-until)", a line of 64 hyphens, the description.
    static QString ToolTipText(const DiaryItemDetails& entry);
    // The tool tip's top-left for a tile whose right edge and middle are at the point: left of the
    // tile when it would pass the month's right edge, above when it would reach its bottom.
    static QPoint ToolTipPlace(QPoint tilePoint, int tileWidth, QSize box, QSize month);

private:
    std::array<DiaryItemListModel, Cells> m_cells;
    QDateTime m_date;
    QDate m_firstDay;
    int m_month = 0;
};
