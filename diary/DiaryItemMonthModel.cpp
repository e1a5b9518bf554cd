/*
 * Keeps the 42 day lists of a month grid and works out everything about them that needs no widget.
 * LoadByDate finds the grid's first Sunday and gives each cell its day and index, which selection,
 * reloading and captions then rely on. Key handling is a chain of static steps: KeyNumber
 * translates the key, KeyTarget moves the index without limiting it, and MonthChangeFor and
 * CellAfterChange deal with an index off the grid.
 */
#include "diary/DiaryItemMonthModel.h"

#include "diary/DiaryClock.h"

#include <QLocale>
#include <cmath>

namespace {

// Sunday 0 to Saturday 6.
int DayOfWeekFromSunday(const QDate& day)
{
    // Qt counts Monday as 1 and Sunday as 7, so the remainder turns Sunday into 0 and leaves the
    // others alone.
    return day.dayOfWeek() % 7;
}

} // namespace

// m_month starts at 0, which no valid date has as its month, so the first load of a valid date is
// never skipped.
DiaryItemMonthModel::DiaryItemMonthModel() : m_date(DiaryClock::Now())
{
    for (int i = 0; i < Cells; ++i)
        m_cells[std::size_t(i)].DisplayHeader = i % Days == 0 ? 3 : 1;
}

void DiaryItemMonthModel::ApplyTheme(const std::shared_ptr<DiaryTheme>& theme)
{
    for (DiaryItemListModel& cell : m_cells)
        cell.ApplyTheme(theme);
}

QDate DiaryItemMonthModel::GridStart(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    // If the first is a Wednesday, this goes back three days to Sunday; if it is a Sunday, it
    // stays.
    return first.addDays(-DayOfWeekFromSunday(first));
}

bool DiaryItemMonthModel::LoadByDate(const QDateTime& date, bool force)
{
    m_date = date;
    if (date.date().month() == m_month && !force)
        return false;
    m_firstDay = GridStart(date.date());
    for (int i = 0; i < Cells; ++i) {
        DiaryItemListModel& cell = m_cells[std::size_t(i)];
        const QDate day = m_firstDay.addDays(i);
        cell.ShowDay = i < Days;
        cell.LoadByDate(QDateTime(day, QTime(0, 0)), qint16(date.date().month()), qint16(i));
        // The time of day counts here: a date later than midnight leaves all cells unselected.
        cell.IsSelected = QDateTime(day, QTime(0, 0)) == date;
    }
    // Set only after all cells have loaded. If one throws, the old number stays, so a later call
    // for the new month is not taken as already shown.
    m_month = date.date().month();
    return true;
}

void DiaryItemMonthModel::SelectByDate(const QDate& day)
{
    for (DiaryItemListModel& cell : m_cells)
        cell.IsSelected = cell.GetDate().date() == day;
}

void DiaryItemMonthModel::SelectByIndex(int index)
{
    for (DiaryItemListModel& cell : m_cells)
        cell.IsSelected = cell.ContainerIndex() == index;
}

int DiaryItemMonthModel::Reload(const QDateTime& date)
{
    if (!date.isValid() || date.date() <= QDate(1899, 12, 30)) {
        // Force is needed, since the kept date's month is normally the one already loaded.
        LoadByDate(m_date, true);
        return -1;
    }
    for (int i = 0; i < Cells; ++i) {
        if (m_cells[std::size_t(i)].GetDate().date() == date.date()) {
            m_cells[std::size_t(i)].Reload();
            return i;
        }
    }
    return -1;
}

int DiaryItemMonthModel::LastDayInMonth() const
{
    const QDate day = m_date.date();
    const int last = day.daysInMonth();
    for (int i = Cells - 1; i >= Cells - Days; --i) {
        // Comparing day numbers is enough: row 5 shows at most the 14th of the next month, below
        // any month's last day. A month of 31 days starting on Saturday has its first in cell 6
        // and its last in cell 36.
        if (m_cells[std::size_t(i)].GetDate().date().day() == last)
            return i;
    }
    return -1;
}

int DiaryItemMonthModel::FirstDayInMonth() const
{
    for (int i = 0; i < Days; ++i) {
        if (m_cells[std::size_t(i)].GetDate().date().day() == 1)
            return i;
    }
    return -1;
}

QString DiaryItemMonthModel::RowCaption(int row) const
{
    const QDate sunday = m_firstDay.addDays(row * Days);
    const QLocale english(QLocale::English);
    return english.toString(sunday, QStringLiteral("dd")) + QStringLiteral(" - ") +
           english.toString(sunday.addDays(Days - 1), QStringLiteral("dd MMM"));
}

int DiaryItemMonthModel::KeyTarget(int index, int key)
{
    switch (key) {
    case 39: // right
        return index + 1;
    case 37: // left
        return index - 1;
    case 40: // down
        return index + Days;
    case 38: // up
        return index - Days;
    case 34: // page down
        // The step is larger than the grid, so a page key pressed on any cell leads to a month
        // change.
        return index + 365;
    case 33: // page up
        return index - 365;
    default:
        return index;
    }
}

int DiaryItemMonthModel::KeyNumber(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    default:
        return qtKey;
    }
}

int DiaryItemMonthModel::MonthChangeFor(int target)
{
    if (target > LastDayVisibleInGrid())
        return 1;
    return target < 0 ? -1 : 0;
}

int DiaryItemMonthModel::CellAfterChange(int target)
{
    switch (MonthChangeFor(target)) {
    case 1:
        return FirstDayVisibleInGrid();
    case -1:
        return LastDayVisibleInGrid();
    default:
        return target;
    }
}

// With height 650 and header 50, each row gets 100 and row 0 gets 150, so the tops are 0, 150, 250
// and so on. The running top stays unrounded to keep rounding errors from adding up.
std::array<QRect, DiaryItemMonthModel::Rows> DiaryItemMonthModel::RowBounds(int width, int height, int headerHeight)
{
    std::array<QRect, Rows> rows;
    const double rowHeight = double(height - headerHeight) / Rows;
    double top = 0;
    for (int r = 0; r < Rows; ++r) {
        const double h = rowHeight + (r == 0 ? headerHeight : 0);
        rows[std::size_t(r)] = QRect(0, int(std::lround(top)), width, int(std::lround(h)));
        top += h;
    }
    return rows;
}

QString DiaryItemMonthModel::ToolTipText(const DiaryItemDetails& entry)
{
    return entry.Title + QStringLiteral("\r\n(") + entry.TimeFrom + u'-' + entry.TimeUntil + QStringLiteral(")\r\n") +
           QString(64, u'-') + QStringLiteral("\r\n") + entry.Description;
}

QPoint DiaryItemMonthModel::ToolTipPlace(QPoint tilePoint, int tileWidth, QSize box, QSize month)
{
    QPoint place = tilePoint;
    if (place.x() + box.width() > month.width())
        place.rx() -= tileWidth + box.width();
    if (place.y() + box.height() >= month.height())
        place.ry() -= box.height();
    return place;
}
