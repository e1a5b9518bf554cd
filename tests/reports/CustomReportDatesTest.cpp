// The custom report dates: the period the dialog opens on and gives back, the check on OK and
// the dialog's wiring of its calendars and buttons.
#include "reports/CustomReportDates.h"
#include "foundation/DateSerial.h"
#include "foundation/RecordingNotifier.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A serial counts days and holds the time as a fraction, so adding 1 to a midnight gives the next
// midnight.
double Serial(int year, int month, int day, QTime time = QTime(0, 0))
{
    return DateSerial::FromDateAndTime(QDate(year, month, day), time);
}

// A fixed day keeps the expected dates independent of the day the tests run on.
const QDate Day(2026, 12, 17);
const QString NoteShown = QStringLiteral("Note: You have not selected a start and end date");

TEST(CustomReportDatesModelTest, OpensOnThePeriodMovedIntoTheCalendarsRange)
{
    struct Case
    {
        const char* period;
        double start, end;
        QDate shownStart, shownEnd;
        double movedStart, movedEnd;
    };
    const double today = DateSerial::FromDate(Day);
    const double lastDay = DateSerial::FromDate(CustomReportDatesModel::Maximum());
    // The first day the start calendar offers. A start before it is moved up to it, and an end
    // past the last day is moved back to that day.
    const double earliest = Serial(2000, 11, 11);
    // The end is the moment the period stops, so the end calendar shows the day before it. Today
    // runs to the next midnight and shows the same day twice; an end at 00:30 on the 17th shows
    // the 16th; an end moved back to 31 December 9999 shows the 30th.
    const Case cases[] = {
        {"Today", today, today + 1, Day, Day, today, today + 1},
        {"Last 60 minutes", Serial(2026, 12, 16, QTime(23, 30)), Serial(2026, 12, 17, QTime(0, 30)), Day.addDays(-1),
         Day.addDays(-1), Serial(2026, 12, 16, QTime(23, 30)), Serial(2026, 12, 17, QTime(0, 30))},
        {"All", Serial(1990, 1, 1), Serial(2035, 1, 1), QDate(2000, 11, 11), QDate(2034, 12, 31), earliest,
         Serial(2035, 1, 1)},
        {"the day before the earliest start", earliest - 1, earliest + 1, QDate(2000, 11, 11), QDate(2000, 11, 11),
         earliest, earliest + 1},
        {"past the last day", today, lastDay + 3, Day, QDate(9999, 12, 30), today, lastDay},
    };
    for (const Case& c : cases) {
        CustomReportDatesModel model;
        // Open changes both arguments in place, so each case hands over copies and compares them
        // with the moved values afterwards.
        double start = c.start;
        double end = c.end;
        model.Open(start, end);
        EXPECT_EQ(model.StartDate(), c.shownStart) << c.period;
        EXPECT_EQ(model.EndDate(), c.shownEnd) << c.period;
        EXPECT_DOUBLE_EQ(start, c.movedStart) << c.period;
        EXPECT_DOUBLE_EQ(end, c.movedEnd) << c.period;
    }
}

class CustomReportDatesModelPicks : public testing::Test
{
protected:
    // Declared before the ScopedNotifier that refers to it, so it is built first and destroyed
    // last.
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    CustomReportDatesModel m_model;
};

TEST_F(CustomReportDatesModelPicks, OkayGivesTheFirstDayAndTheDayAfterTheLast)
{
    struct Case
    {
        const char* what;
        QDate start, end;
    };
    const Case cases[] = {
        {"one day", Day, Day},
        {"a week", Day.addDays(-6), Day},
        {"the earliest start", QDate(2000, 11, 11), QDate(2001, 2, 1)},
    };
    for (const Case& c : cases) {
        // Opens on another period with times of day, so values left over from Open cannot pass for
        // the picked days, which come back as midnights.
        double start = Serial(2026, 1, 5, QTime(9, 0));
        double end = Serial(2026, 1, 6, QTime(9, 0));
        m_model.Open(start, end);
        m_model.SetStartDate(c.start);
        m_model.SetEndDate(c.end);
        EXPECT_TRUE(m_model.Okay()) << c.what;
        EXPECT_TRUE(m_model.Result(start, end)) << c.what;
        EXPECT_DOUBLE_EQ(start, DateSerial::FromDate(c.start)) << c.what;
        // The picked last day belongs to the period, so the result is the midnight after it: 11 to
        // 17 December gives an end of the 18th.
        EXPECT_DOUBLE_EQ(end, DateSerial::FromDate(c.end.addDays(1))) << c.what;
    }
    EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();
}

