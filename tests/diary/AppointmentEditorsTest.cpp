// The appointment editors' models on both engines: opening a new booking and an existing one,
// Save and Close with an empty tile, deleting, the conversion to a group, attendees added and
// removed, the group id a save gives, and a group save that fails half-way.
#include "AppointmentFixture.h"

#include "diary/AppointmentDetails.h"
#include "diary/AppointmentEditorModel.h"
#include "diary/AppointmentEditorSingleModel.h"

namespace {

// Adds two helpers to the shared fixture: one reads a stored value directly from the table, past
// the editors, and one makes the selection that deleting an attendee works on.
class AppointmentEditorsTest : public AppointmentTest
{
protected:
    QString Column(const char* column, qint32 row)
    {
        // A column name cannot be bound as a parameter, so it is put into the text of the query;
        // the row id is bound. The names are literals in the tests below.
        return Scalar(QStringLiteral("SELECT %1 FROM Appointments WHERE Id = ?").arg(QLatin1String(column)), {row})
            .ToText();
    }
    // Selects the attendee of that visitor in the group editor's list.
    static void SelectAttendee(AppointmentEditorModel& editor, qint32 visitor)
    {
        editor.Attendees.SetSelectedIndex(editor.Attendees.Find(visitor));
    }
};

TEST_P(AppointmentEditorsTest, ANewBookingOpensTomorrowAtEight)
{
    AppointmentEditorSingleModel editor;
    // The date passed in is the current day, so the test does not depend on the clock; the editor
    // proposes the day after it.
    editor.OpenNew(m_visitor, m_host, QDate(2026, 12, 16));
    // An id of -1 marks an appointment that has no row yet, so there is nothing to delete.
    EXPECT_EQ(editor.AppointmentId, -1);
    EXPECT_FALSE(editor.DeleteVisible());
    EXPECT_EQ(editor.Fields.Date, QDate(2026, 12, 17));
    // From 08:00 to 18:30 is ten and a half hours, which is 21 half-hour steps and so 22 entries.
    ASSERT_EQ(editor.Fields.Times().size(), 22);
    EXPECT_EQ(editor.Fields.Times().front(), QStringLiteral("08:00"));
    EXPECT_EQ(editor.Fields.Times().at(1), QStringLiteral("08:30"));
    EXPECT_EQ(editor.Fields.Times().back(), QStringLiteral("18:30"));
    EXPECT_EQ(editor.Fields.When(), QDateTime(QDate(2026, 12, 17), QTime(8, 0)));
    EXPECT_EQ(editor.VisitorTile->NameCaption(), QStringLiteral("Smith, John"));
    EXPECT_EQ(editor.Fields.StaffTile->NameCaption(), QStringLiteral("Jones, Mary"));

    AppointmentEditorSingleModel empty;
    // Id 0 stands for nobody chosen and gives an empty tile.
    empty.OpenNew(0, 0, QDate(2026, 12, 16));
    EXPECT_EQ(empty.VisitorTile->VisitorId(), 0);
    EXPECT_EQ(empty.Fields.StaffId(), 0);
}

TEST_P(AppointmentEditorsTest, ATimeOffTheListIsAppendedAndSelected)
{
    struct Case
    {
        QTime time;
        int selected;
        int entries;
    };
    // 09:10 is not on the half hour, so it goes after the 22 usual entries, at index 22, and makes
    // 23. 09:30 is three half hours after 08:00, so index 3 is selected and the list stays as it
    // was.
    const Case cases[] = {{QTime(9, 10), 22, 23}, {QTime(9, 30), 3, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        AppointmentDetails details;
        ASSERT_TRUE(details.Load(AddAppointment(m_visitor, QDateTime(QDate(2027, 1, 5), c.time))));
        AppointmentEditorSingleModel editor;
        editor.Open(details);
        EXPECT_TRUE(editor.DeleteVisible());
        EXPECT_EQ(editor.Fields.SelectedTime(), c.selected);
        EXPECT_EQ(editor.Fields.Times().size(), c.entries);
        // An appointment opened and saved without a change must keep its time, which is why an odd
        // time is added and not rounded.
        EXPECT_EQ(editor.Fields.When(), QDateTime(QDate(2027, 1, 5), c.time));
    }
}

TEST_P(AppointmentEditorsTest, SaveAndCloseNeedsAVisitorAndAHost)
{
    struct Case
    {
        qint32 visitor;
        qint32 host;
    };
    const Case cases[] = {{0, m_host}, {m_visitor, 0}, {0, 0}};
    const QStringList missing{QStringLiteral("a visitor"), QStringLiteral("a member of staff"),
                              QStringLiteral("a visitor and a member of staff")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visitor);
        AppointmentEditorSingleModel editor;
        editor.OpenNew(c.visitor, c.host, QDate(2026, 12, 16));
        EXPECT_FALSE(editor.SaveAndClose());
        // SaveAndClose has just shown its own message. It is cleared so that the text compared
        // below is only that of the conversion.
        m_notifier.Clear();
        EXPECT_FALSE(editor.ConvertToGroup()) << "the conversion never saves host or visitor 0";
        EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Convert to multi-visitor appointment: Please choose %1 before "
                                                     "converting to a multi-visitor appointment.")
                                          .arg(missing.at(&c - cases)));
        // The expected words are found by the position of the case in the array. This works only
        // because the loop takes each case by reference; a copy would have an address outside the
        // array.
        EXPECT_FALSE(editor.Saved);
        EXPECT_EQ(Rows(), 0);
    }

    AppointmentEditorSingleModel editor;
    editor.OpenNew(m_visitor, m_host, QDate(2026, 12, 16));
    editor.Fields.SelectTime(3);
    // The text is longer than what is kept: of 70 characters the first 60 are stored.
    editor.Fields.Comments = QString(70, QLatin1Char('c'));
    ASSERT_TRUE(editor.SaveAndClose()) << Messages().toStdString();
    EXPECT_TRUE(editor.Saved);
    // The save gives the editor the id of its new row in place of -1.
    ASSERT_NE(editor.AppointmentId, -1);
    AppointmentDetails stored;
    ASSERT_TRUE(stored.Load(editor.AppointmentId));
    EXPECT_EQ(stored.When, QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    EXPECT_EQ(stored.Comments, QString(60, QLatin1Char('c')));
    EXPECT_EQ(stored.BuildingId, 1);
    EXPECT_EQ(stored.GroupId, 0);
}

