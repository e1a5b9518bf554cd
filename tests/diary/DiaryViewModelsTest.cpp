// The diary views' decisions without a screen: the month grid's days, captions, key moves and
// month changes, the day list's layout and colours, the ticker's heading and turning, and the
// diary window's month moves.
#include "DiaryFixture.h"

#include "diary/DiaryItemMonthModel.h"
#include "diary/DiaryItemScrollerModel.h"
#include "diary/OverviewDiaryModel.h"

namespace {

using DiaryMonthTest = DiaryTest;

// The 42 cells are six weeks that start on a Sunday. 1 February 2026 is a Sunday itself and takes
// cell 0. 1 August 2025 is a Friday, so that grid starts on 27 July, and 31 August lies 35 days
// later in cell 35.
TEST_P(DiaryMonthTest, TheGridHoldsFortyTwoDaysFromTheSundayBeforeTheFirst)
{
    struct Case
    {
        QDate day;
        QDate first;
        QDate last;
        QString caption;
        int lastDayCell;
    };
    const Case cases[] = {
        {QDate(2026, 2, 10), QDate(2026, 2, 1), QDate(2026, 3, 14), QStringLiteral("01 - 07 Feb"), -1},
        {QDate(2025, 8, 15), QDate(2025, 7, 27), QDate(2025, 9, 6), QStringLiteral("27 - 02 Aug"), 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString());
        DiaryItemMonthModel month;
        ASSERT_TRUE(month.LoadByDate(QDateTime(c.day, QTime(0, 0))));
        EXPECT_EQ(month.Cell(0).GetDate().date(), c.first);
        EXPECT_EQ(month.Cell(41).GetDate().date(), c.last);
        // A row's caption has the month of its last day: the week from 27 July to 2 August reads
        // "27 - 02 Aug".
        EXPECT_EQ(month.RowCaption(0), c.caption);
        EXPECT_EQ(month.LastDayInMonth(), c.lastDayCell);
        for (int i = 0; i < DiaryItemMonthModel::Cells; ++i) {
            EXPECT_EQ(month.Cell(i).ContainerIndex(), i);
            // Loading by a date also selects it, and the comparison over the whole grid shows that
            // no other cell is selected with it.
            EXPECT_EQ(month.Cell(i).IsSelected, month.Cell(i).GetDate().date() == c.day);
            EXPECT_EQ(month.Cell(i).ShowDay, i < 7);
        }
    }
    DiaryItemMonthModel february;
    february.LoadByDate(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    // February 2026 has 28 days and starts in cell 0, so cell 28 is the first day of March.
    EXPECT_EQ(february.Cell(28).GetDate().date(), QDate(2026, 3, 1));
    EXPECT_EQ(february.FirstDayInMonth(), 0);
}

TEST_P(DiaryMonthTest, TheMonthReloadsOnlyForAnotherMonthOrWhenForced)
{
    const qint32 id = AddEntry(QDate(2007, 3, 20), QStringLiteral("Audit"));
    DiaryItemMonthModel month;
    ASSERT_TRUE(month.LoadByDate(QDateTime(QDate(2007, 3, 1), QTime(0, 0))));
    // The grid for March 2007 starts on Sunday, 25 February, four days before the 1st. The 20th is
    // 19 days after the 1st, so its cell is 19 + 4 = 23.
    const int cell = 19 + DiaryItemMonthModel::GridStart(QDate(2007, 3, 1)).daysTo(QDate(2007, 3, 1));
    ASSERT_EQ(month.Cell(cell).Count(), 1);
    EXPECT_EQ(month.Cell(cell).Entry(0).Id(), id);

    AddEntry(QDate(2007, 3, 20), QStringLiteral("Second"), QStringLiteral("10:00"));
    // A date in the month already loaded moves the date but reads nothing, hence false. The second
    // entry is in the database by now, and the cell still shows one.
    EXPECT_FALSE(month.LoadByDate(QDateTime(QDate(2007, 3, 5), QTime(0, 0))));
    EXPECT_EQ(month.Date().date(), QDate(2007, 3, 5));
    EXPECT_EQ(month.Cell(cell).Count(), 1);
    // Reload() reads the entries again and answers with the cell of the date given, here 23
    // whatever the time of day. A date outside the grid it shows gives -1.
    EXPECT_EQ(month.Reload(QDateTime(QDate(2007, 3, 20), QTime(15, 0))), cell);
    EXPECT_EQ(month.Cell(cell).Count(), 2);
    EXPECT_EQ(month.Reload(QDateTime(QDate(2008, 1, 1), QTime(0, 0))), -1);
    EXPECT_TRUE(month.LoadByDate(QDateTime(QDate(2007, 3, 5), QTime(0, 0)), true));
}

TEST_P(DiaryMonthTest, EachDayPicksItsBackground)
{
    auto theme = std::make_shared<DiaryTheme>();
    ASSERT_TRUE(theme->InitByName(DiaryTheme::DefaultName));
    DiaryItemMonthModel month;
    month.ApplyTheme(theme);
    month.LoadByDate(QDateTime(QDate(2007, 3, 15), QTime(0, 0)));
    const QDate start = month.FirstVisibleDay();
    const auto cell = [&](const QDate& day) -> DiaryItemListModel& { return month.Cell(int(start.daysTo(day))); };
    // The clock makes 14 March today, and the 15th is selected by the loading. Today has a fixed
    // colour, while the others come from the theme. Cell 0 is 25 February, outside the month, and
    // has a colour of its own.
    EXPECT_EQ(cell(QDate(2007, 3, 14)).DayBackground(), DiaryDayEntries::TodayColour);
    EXPECT_EQ(cell(QDate(2007, 3, 15)).DayBackground(), theme->TColorByKey(QStringLiteral("ColorSelBackground")));
    EXPECT_EQ(cell(QDate(2007, 3, 16)).DayBackground(), theme->TColorByKey(QStringLiteral("ColorBackground")));
    EXPECT_EQ(month.Cell(0).DayBackground(), theme->TColorByKey(QStringLiteral("ColorPrevBackground")));
    month.SelectByDate(QDate(2007, 3, 14));
    // Today is now the selected day as well, and the selection's colour wins over today's.
    EXPECT_EQ(cell(QDate(2007, 3, 14)).DayBackground(), theme->TColorByKey(QStringLiteral("ColorSelBackground")));
    EXPECT_FALSE(cell(QDate(2007, 3, 15)).IsSelected);
    month.SelectByIndex(0);
    EXPECT_TRUE(month.Cell(0).IsSelected);
    EXPECT_FALSE(cell(QDate(2007, 3, 14)).IsSelected);
}

INSTANTIATE_TEST_SUITE_P(Engines, DiaryMonthTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// KeyTarget() may answer with a cell outside 0 to 41, and the two other functions turn that into a
// month change and a new selection. No model or database is needed for this.
TEST(DiaryMonthKeys, KeysMoveTheSelectionAndRunOffTheGrid)
{
    struct Case
    {
        int cell;
        int key;
        int change;
        int selected;
    };
    // Key 39 goes one cell on: 41 becomes 42, which is the next month with cell 0 selected. Key 38
    // goes a week back: 3 becomes -4, which is the month before with cell 41. Keys 33 and 34
    // change the month from inside the grid, and 65 moves nothing.
    const Case cases[] = {
        {41, 39, 1, 0},  {0, 37, -1, 41}, {3, 38, -1, 41}, {20, 34, 1, 0},  {20, 33, -1, 41},
        {10, 40, 0, 17}, {10, 39, 0, 11}, {10, 65, 0, 10}, {40, 39, 0, 41},
    };
    for (const Case& c : cases) {
        const int target = DiaryItemMonthModel::KeyTarget(c.cell, c.key);
        EXPECT_EQ(DiaryItemMonthModel::MonthChangeFor(target), c.change) << c.cell << " key " << c.key;
        EXPECT_EQ(DiaryItemMonthModel::CellAfterChange(target), c.selected) << c.cell << " key " << c.key;
    }
}

TEST(DiaryMonthToolTip, TheBoxStaysInsideTheMonth)
{
    const QSize box(3000, 900);
    const QSize month(10000, 6000);
    EXPECT_EQ(DiaryItemMonthModel::ToolTipPlace({2000, 1000}, 1400, box, month), QPoint(2000, 1000));
    // 8000 + 3000 would pass the width of 10000, so the box goes to the other side: its right edge
    // ends 1400 before the point, which puts its left edge at 3600.
    EXPECT_EQ(DiaryItemMonthModel::ToolTipPlace({8000, 1000}, 1400, box, month), QPoint(8000 - 1400 - 3000, 1000));
    // 5100 + 900 is exactly the height of 6000 and already counts as too low, so the box moves up
    // by its own height to 4200.
    EXPECT_EQ(DiaryItemMonthModel::ToolTipPlace({2000, 5100}, 1400, box, month), QPoint(2000, 5100 - 900));
    DiaryItemDetails entry;
    entry.Title = QStringLiteral("Audit");
    entry.TimeFrom = QStringLiteral("09:00");
    entry.TimeUntil = QStringLiteral("09:30");
    entry.Description = QStringLiteral("Bring files");
    EXPECT_EQ(DiaryItemMonthModel::ToolTipText(entry),
              QStringLiteral("Audit\r\n(09:00-09:30)\r\n") + QString(64, u'-') + QStringLiteral("\r\nBring files"));
}

// An entry in memory with no more than a title, for the tests of layout and ticker, which store
// nothing.
DiaryItemDetails Entry(const QString& title)
{
    DiaryItemDetails entry;
    entry.Title = title;
    return entry;
}

TEST(DiaryDayListLayout, TilesThatDoNotFitScroll)
{
    DiaryItemListModel day;
    for (int i = 0; i < 5; ++i)
        day.Add(Entry(QString::number(i)));
    day.ShowDay = false;
    day.DisplayHeader = DiaryDayEntries::TopHeader;
    const int header = 300;
    // Room below the header for three tiles and part of a fourth.
    const int height = header + 3 * DiaryItemListModel::TileHeight + 100;
    DiaryItemListModel::Layout layout = day.Arrange(2000, height, header, 15);
    // Three tiles fit whole, so five entries leave 5 - 3 = 2 steps to scroll. The fourth tile fits
    // in part and is laid out as well, which makes four tiles but leaves the fit count at 3.
    EXPECT_EQ(layout.fitCount, 3);
    EXPECT_TRUE(layout.scrollVisible);
    EXPECT_EQ(layout.scrollMaximum, 2);
    EXPECT_EQ(layout.largeChange, 3);
    ASSERT_EQ(layout.tiles.size(), 4u);
    EXPECT_EQ(layout.tiles.front().index, 0);
    EXPECT_EQ(layout.tiles.back().index, 3);
    EXPECT_EQ(layout.tiles.front().bounds.top(), header + 10);
    EXPECT_EQ(layout.tiles[1].bounds.top(), header + 10 + DiaryItemListModel::TileHeight);
    EXPECT_EQ(layout.scrollBar.left(), 2000 - DiaryItemListModel::ScrollBarWidth - 10);

    // A scroll value past the end is brought back to the maximum of 2. From there the tiles are 2,
    // 3 and 4; no entry is left for the partly visible place.
    day.ScrollValue = 9;
    layout = day.Arrange(2000, height, header, 15);
    EXPECT_EQ(layout.scrollValue, 2);
    EXPECT_EQ(layout.tiles.front().index, 2);
    EXPECT_EQ(layout.tiles.back().index, 4);
}

TEST(DiaryDayListLayout, TheHeadersDecideWhereTheTilesStart)
{
    struct Case
    {
        qint32 displayHeader;
        bool showDay;
        int left;
        int top;
    };
    const int header = 300;
    // The flags add up by bits. The side bar moves the tiles 300 to the right and the top header
    // moves them 300 down. Showing the day takes another 300, so the last case starts at 300 + 300
    // + 10 = 610.
    const Case cases[] = {
        {0, false, 0, 10},
        {DiaryDayEntries::SideBar, false, header, 10},
        {DiaryDayEntries::TopHeader, false, 0, header + 10},
        {DiaryDayEntries::TopHeader | DiaryDayEntries::SideBar, true, header, 2 * header + 10},
    };
    for (const Case& c : cases) {
        DiaryItemListModel day;
        day.Add(Entry(QStringLiteral("One")));
        day.DisplayHeader = c.displayHeader;
        day.ShowDay = c.showDay;
        const DiaryItemListModel::Layout layout = day.Arrange(2000, 3000, header, 15);
        ASSERT_EQ(layout.tiles.size(), 1u) << c.displayHeader;
        EXPECT_EQ(layout.tiles[0].bounds.topLeft(), QPoint(c.left, c.top)) << c.displayHeader << c.showDay;
        EXPECT_EQ(layout.header.isEmpty(), !(c.displayHeader & DiaryDayEntries::TopHeader));
        EXPECT_EQ(layout.sideBar.isEmpty(), !(c.displayHeader & DiaryDayEntries::SideBar));
    }
    // A day without entries must still give a usable layout: no tiles, no scroll bar and a scroll
    // value of 0.
    DiaryItemListModel empty;
    const DiaryItemListModel::Layout layout = empty.Arrange(2000, 3000, header, 15);
    EXPECT_FALSE(layout.scrollVisible);
    EXPECT_EQ(layout.scrollValue, 0);
    EXPECT_TRUE(layout.tiles.empty());
}

TEST(DiaryTickerModel, TheHeadingCountsTheEntries)
{
    // These tests have no fixture, so the clock is set here, before the ticker is made. It stays
    // set until the end of the test.
    ScopedDiaryClock clock(QDateTime(QDate(2007, 3, 14), QTime(9, 0)));
    const QDate today(2007, 3, 14);
    struct Case
    {
        QDate day;
        QString text;
    };
    // The ending follows the last digit, as in 21st, 22nd and 23rd, except for 11 and 12, which
    // take "th". An invalid date reads as today, which is what a ticker has before anything is
    // loaded.
    const Case days[] = {
        {today, QStringLiteral("today")},
        {QDate(2007, 4, 1), QStringLiteral("the 1st")},
        {QDate(2007, 4, 2), QStringLiteral("the 2nd")},
        {QDate(2007, 4, 3), QStringLiteral("the 3rd")},
        {QDate(2007, 4, 11), QStringLiteral("the 11th")},
        {QDate(2007, 4, 12), QStringLiteral("the 12th")},
        {QDate(2007, 4, 21), QStringLiteral("the 21st")},
        {QDate(2007, 4, 22), QStringLiteral("the 22nd")},
        {QDate(2007, 4, 23), QStringLiteral("the 23rd")},
        {QDate(2007, 3, 31), QStringLiteral("the 31st")},
        {QDate(), QStringLiteral("today")},
    };
    for (const Case& c : days)
        EXPECT_EQ(DiaryItemScrollerModel::DayText(c.day, today), c.text);

    DiaryItemScrollerModel ticker;
    EXPECT_EQ(ticker.HeadingText(), QStringLiteral("There are no diary entries for today")) << "nothing loaded yet";
    ticker.Add(Entry(QStringLiteral("One")));
    // The singular is for exactly one entry. The text is compared up to the day alone, since no
    // day was loaded here.
    EXPECT_TRUE(ticker.HeadingText().startsWith(QStringLiteral("There is 1 diary entry for ")));
    ticker.Add(Entry(QStringLiteral("Two")));
    ticker.Add(Entry(QStringLiteral("Three")));
    EXPECT_TRUE(ticker.HeadingText().startsWith(QStringLiteral("There are 3 diary entries for ")));
}

TEST(DiaryTickerModel, TurningStopsWithOneEntryOnHoverAndWhileEditing)
{
    DiaryItemScrollerModel ticker;
    ticker.Add(Entry(QStringLiteral("One")));
    EXPECT_FALSE(ticker.TimerRuns());
    ticker.Add(Entry(QStringLiteral("Two")));
    ticker.Add(Entry(QStringLiteral("Three")));
    EXPECT_TRUE(ticker.TimerRuns());
    // The list begins with the position before the first tick; after the last of three entries the
    // ticker goes back to 0.
    QList<int> positions{ticker.Position()};
    for (int i = 0; i < 3; ++i) {
        ticker.Tick();
        positions.append(ticker.Position());
    }
    EXPECT_EQ(positions, (QList<int>{0, 1, 2, 0}));

    // Each of the three states is set and cleared by itself, so each one is shown to stop the
    // turning without the others. With all cleared the timer runs again.
    ticker.SetOverControl(true);
    EXPECT_FALSE(ticker.TimerRuns());
    ticker.SetOverControl(false);
    ticker.SetOverTile(true);
    EXPECT_FALSE(ticker.TimerRuns());
    ticker.SetOverTile(false);
    ticker.SetEditing(true);
    EXPECT_FALSE(ticker.TimerRuns());
    ticker.SetEditing(false);
    EXPECT_TRUE(ticker.TimerRuns());

    ticker.DisplayHeader = DiaryDayEntries::TopHeader;
    const DiaryItemScrollerModel::Layout layout = ticker.Arrange(3000, 1500, 300);
    EXPECT_EQ(layout.headingBottom, 300);
    // The tile starts right below the heading, at 300, and is 1170 high. It ends at 1470, which
    // leaves 30 of the 1500 free at the bottom.
    EXPECT_EQ(layout.tile, QRect(0, 300, 3000, 1500 - 330));
}

TEST(OverviewDiaryModel, TheBarAndTheArrowsMoveByMonths)
{
    OverviewDiaryModel window;
    window.Shown(QDateTime(QDate(2007, 3, 14), QTime(0, 0)));
    // The model answers with the date to go to and does not go there itself: the caller has to
    // pass it to Shown(), and the next move starts from that date. The bar's value is the month,
    // and the year and day are kept.
    std::optional<QDateTime> next = window.ScrollerChanged(7);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->date(), QDate(2007, 7, 14));
    window.Shown(*next);
    EXPECT_EQ(window.Caption(), QStringLiteral("July 2007"));
    // July is already shown, so the same value asks for no move and the answer is empty.
    EXPECT_FALSE(window.ScrollerChanged(7));

    window.Shown(QDateTime(QDate(2007, 12, 31), QTime(0, 0)));
    next = window.ScrollBy(1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->date(), QDate(2008, 1, 31));
    window.Shown(*next);
    EXPECT_EQ(window.ScrollerValue(), 1);
    next = window.ScrollBy(-1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->date(), QDate(2007, 12, 31));
    window.Shown(*next);
    EXPECT_EQ(window.ScrollerValue(), 12);
    // November has no 31st, so the day is cut to the 30th. Going from 31 December to January above
    // needed no cut and changed the year.
    EXPECT_EQ(window.ScrollBy(-1)->date(), QDate(2007, 11, 30));

    const QRect arrow(100, 100, 20, 20);
    EXPECT_TRUE(OverviewDiaryModel::Contains(arrow, {110, 110}));
    // A point on the left edge is outside here, where QRect::contains() would count it as inside
    // by default. The right and bottom edges, at 100 + 20 = 120, are outside too.
    EXPECT_FALSE(OverviewDiaryModel::Contains(arrow, {100, 110}));
    EXPECT_FALSE(OverviewDiaryModel::Contains(arrow, {120, 110}));
    EXPECT_FALSE(OverviewDiaryModel::Contains(arrow, {110, 120}));
}

} // namespace
