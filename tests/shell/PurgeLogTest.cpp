// The purge window's choices: the cut-off of each age, the typed date, the type checks and the
// enabled states of the type list and its buttons; and the purge from the menu, which asks with
// the cut-off and the numbers before it removes anything.
#include "FrontDeskTest.h"

#include "database/SqlDialect.h"
#include "foundation/DateSerial.h"
#include "foundation/RecordingNotifier.h"
#include "shell/PurgeLog.h"
#include "visitors/LbxBAS.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixed day handed to the model and the window as today, so the cut-offs and the check for future
// dates do not depend on the clock. The menu test at the end cannot use it, because
// PurgeLog::PurgeVisitorLog takes no date; it counts from the real current date instead.
const QDate Today(2024, 6, 15);

TEST(PurgeLogModelTest, FixedAgesSetTheCutOffFromToday)
{
    PurgeLogModel model(Today);
    EXPECT_EQ(model.Chosen(), PurgeLogModel::Age::OneYear);
    // The year is 365 days, not a calendar year: with the leap day of 2024 in between, the cut-off
    // is 16 June 2023, not 15 June.
    EXPECT_EQ(model.FixedCutOff(), Today.addDays(-365));
    // The shorter ages are whole weeks (4, 13 and 26), so they do not land on the same day of the
    // month: one month before 15 June gives 18 May.
    const std::pair<PurgeLogModel::Age, int> ages[] = {{PurgeLogModel::Age::OneMonth, 28},
                                                       {PurgeLogModel::Age::ThreeMonths, 91},
                                                       {PurgeLogModel::Age::SixMonths, 182},
                                                       {PurgeLogModel::Age::OneYear, 365}};
    for (const auto& [age, days] : ages) {
        model.Choose(age);
        // A fixed age is accepted with an empty typed date, and with no type selected as long as
        // visitors are not to be deleted.
        ASSERT_TRUE(model.Purge(false, QString(), 0));
        EXPECT_EQ(model.ModalDialogResult(), DateSerial::FromDate(Today.addDays(-days))) << days;
    }
}

TEST(PurgeLogModelTest, TypedDatesAndTypeChecks)
{
    RecordingNotifier notifier;
    // The model is not given the notifier; its messages reach the recorder through this scope. It
    // is declared after the notifier, so it ends before the notifier is destroyed.
    const ScopedNotifier useNotifier(notifier);
    struct Case
    {
        QString typed;
        bool deleteVisitors;
        int selected;
        const char* message; // nullptr: accepted
    };
    // The limit is midnight at the start of today: today's date alone passes, while the same day
    // at 10:00 already counts as the future. A selected count of 0 is refused only when visitors
    // are to be deleted, as the two rows for 2024-01-01 and the accepted row before them show.
    const Case cases[] = {
        {QStringLiteral("not a date"), false, 0, "You must enter a valid date."},
        {QStringLiteral("2024-06-16"), false, 0, "You cannot purge from a date in the future."},
        {QStringLiteral("2024-06-15 10:00"), false, 0, "You cannot purge from a date in the future."},
        {QStringLiteral("2024-06-15"), false, 0, nullptr},
        {QStringLiteral("2024-01-01"), true, 0, "You must select at least one type of visitor"},
        {QStringLiteral("2024-01-01"), true, 2, nullptr},
    };
    for (const Case& c : cases) {
        notifier.Clear();
        PurgeLogModel model(Today);
        // The typed text matters only for this age, so it has to be chosen before Purge is called.
        model.Choose(PurgeLogModel::Age::OlderThan);
        const bool accepted = model.Purge(c.deleteVisitors, c.typed, c.selected);
        EXPECT_EQ(accepted, c.message == nullptr) << c.typed.toStdString();
        if (c.message) {
            // Stops the test here if nothing was recorded, since the next line reads the first
            // message.
            ASSERT_EQ(notifier.Messages().size(), 1u);
            EXPECT_TRUE(notifier.Messages().front().text.startsWith(QString::fromLatin1(c.message)));
        } else {
            EXPECT_EQ(model.PurgeDeleteVisitors(), c.deleteVisitors);
        }
    }
}

