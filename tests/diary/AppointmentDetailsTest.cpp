// The appointment record on both engines: a missing row, a single appointment, and a group
// loaded through each of its rows.
#include "AppointmentFixture.h"

#include "diary/AppointmentDeletion.h"
#include "diary/AppointmentDetails.h"

namespace {

using AppointmentDetailsTest = AppointmentTest;

// Covers a load that succeeds and then one that fails on the same object, because what a failed
// load leaves behind is part of the contract.
TEST_P(AppointmentDetailsTest, AMissingRowGivesFalseAndLeavesTheVisitors)
{
    const qint32 row = AddAppointment(m_visitor, At(10, 0, 1), 0, QStringLiteral("Bring ID"));
    AppointmentDetails details;
    ASSERT_TRUE(details.Load(row)) << Messages().toStdString();
    EXPECT_EQ(details.AppointmentId, row);
    EXPECT_EQ(details.Staff->StaffId, m_host);
    EXPECT_EQ(details.When, At(10, 0, 1));
    EXPECT_EQ(details.Comments, QStringLiteral("Bring ID"));
    EXPECT_EQ(details.BuildingId, 1);
    EXPECT_EQ(details.GroupId, 0);
    ASSERT_EQ(details.Visitors->Count(), 1);
    EXPECT_EQ(details.Visitors->Items(1)->VisitorId, m_visitor);
    // Each visitor in the list carries the id of its own appointment row, which is how a group of
    // several rows fits into one record.
    EXPECT_EQ(AppointmentDetails::RowId(*details.Visitors->Items(1)), row);

    // A failed load sets the id to 0 but keeps the visitors and comments of the load before. A
    // caller has to go by the return value or the id, not by whether the lists are filled.
    EXPECT_FALSE(details.Load(row + 1000));
    EXPECT_EQ(details.AppointmentId, 0);
    EXPECT_EQ(details.Visitors->Count(), 1);
    EXPECT_EQ(details.Comments, QStringLiteral("Bring ID"));
}

TEST_P(AppointmentDetailsTest, AGroupLoadedFromAnyRowListsThatRowsVisitorFirst)
{
    const std::vector<qint32> visitors{m_visitor, m_brown, m_green};
    const std::vector<qint32> rows = AddGroup(visitors, At(9, 30, 1));
    for (std::size_t loaded = 0; loaded < rows.size(); ++loaded) {
        SCOPED_TRACE(loaded);
        AppointmentDetails details;
        ASSERT_TRUE(details.Load(rows.at(loaded)));
        // The group id is the id of the group's first row, whichever row was loaded.
        EXPECT_EQ(details.GroupId, rows.front());
        ASSERT_EQ(details.Visitors->Count(), 3);
        EXPECT_EQ(details.Visitors->Items(1)->VisitorId, visitors.at(loaded));
        // Only the first place is fixed, so the others are looked up by visitor; -1 would mean not
        // found.
        for (std::size_t other = 0; other < visitors.size(); ++other) {
            const int index = details.Visitors->FindId(visitors.at(other));
            ASSERT_NE(index, -1);
            EXPECT_EQ(AppointmentDetails::RowId(*details.Visitors->Items(index)), rows.at(other));
        }
    }
}

TEST_P(AppointmentDetailsTest, AVisitorListedTwiceInAGroupComesOnceWithTheFirstRowSeen)
{
    const std::vector<qint32> rows = AddGroup({m_visitor, m_brown, m_brown}, At(9, 30, 1));
    AppointmentDetails details;
    ASSERT_TRUE(details.Load(rows.front()));
    ASSERT_EQ(details.Visitors->Count(), 2);
    // The second visitor keeps the row at index 1, and the duplicate's row at index 2 appears
    // nowhere in the record.
    EXPECT_EQ(AppointmentDetails::RowId(*details.Visitors->Items(2)), rows.at(1));
}

// The question before a deletion says when the whole group goes with the row; a single
// appointment, or a row that is gone, gets the plain question.
TEST_P(AppointmentDetailsTest, TheDeleteQuestionSaysThatAGroupGoesWhole)
{
    const QString plain = QStringLiteral("Are you sure you want to delete this appointment?");
    const QDateTime when = QDateTime::currentDateTime().addDays(1);
    const qint32 single = AddAppointment(m_brown, when);
    // A third visitor is made here so that the group has the three members the question counts.
    const std::vector<qint32> group = AddGroup({m_brown, m_green, AddVisitor(QStringLiteral("Grey!Cy"))}, when);
    EXPECT_EQ(AppointmentDeletion::Question(single), plain);
    EXPECT_EQ(AppointmentDeletion::Question(-1), plain);
    // The question must be the same from each row, since deleting through any of them removes the
    // whole group.
    for (const qint32 row : group) {
        SCOPED_TRACE(row);
        const QString question = AppointmentDeletion::Question(row);
        EXPECT_TRUE(question.startsWith(QStringLiteral("This is a group appointment: the appointments of all 3 "
                                                       "members of the group will be deleted.")))
            << question.toStdString();
        EXPECT_TRUE(question.endsWith(plain));
    }
}

// Runs each test above once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Engines, AppointmentDetailsTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