TEST_F(CustomReportDatesModelPicks, AStartAfterTheEndIsRefusedUntilPutRight)
{
    double start = DateSerial::FromDate(Day);
    double end = start + 1;
    m_model.Open(start, end);
    // The end calendar still shows the 17th, so a start on the 18th lies after it. The refused OK
    // must leave the caller's values as they were; moving the end to the 19th then lets the same
    // model be confirmed, with the 20th as its end.
    m_model.SetStartDate(Day.addDays(1));
    EXPECT_FALSE(m_model.Okay());
    EXPECT_EQ(m_notifier.Shown(), NoteShown);
    EXPECT_FALSE(m_model.Result(start, end));
    EXPECT_DOUBLE_EQ(start, DateSerial::FromDate(Day)) << "nothing returned";
    m_model.SetEndDate(Day.addDays(2));
    EXPECT_TRUE(m_model.Okay());
    EXPECT_TRUE(m_model.Result(start, end));
    EXPECT_DOUBLE_EQ(end, DateSerial::FromDate(Day.addDays(3)));
}

TEST_F(CustomReportDatesModelPicks, OpeningAgainOrCancellingDropsTheConfirmation)
{
    double start = DateSerial::FromDate(Day);
    double end = start + 1;
    m_model.Open(start, end);
    ASSERT_TRUE(m_model.Okay());
    // The confirmation is kept in the model between calls. Cancel and Open both have to clear it,
    // or Result would hand back dates the user confirmed earlier. Cancel leaves the picked days
    // valid, so OK works again straight after it.
    m_model.Cancel();
    EXPECT_FALSE(m_model.Result(start, end));
    ASSERT_TRUE(m_model.Okay());
    m_model.Open(start, end);
    EXPECT_FALSE(m_model.Confirmed());
}

// The dialog, run modally with the steps done inside it.
class CustomReportDatesTest : public testing::Test
{
protected:
    bool Run(double& start, double& end, std::function<void()> steps)
    {
        // DoModal does not return until the dialog closes, so the steps are queued before it and
        // run from the dialog's own event loop once it is showing.
        QTimer::singleShot(0, &m_dialog, [this, steps] {
            EXPECT_TRUE(m_dialog.isVisible());
            steps();
            // A dialog still open here would keep DoModal waiting for good. Hiding it lets the run
            // end, with the failure recorded instead of a hanging test.
            if (m_dialog.isVisible()) {
                ADD_FAILURE() << "the steps left the dialog open";
                m_dialog.hide();
            }
        });
        return m_dialog.DoModal(start, end);
    }
    QCalendarWidget* Calendar(const char* name)
    {
        return m_dialog.findChild<QCalendarWidget*>(QString::fromLatin1(name));
    }
    void Press(const char* name) { m_dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click(); }

    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    CustomReportDates m_dialog;
};