TEST(PurgeLogModelTest, ButtonStatesFollowTheSelection)
{
    struct Case
    {
        bool deleteVisitors;
        int selected;
        int count;
        PurgeLogModel::ButtonStates states;
    };
    // The expected states stand in the order type list, select none, select all. Without the
    // deletion of visitors all three are off, even with a type selected. Otherwise select none
    // needs at least one selected type and select all at least one unselected: 3 of 3 turns off
    // select all, 0 of 3 select none, and an empty list both.
    const Case cases[] = {{false, 1, 3, {false, false, false}},
                          {true, 0, 3, {true, false, true}},
                          {true, 3, 3, {true, true, false}},
                          {true, 1, 3, {true, true, true}},
                          {true, 0, 0, {true, false, false}}};
    for (const Case& c : cases) {
        const PurgeLogModel::ButtonStates states = PurgeLogModel::DoButtons(c.deleteVisitors, c.selected, c.count);
        EXPECT_EQ(states.typeList, c.states.typeList);
        EXPECT_EQ(states.selectNone, c.states.selectNone);
        EXPECT_EQ(states.selectAll, c.states.selectAll) << c.selected << "/" << c.count;
    }
}

TEST(PurgeLogTest, WindowOpensOnOneYearAndHandsOverTheCutOff)
{
    PurgeLog window(Today);
    window.show();
    EXPECT_TRUE(window.findChild<QRadioButton*>(QStringLiteral("OneYear"))->isChecked());
    EXPECT_FALSE(window.findChild<QListWidget*>(QStringLiteral("TypeList"))->isEnabled());
    // The tick for deleting visitors starts off and is what enables the type list.
    QTest::mouseClick(window.findChild<QCheckBox*>(QStringLiteral("DeleteVisitors")), Qt::LeftButton);
    EXPECT_TRUE(window.findChild<QListWidget*>(QStringLiteral("TypeList"))->isEnabled());

    QTest::mouseClick(window.findChild<QRadioButton*>(QStringLiteral("SixMonths")), Qt::LeftButton);
    // The second click takes the tick away again. With it left on and no type selected, Purge
    // would be refused and the window would not be accepted.
    QTest::mouseClick(window.findChild<QCheckBox*>(QStringLiteral("DeleteVisitors")), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Purge")), Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.ModalDialogResult(), DateSerial::FromDate(Today.addDays(-182)));
    EXPECT_FALSE(window.PurgeDeleteVisitors());
}

// Adds nothing to the base; it gives the menu test a suite of its own to instantiate for the
// engines below.
class PurgeVisitorLogTest : public FrontDeskTest
{
};

TEST_P(PurgeVisitorLogTest, AsksWithTheCutOffAndTheNumbersBeforeRemovingAnything)
{
    const qint32 visitor = AddVisitor(QStringLiteral("Old!Olive"));
    const qint32 host = AddStaff(QStringLiteral("Host!Harry"));
    const QString longAgo = SqlDialect::DateText(DateSerial::FromDateTime(QDateTime::currentDateTime().addYears(-2)));
    // Two visits, both logged out, whose times are all two years back and so well before the
    // one-year cut-off.
    for (int i = 0; i < 2; ++i)
        Connection().ExecuteText(QStringLiteral("INSERT INTO Visit (VisitorId, HostId, Login, Expires, SiteCodeIn, "
                                                "UserIn, Logout, SiteCodeOut, UserOut) VALUES (?, ?, ?, ?, 1, 1, ?, "
                                                "1, 1)"),
                                 {visitor, host, longAgo, longAgo, longAgo});
    // The cut-off of the window's default age, which the test leaves unchanged.
    const QDate cutOff = QDate::currentDate().addDays(-365);
    // No has to come first: it leaves both visits in place for the Yes run, which removes them.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        m_notifier.Clear();
        m_notifier.SetAnswer(yes);
        // Set up before the call below, which does not return until the window it opens has been
        // answered.
        WhenDialogShows(QStringLiteral("PurgeLog"), [](QDialog& window) {
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Purge")), Qt::LeftButton);
        });
        EXPECT_EQ(PurgeLog::PurgeVisitorLog(nullptr), yes);
        ASSERT_GE(m_notifier.Messages().size(), 1u);
        const RecordingNotifier::Message& question = m_notifier.Messages().front();
        EXPECT_EQ(question.title, QStringLiteral("Purge Visitor Log"));
        EXPECT_TRUE(question.text.contains(LbxBAS::FormatShortDate(DateSerial::FromDate(cutOff))))
            << question.text.toStdString();
        // No visitors are counted because the tick for deleting them was left off.
        EXPECT_TRUE(question.text.contains(QStringLiteral("2 visits, 0 visitors and 0 messages")))
            << question.text.toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Visit")).ToLong(), yes ? 0 : 2);
        // After No the question is the only message; after Yes a second one follows the purge.
        EXPECT_EQ(m_notifier.Messages().size(), yes ? 2u : 1u) << Messages().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PurgeVisitorLogTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