TEST_P(AppointmentEditorsTest, DeletingAsksAndRemovesTheWholeGroup)
{
    const std::vector<qint32> rows = AddGroup({m_visitor, m_brown}, At(11, 0, 1));
    const qint32 other = AddAppointment(m_green, At(11, 0, 1));
    // The refusal has to come first, because the second round removes the rows that both rounds
    // open.
    for (const bool yes : {false, true}) {
        m_notifier.SetAnswer(yes);
        AppointmentEditorModel editor;
        // The editor is opened through the second row, yet the first row is the one checked: the
        // deletion takes the whole group and not just the row opened.
        editor.Open(rows.at(1));
        EXPECT_EQ(editor.DeleteAppointment(), yes);
        EXPECT_EQ(editor.Saved, yes);
        EXPECT_EQ(Exists(rows.front()), !yes);
    }
    // The other appointment has the same time but belongs to no group, so it must stay.
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(Exists(other));
}

TEST_P(AppointmentEditorsTest, ARemovedAttendeesRowGoesOnOkNotOnCancel)
{
    const std::vector<qint32> rows = AddGroup({m_visitor, m_brown}, At(14, 0, 1));
    {
        AppointmentEditorModel cancelled;
        cancelled.Open(rows.front());
        SelectAttendee(cancelled, m_brown);
        ASSERT_TRUE(cancelled.DeleteAttendeeEnabled());
        cancelled.DeleteAttendee();
        EXPECT_EQ(cancelled.Attendees.Count(), 1);
        // Removing an attendee only notes the id of its row. The row itself goes when the editor
        // saves, which is why leaving the editor here changes nothing.
        EXPECT_EQ(cancelled.DeletedIds, std::vector<qint32>{rows.at(1)});
    }
    EXPECT_TRUE(Exists(rows.at(1))) << "Cancel writes nothing";

    AppointmentEditorModel editor;
    editor.Open(rows.front());
    // An attendee added and removed again leaves nothing to delete.
    editor.AddAttendee(m_green);
    SelectAttendee(editor, m_green);
    editor.DeleteAttendee();
    // The attendee just added had no row yet, so there is no id to note. An entry here would ask
    // the save to delete a row that was never written.
    EXPECT_EQ(editor.DeletedIds, std::vector<qint32>{});
    SelectAttendee(editor, m_brown);
    editor.DeleteAttendee();
    ASSERT_TRUE(editor.Save()) << Messages().toStdString();
    EXPECT_TRUE(editor.Saved);
    EXPECT_FALSE(Exists(rows.at(1)));
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(GroupOf(rows.front()), 0) << "a group of one is a single appointment";
    // The noted ids are cleared after a save that worked, so that saving again does not delete
    // them a second time.
    EXPECT_TRUE(editor.DeletedIds.empty());
}