TEST_F(CustomReportDatesTest, ShowsItsCaptionsAndCalendarRanges)
{
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Custom Report Dates"));
    EXPECT_EQ(m_dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Start Date"));
    EXPECT_EQ(m_dialog.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("End Date"));
    EXPECT_EQ(Calendar("StartDate")->minimumDate(), QDate(2000, 11, 11));
    EXPECT_EQ(Calendar("EndDate")->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(Calendar("EndDate")->maximumDate(), QDate(9999, 12, 31));
    const auto* okay = m_dialog.findChild<QPushButton*>(QStringLiteral("Okay"));
    EXPECT_EQ(okay->text(), QStringLiteral("OK"));
    EXPECT_TRUE(okay->isDefault());
    EXPECT_EQ(m_dialog.findChild<QPushButton*>(QStringLiteral("Cancel"))->text(), QStringLiteral("Cancel"));
}

TEST_F(CustomReportDatesTest, TodayShowsTodayTwiceAndOkayGivesTheDayAfter)
{
    double start = DateSerial::FromDate(Day);
    double end = start + 1;
    EXPECT_TRUE(Run(start, end, [this] {
        EXPECT_EQ(Calendar("StartDate")->selectedDate(), Day);
        EXPECT_EQ(Calendar("EndDate")->selectedDate(), Day);
        Press("Okay");
    }));
    EXPECT_DOUBLE_EQ(start, DateSerial::FromDate(Day));
    EXPECT_DOUBLE_EQ(end, DateSerial::FromDate(Day.addDays(1)));
}

TEST_F(CustomReportDatesTest, AStartAfterTheEndKeepsTheDialogOpenWithTheNote)
{
    double start = DateSerial::FromDate(Day);
    double end = start + 1;
    EXPECT_TRUE(Run(start, end, [this] {
        Calendar("StartDate")->setSelectedDate(Day.addDays(2));
        Press("Okay");
        // The refused OK keeps the same modal run going, so the correction and the second press
        // happen inside one DoModal call. The picked end, the 21st, comes back as the 22nd.
        EXPECT_TRUE(m_dialog.isVisible());
        EXPECT_EQ(m_notifier.Shown(), NoteShown);
        Calendar("EndDate")->setSelectedDate(Day.addDays(4));
        Press("Okay");
    }));
    EXPECT_DOUBLE_EQ(start, DateSerial::FromDate(Day.addDays(2)));
    EXPECT_DOUBLE_EQ(end, DateSerial::FromDate(Day.addDays(5)));
}

// A year typed into a calendar's year box and ended with Enter is the year the dialog gives back.
TEST_F(CustomReportDatesTest, EnterAfterATypedYearTakesThatYear)
{
    double start = DateSerial::FromDate(Day);
    double end = start + 1;
    EXPECT_TRUE(Run(start, end, [this] {
        QCalendarWidget* calendar = Calendar("StartDate");
        // These object names are QCalendarWidget's own inner ones, not part of its public
        // interface, so the lookups are checked before use. The year box is shown only after a
        // click on the year button. A failed ASSERT leaves just this lambda, and Run then hides
        // the dialog.
        auto* yearButton = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_yearbutton"));
        ASSERT_NE(yearButton, nullptr);
        QTest::mouseClick(yearButton, Qt::LeftButton);
        auto* yearBox = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_yearedit"));
        ASSERT_NE(yearBox, nullptr);
        ASSERT_TRUE(yearBox->isVisible());
        yearBox->setFocus();
        // Selects the year already in the box, so the typed digits replace it instead of being
        // added to it.
        QTest::keyClick(yearBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(yearBox, QString::number(Day.year() - 1));
        QTest::keyClick(yearBox, Qt::Key_Return);
        // Enter may also reach the default OK button and close the dialog. OK is pressed here only
        // if it did not, and the typed year has to come back either way.
        if (m_dialog.isVisible())
            Press("Okay");
    }));
    EXPECT_DOUBLE_EQ(start, DateSerial::FromDate(Day.addYears(-1)));
}

TEST_F(CustomReportDatesTest, CancelAndEscapeGiveNothingButTheMovedStartStays)
{
    struct Case
    {
        const char* how;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Cancel", [this] { Press("Cancel"); }},
        {"Esc", [this] { QTest::keyClick(&m_dialog, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        // The start lies before the calendar's range and is moved when the dialog opens, so the
        // caller keeps that change even after a cancel. The end lies inside the range and stays,
        // and the day picked in the steps is dropped.
        double start = Serial(1990, 1, 1);
        double end = Serial(2035, 1, 1);
        EXPECT_FALSE(Run(start, end, [this, &c] {
            Calendar("StartDate")->setSelectedDate(Day);
            c.close();
        })) << c.how;
        EXPECT_DOUBLE_EQ(start, Serial(2000, 11, 11)) << c.how;
        EXPECT_DOUBLE_EQ(end, Serial(2035, 1, 1)) << c.how;
    }
}

} // namespace
