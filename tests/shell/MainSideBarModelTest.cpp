// The side bar's month view and ticker on both engines: the diary days of the shown month in bold,
// a click moving the active diary window and the ticker, a double click adding an entry, the
// ticker's changes, and failures logged under the event's name.
#include "../diary/DiaryFixture.h"

#include "foundation/LbxError.h"
#include "shell/MainSideBarModel.h"

#include <QMap>
#include <QStringList>

namespace {

class MainSideBarModelTest : public DiaryTest
{
protected:
    // Builds a fresh model whose actions read and write the fixture's fields. They capture the
    // fixture and look at the fields when called, so a test can change shownMonth or diaryMonth
    // between events, but the model must not outlive the fixture.
    MainSideBarModel Model()
    {
        MainSideBarModel::Actions actions;
        actions.monthViewDate = [this] { return monthViewDate; };
        actions.shownMonth = [this] { return shownMonth; };
        // Besides the final mark of each day this watches the order: a plain mark arriving after
        // any bold one sets plainAfterBold, so the model has to clear days before it emboldens
        // any.
        actions.setBold = [this](const QDate& day, bool bold) {
            bolds[day] = bold;
            if (bold)
                sawBold = true;
            else
                plainAfterBold = plainAfterBold || sawBold;
        };
        // The throw comes before the event is recorded, so a failed ticker load leaves no trace in
        // the events.
        actions.loadTicker = [this](const QDate& day) {
            if (tickerFails)
                throw LbxError(3021, QStringLiteral("No current record"));
            events << QStringLiteral("ticker ") + day.toString(Qt::ISODate);
        };
        // An empty result stands for a cancelled entry, and a date for the day on which the entry
        // was stored.
        actions.newEntry = [this](const QDate& day) -> std::optional<QDate> {
            events << QStringLiteral("new entry ") + day.toString(Qt::ISODate);
            if (!entryStored)
                return std::nullopt;
            return day;
        };
        actions.activeDiaryMonth = [this] { return diaryMonth; };
        actions.diarySelect = [this](const QDate& day) {
            events << QStringLiteral("select ") + day.toString(Qt::ISODate);
        };
        actions.diaryLoad = [this](const QDate& day) { events << QStringLiteral("load ") + day.toString(Qt::ISODate); };
        actions.diaryReload = [this](const QDate& day) {
            events << QStringLiteral("reload ") + day.toString(Qt::ISODate);
        };
        return MainSideBarModel(std::move(actions));
    }
    // Empties the list as it hands it over, so the next check sees only what happened since.
    QStringList Take() { return std::exchange(events, {}); }
    // QMap iterates in key order, so the days come out ascending and can be compared with a plain
    // list whatever order they were marked in.
    QList<QDate> BoldDays() const
    {
        QList<QDate> days;
        for (auto it = bolds.cbegin(); it != bolds.cend(); ++it)
            if (it.value())
                days.append(it.key());
        return days;
    }