TEST_P(AppointmentEditorsTest, AConvertedGroupCarriesTheFirstRowsId)
{
    AppointmentEditorSingleModel single;
    single.OpenNew(m_visitor, m_host, QDate(2026, 12, 16));
    // The conversion saves the booking first, because the group editor opens by the id of a stored
    // row.
    ASSERT_TRUE(single.ConvertToGroup()) << Messages().toStdString();
    EXPECT_TRUE(single.Saved);
    const qint32 first = single.AppointmentId;

    AppointmentEditorModel group;
    group.Open(first);
    EXPECT_EQ(group.AddAttendeeStartText(), QStringLiteral("Acme"));
    group.AddAttendee(m_brown);
    // An attendee that is added leaves nothing selected, unlike a refused one, which leaves the
    // selection as it was.
    EXPECT_EQ(group.Attendees.SelectedIndex(), -1);
    group.Fields.ChangeStaff(m_otherHost);
    // A staff id of -1 is no choice, and the host chosen just before it must stay. The check on
    // both rows at the end proves it.
    group.Fields.ChangeStaff(-1);
    ASSERT_TRUE(group.Save()) << Messages().toStdString();
    EXPECT_EQ(group.Details.AppointmentId, first);
    // The row had no group before. The save makes the id of the row that was already there the
    // group id of both.
    EXPECT_EQ(group.Details.GroupId, first);
    // The row id of the added visitor is filled in by the save; before it, it is -1.
    const qint32 second = AppointmentDetails::RowId(*group.Details.Visitors->Items(2));
    ASSERT_NE(second, -1);
    for (qint32 row : {first, second}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(GroupOf(row), first);
        EXPECT_EQ(Column("StaffId", row).toInt(), m_otherHost) << "the changed host goes to every row";
    }
}

TEST_P(AppointmentEditorsTest, AGroupWithoutRowsTakesItsFirstNewRowsId)
{
    AppointmentEditorModel group;
    // No row has this id, so the editor starts as an empty group. The host, the date and the
    // attendees all have to be given by hand.
    group.Open(12345);
    group.Fields.ChangeStaff(m_host);
    group.Fields.Date = QDate(2027, 2, 1);
    group.AddAttendee(m_visitor);
    group.AddAttendee(m_green);
    ASSERT_TRUE(group.Save()) << Messages().toStdString();
    ASSERT_EQ(Rows(), 2);
    const qint32 first = AppointmentDetails::RowId(*group.Details.Visitors->Items(1));
    // The group id can be known only once the first row is written. It must then reach the editor,
    // the first row and the second one, and the number it was opened with is dropped.
    EXPECT_EQ(group.Details.GroupId, first);
    EXPECT_EQ(group.Details.AppointmentId, first);
    EXPECT_EQ(GroupOf(AppointmentDetails::RowId(*group.Details.Visitors->Items(2))), first);
}

TEST_P(AppointmentEditorsTest, AnAttendeeListedAlreadyIsToldAndNotAdded)
{
    const std::vector<qint32> rows = AddGroup({m_visitor, m_brown}, At(14, 0, 1));
    AppointmentEditorModel editor;
    editor.Open(rows.front());
    SelectAttendee(editor, m_brown);
    m_notifier.Clear();
    editor.AddAttendee(m_brown);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Warning"));
    EXPECT_EQ(m_notifier.Messages().front().text, QStringLiteral("This visitor is already in the appointment list"));
    EXPECT_EQ(editor.Details.Visitors->Count(), 2);
    EXPECT_EQ(editor.Attendees.Count(), 2);
    // The selection counts from 0, so 1 is the second attendee, while Items() on the visitors
    // counts from 1.
    EXPECT_EQ(editor.Attendees.SelectedIndex(), 1) << "the selection stays after the warning";
}