    // This differs from the days the tests click or pass in, so "ticker 2007-03-20" in the events
    // proves that the day came from the month view.
    QDate monthViewDate{2007, 3, 20};
    QDate shownMonth{2007, 3, 1};
    std::optional<QDate> diaryMonth;
    bool tickerFails = false;
    bool entryStored = true;
    // A day missing here was not marked at all, which is different from a day marked plain
    // (false).
    QMap<QDate, bool> bolds;
    bool sawBold = false;
    bool plainAfterBold = false;
    QStringList events;
};

TEST_P(MainSideBarModelTest, TheShownMonthsDiaryDaysAreBoldAndTheOthersPlain)
{
    // The entries sit on both edges of March and just outside them, twice on the 14th and once in
    // March of another year. Only the 1st, 14th and 31st of March 2007 may turn bold, and the
    // doubled day counts once.
    for (const QDate& day : {QDate(2007, 2, 28), QDate(2007, 3, 1), QDate(2007, 3, 14), QDate(2007, 3, 14),
                             QDate(2007, 3, 31), QDate(2007, 4, 1), QDate(2006, 3, 10)})
        AddEntry(day, QStringLiteral("Entry"));
    const struct
    {
        const char* what;
        QDate day;
        QDate shown;
        int marked; // days given a mark, bold or plain
        QList<QDate> bold;
    } cases[] = {
        {"the month view's month",
         QDate(2007, 3, 20),
         QDate(2007, 3, 1),
         31,
         {QDate(2007, 3, 1), QDate(2007, 3, 14), QDate(2007, 3, 31)}},
        {"a leap February", QDate(2008, 2, 10), QDate(2008, 2, 1), 29, {}},
        {"a month without entries", QDate(2007, 5, 1), QDate(2007, 5, 1), 31, {}},
        {"the view has moved on", QDate(2007, 3, 20), QDate(2007, 4, 1), 0, {}},
        {"the same month of another year", QDate(2007, 3, 20), QDate(2006, 3, 1), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bolds.clear();
        sawBold = plainAfterBold = false;
        shownMonth = c.shown;
        Model().MarkDiaryDays(c.day);
        EXPECT_EQ(bolds.size(), c.marked);
        // firstKey and lastKey need a map that is not empty, and the cases where the view shows
        // another month mark nothing.
        if (!bolds.isEmpty()) {
            EXPECT_EQ(bolds.firstKey(), QDate(c.day.year(), c.day.month(), 1));
            // The day after the last mark must be the first of a month, which holds for any month
            // length: 29 February 2008 is followed by 1 March. Together with the count and the
            // first key, this proves that no day was left out.
            EXPECT_EQ(bolds.lastKey().addDays(1).day(), 1);
        }
        EXPECT_EQ(BoldDays(), c.bold);
        EXPECT_FALSE(plainAfterBold);
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

TEST_P(MainSideBarModelTest, AClickMovesTheActiveDiaryWindowAndTheTicker)
{
    AddEntry(QDate(2007, 4, 2), QStringLiteral("Entry"));
    // The diary is selected when it shows the clicked month and loaded when it does not, and the
    // year counts in that comparison. In each case the diary's event comes before the ticker's.
    const struct
    {
        const char* what;
        std::optional<QDate> diaryMonth;
        QDate day;
        QStringList events;
    } cases[] = {
        {"no active diary window", std::nullopt, QDate(2007, 4, 2), {"ticker 2007-04-02"}},
        {"the diary shows that month",
         QDate(2007, 4, 1),
         QDate(2007, 4, 2),
         {"select 2007-04-02", "ticker 2007-04-02"}},
        {"the diary shows another month",
         QDate(2007, 3, 1),
         QDate(2007, 4, 2),
         {"load 2007-04-02", "ticker 2007-04-02"}},
        {"the diary shows that month of another year",
         QDate(2006, 4, 1),
         QDate(2007, 4, 2),
         {"load 2007-04-02", "ticker 2007-04-02"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        diaryMonth = c.diaryMonth;
        // The shown month has to be the clicked one, or the model would skip the marking and the
        // check for bold days below would find none.
        shownMonth = QDate(2007, 4, 1);
        bolds.clear();
        Model().DateClick(c.day);
        EXPECT_EQ(Take(), c.events);
        EXPECT_EQ(BoldDays(), QList<QDate>{QDate(2007, 4, 2)});
    }
}

TEST_P(MainSideBarModelTest, ADoubleClickAddsAnEntryAndACancelledOneChangesNothing)
{
    // The diary shows the entry's month, so the missing reload after the cancelled entry is due to
    // the cancelling and not to a different month.
    diaryMonth = QDate(2007, 3, 1);
    entryStored = false;
    Model().DateDblClick(QDate(2007, 3, 22));
    EXPECT_EQ(Take(), QStringList{"new entry 2007-03-22"});
    EXPECT_TRUE(bolds.isEmpty());
    entryStored = true;
    Model().DateDblClick(QDate(2007, 3, 22));
    // A stored entry reloads the open diary at its day; the model asks for no ticker load of its
    // own here.
    EXPECT_EQ(Take(), QStringList({"new entry 2007-03-22", "reload 2007-03-22"}));
}

TEST_P(MainSideBarModelTest, TheTickersChangeReloadsTheMonthViewsDayAndTheDiaryOfThatMonth)
{
    // Two different days are in play: the ticker reloads for the month view's day, the 20th, while
    // the diary reloads at the entry's day, the 25th, and only if it shows that month.
    const struct
    {
        const char* what;
        std::optional<QDate> diaryMonth;
        QDate entryDay;
        QStringList events;
    } cases[] = {
        {"no active diary window", std::nullopt, QDate(2007, 3, 25), {"ticker 2007-03-20"}},
        {"the diary shows the entry's month",
         QDate(2007, 3, 1),
         QDate(2007, 3, 25),
         {"ticker 2007-03-20", "reload 2007-03-25"}},
        {"the diary shows another month", QDate(2007, 2, 1), QDate(2007, 3, 25), {"ticker 2007-03-20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        diaryMonth = c.diaryMonth;
        Model().TickerChanged(c.entryDay);
        EXPECT_EQ(Take(), c.events);
    }
    // A null date belongs to no month, so the diary, still set to February by the last case, is
    // left alone and the ticker alone reloads.
    Model().UpdateEventsOn(QDate());
    EXPECT_EQ(Take(), QStringList{"ticker 2007-03-20"});
}

TEST_P(MainSideBarModelTest, AFailureIsLoggedUnderTheEventsName)
{
    tickerFails = true;
    const struct
    {
        const char* routine;
        std::function<void(MainSideBarModel&)> event;
    } cases[] = {
        {"ThisMonth_DateClick", [](MainSideBarModel& model) { model.DateClick(QDate(2007, 3, 2)); }},
        {"EventsOn_DataHasChanged", [](MainSideBarModel& model) { model.TickerChanged(QDate(2007, 3, 2)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routine);
        // The events take the model by non-const reference, so it needs a name here; a temporary
        // would not bind.
        MainSideBarModel model = Model();
        c.event(model);
        // The count is taken per routine name, so the row logged by the first case does not
        // disturb the second. The exception must also stop inside the model, or it would end the
        // test before this line.
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT COUNT(*) FROM ErrorLog WHERE Info = ?"), {QString::fromLatin1(c.routine)})
                .ToLong(),
            1);
        // The failed ticker load ends the event before any day is marked.
        EXPECT_TRUE(bolds.isEmpty());
    }
    EXPECT_TRUE(Take().isEmpty());
}

// Runs every test of the suite once per engine, so the date queries are checked against both
// databases.
INSTANTIATE_TEST_SUITE_P(Engines, MainSideBarModelTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