TEST_P(AppointmentEditorsTest, AGroupSaveFailingHalfWayWritesNothing)
{
    const std::vector<qint32> rows = AddGroup({m_visitor, m_brown}, At(14, 0, 1));
    // This visitor exists long enough to be chosen and is then removed from the table, which makes
    // the save fail on its last new row.
    const qint32 doomed = AddVisitor(QStringLiteral("Gone!Gary"));
    AppointmentEditorModel editor;
    editor.Open(rows.front());
    // The save then has every kind of write to do: a new row that can be written, one that cannot,
    // a row to delete and a changed time. All of them must be undone together.
    editor.AddAttendee(m_green);
    editor.AddAttendee(doomed);
    SelectAttendee(editor, m_brown);
    editor.DeleteAttendee();
    // The last attendee's visitor goes before OK, so that its new row cannot be written.
    Connection().ExecuteText(QStringLiteral("DELETE FROM Visitor WHERE Id = ?"), {doomed});
    // Index 0 is 08:00, so a time that reached the table would show against the 14:00 checked
    // below.
    editor.Fields.SelectTime(0);
    m_notifier.Clear();

    EXPECT_FALSE(editor.Save());
    EXPECT_EQ(m_notifier.Messages().size(), 1u) << m_notifier.Shown().toStdString();
    // The two rows are those of the start. The new row for the attendee who could be written has
    // not stayed, nor has the deletion taken effect.
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(Exists(rows.at(1)));
    AppointmentDetails stored;
    ASSERT_TRUE(stored.Load(rows.front()));
    EXPECT_EQ(stored.When, At(14, 0, 1));
    // The editor is as it was before OK.
    EXPECT_EQ(editor.Details.GroupId, rows.front());
    EXPECT_EQ(editor.Details.AppointmentId, rows.front());
    ASSERT_EQ(editor.Details.Visitors->Count(), 3);
    // This attendee still counts as not stored. An id kept from the undone save would point to a
    // row that does not exist.
    EXPECT_EQ(AppointmentDetails::RowId(*editor.Details.Visitors->Items(2)), -1);
    // The removal is still noted as well, so a later save would carry it out.
    EXPECT_EQ(editor.DeletedIds, std::vector<qint32>{rows.at(1)});
    EXPECT_FALSE(editor.Saved);
}

TEST_P(AppointmentEditorsTest, AnAppointmentSavedAtAnotherDeskIsToldAndKeepsTheValuesChosen)
{
    struct Case
    {
        const char* name;
        bool writeMine;
        const char* comments;
        QTime time;
        bool closes;
    };
    // Desk A changes only the comments and desk B only the time. If theirs is kept, the row stays
    // at 09:00 with "Room 2" and the window stays open. If mine is written, desk B's whole record
    // goes in, so its empty comments replace "Room 2".
    const Case cases[] = {
        {"theirs kept", false, "Room 2", QTime(9, 0), false},
        {"mine written over theirs", true, "", QTime(10, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppointmentDetails details;
        const qint32 row = AddAppointment(m_visitor, QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
        ASSERT_TRUE(details.Load(row));
        AppointmentEditorSingleModel deskA;
        AppointmentEditorSingleModel deskB;
        // Both editors open before either saves, so desk B holds the values from before desk A's
        // save. That is what the save has to notice.
        deskA.Open(details);
        deskB.Open(details);
        deskA.Fields.Comments = QStringLiteral("Room 2");
        ASSERT_TRUE(deskA.SaveAndClose()) << Messages().toStdString();
        // Nobody had changed the row since desk A opened it, so its save asks nothing.
        EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();

        // The entry is looked up by its text, so the test does not depend on its place in the
        // list.
        deskB.Fields.SelectTime(deskB.Fields.Times().indexOf(QStringLiteral("10:00")));
        // The question is asked inside SaveAndClose, so the answer has to be ready before the
        // call.
        m_notifier.SetAnswer(c.writeMine);
        EXPECT_EQ(deskB.SaveAndClose(), c.closes);
        ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
        EXPECT_TRUE(m_notifier.Messages().front().text.contains(QStringLiteral("Comments: \"Room 2\" (was \"\")")))
            << Messages().toStdString();
        AppointmentDetails stored;
        ASSERT_TRUE(stored.Load(row));
        EXPECT_EQ(stored.Comments, QLatin1String(c.comments));
        EXPECT_EQ(stored.When, QDateTime(QDate(2027, 1, 5), c.time));
        EXPECT_EQ(deskB.Fields.Comments, QLatin1String(c.comments)) << "desk B shows what is stored";
        // The notifier is shared by the rounds, and each expects exactly one message.
        m_notifier.Clear();
    }
}

TEST_P(AppointmentEditorsTest, AnAppointmentDeletedAtAnotherDeskIsNotMadeAgain)
{
    AppointmentDetails details;
    const qint32 row = AddAppointment(m_visitor, QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
    ASSERT_TRUE(details.Load(row));
    AppointmentEditorSingleModel editor;
    editor.Open(details);
    // Deletes the row directly in the database, in the place of the other desk, so the editor
    // cannot know of it.
    Db().RunQueryLong(QStringLiteral("DeleteAppointmentComplete"), row);
    editor.Fields.Comments = QStringLiteral("Room 2");
    EXPECT_TRUE(editor.SaveAndClose()) << "nothing is left to edit: the window closes";
    // The return value only says that the window may close; Saved tells whether anything was
    // written, and here nothing was.
    EXPECT_FALSE(editor.Saved);
    EXPECT_EQ(Messages(), QStringLiteral("Saved at Another Desk: This appointment has been deleted at another desk. "
                                         "Your changes have not been saved."));
    EXPECT_EQ(Rows(), 0);
}

// The same conflict for a group, where the rows themselves may differ too. Desk A either changes
// the comments or removes an attendee, and desk B changes the comments in every case.
TEST_P(AppointmentEditorsTest, AGroupSavedAtAnotherDeskIsToldAndKeepsTheValuesChosen)
{
    struct Case
    {
        const char* name;
        bool writeMine;
        // What desk A does first: change the comments, or remove Brown.
        bool removeBrown;
        const char* told;
        const char* comments;
        qint64 rows;
    };
    // When desk A has removed Brown and desk B writes its own version, the group is back to two
    // rows: desk B's list still had both attendees. When theirs is kept, one row remains, and desk
    // B's "Lobby" is given up.
    const Case cases[] = {
        {"changed comments, theirs kept", false, false, "Comments: \"Room 2\" (was \"\")", "Room 2", 2},
        {"changed comments, mine written", true, false, "Comments: \"Room 2\" (was \"\")", "Lobby", 2},
        {"removed attendee, theirs kept", false, true, "Attendees: \"Smith, John\" (was \"Smith, John; Brown, Ann\")",
         "", 1},
        {"removed attendee, mine written", true, true, "Attendees: \"Smith, John\" (was \"Smith, John; Brown, Ann\")",
         "Lobby", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round counts all rows in the table, so those of the round before have to go first.
        Connection().ExecuteText(QStringLiteral("DELETE FROM Appointments"));
        const std::vector<qint32> rows = AddGroup({m_visitor, m_brown}, At(14, 0, 1));
        AppointmentEditorModel deskA;
        AppointmentEditorModel deskB;
        deskA.Open(rows.front());
        deskB.Open(rows.front());
        if (c.removeBrown) {
            SelectAttendee(deskA, m_brown);
            deskA.DeleteAttendee();
        } else {
            deskA.Fields.Comments = QStringLiteral("Room 2");
        }
        ASSERT_TRUE(deskA.Save()) << Messages().toStdString();
        EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();

        deskB.Fields.Comments = QStringLiteral("Lobby");
        m_notifier.SetAnswer(c.writeMine);
        EXPECT_EQ(deskB.Save(), c.writeMine);
        ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
        EXPECT_TRUE(m_notifier.Messages().front().text.contains(QLatin1String(c.told))) << Messages().toStdString();
        EXPECT_EQ(Rows(), c.rows);
        // The first row is in the group in all four cases, so it is the one to read the comments
        // from.
        EXPECT_EQ(Column("Comments", rows.front()), QLatin1String(c.comments));
        // After either answer the editor has to match the table. If theirs is kept, its list
        // shrinks to what desk A left.
        EXPECT_EQ(deskB.Attendees.Count(), c.rows) << "desk B shows what is stored";
        EXPECT_EQ(deskB.Fields.Comments, QLatin1String(c.comments));
        m_notifier.Clear();
    }
}

TEST_P(AppointmentEditorsTest, AGroupDeletedAtAnotherDeskIsNotMadeAgain)
{
    const std::vector<qint32> rows = AddGroup({m_visitor, m_brown}, At(14, 0, 1));
    AppointmentEditorModel editor;
    editor.Open(rows.front());
    // Deleting by the first row's id takes the whole group, as the count of 0 at the end shows.
    Db().RunQueryLong(QStringLiteral("DeleteAppointmentComplete"), rows.front());
    editor.Fields.Comments = QStringLiteral("Lobby");
    // The save must not write the attendees it still holds as new rows, which would bring the
    // deleted group back.
    EXPECT_TRUE(editor.Save()) << "nothing is left to edit: the window closes";
    EXPECT_EQ(Messages(), QStringLiteral("Saved at Another Desk: This appointment has been deleted at another desk. "
                                         "Your changes have not been saved."));
    EXPECT_EQ(Rows(), 0);
}

// Runs each editor test once on SQLite and once on PostgreSQL, so what a failed save undoes is
// checked on both.
INSTANTIATE_TEST_SUITE_P(Engines, AppointmentEditorsTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
