// The main screen's model on both engines: the action buttons from the shown pair, loading and
// clearing the panels, messages waiting for a visitor, the log-in command's refusals in order
// and its group road, the lists' titles and colours, the status line about a visit, the commands
// that need something to act on, and the rogues-gallery cycle on a fixed clock.
#include "MainScreenFixture.h"

#include "database/ErrorLogging.h"
#include "foundation/RegionalSettings.h"
#include "reports/ReportContainer.h"
#include "reports/ReportRow.h"
#include "shell/MenuCommand.h"
#include "visitors/LbxBAS.h"
#include "visitors/PEOPLEIN_MODULE.h"

namespace {

using Action = OverviewModel::Action;

// These tests drive the screen model directly, by loading people into its panels, sending menu
// commands and beating its timer, and then compare its buttons, panels, titles and lists with what
// is expected. The fixture's recorder notes the windows and actions the model asks for, and the
// notifier collects its messages, so both can be checked without a user. Rows written straight to
// the database reach the lists only through Open or a later ReloadExpectedList, and a shown
// person's changes only through another load. Where the time matters, Open takes a fixed moment
// and SetClock moves it. The last test leaves the screen aside and checks how failures inside a
// timer are reported.
class OverviewModelTest : public MainScreenTest
{
protected:
    // The trace puts the button's name into a failure, since calls for different buttons fail on
    // the same two lines.
    void ExpectButton(const char* name, bool enabled, bool visible)
    {
        SCOPED_TRACE(name);
        const OverviewModel::ButtonLook& look = m_screen.Button(QString::fromLatin1(name));
        EXPECT_EQ(look.enabled, enabled);
        EXPECT_EQ(look.visible, visible);
    }
    // Inserts by SQL so that the time of sending can lie in the past. RETURNING makes the insert
    // answer with a row, whose first field is the new message's id.
    qint32 AddMessage(qint32 visitor, const QDateTime& sent)
    {
        return Connection()
            .ExecuteText(QStringLiteral("INSERT INTO Messages (VisitorId, Message, Sent) VALUES (?, 'Call home', ?) "
                                        "RETURNING Id"),
                         {visitor, sent})
            ->Field(0)
            .ToLong();
    }
    // The appointment must be in the loaded list: the row found is dereferenced without a check,
    // and FindRowWithId gives a negative index for an id it does not hold.
    const ReportRow& ExpectedRow(qint32 appointment) const
    {
        const ReportContainer& rows = m_expected.Container();
        return *rows.RowByIndex(rows.FindRowWithId(appointment));
    }
    // The bytes are no picture. These tests need only that a photo is stored, not that it can be
    // drawn.
    void SavePhoto(qint32 visitor) { VisitorData().SaveVisitorImage(QByteArray("not a real photo"), visitor); }
};

TEST_P(OverviewModelTest, ButtonsFollowTheShownPair)
{
    const qint32 signedIn = AddVisitor(QStringLiteral("Brown!Ann"), QStringLiteral("Initech"));
    // Signed in before Open, so the screen starts with one open visit.
    SignIn(signedIn, m_host);
    Open();
    struct Case
    {
        const char* pair;
        qint32 visitor;
        qint32 staff;
        bool loginEnabled, loginVisible, logoutVisible, bookEnabled, messageEnabled, editVisitor, editStaff;
    };
    // Log-in and log-out are never visible together: an open visit decides which one shows. Log-in
    // and booking need the whole pair, messages and Edit Visitor need only the visitor, and Edit
    // Staff only the host.
    const Case cases[] = {
        {"nobody", 0, 0, false, true, false, false, false, false, false},
        {"host alone", 0, m_host, false, true, false, false, false, false, true},
        {"visitor alone", m_visitor, 0, false, true, false, false, true, true, false},
        {"visitor and host", m_visitor, m_host, true, true, false, true, true, true, true},
        {"signed-in visitor alone", signedIn, 0, false, false, true, false, true, true, false},
        {"signed-in visitor and host", signedIn, m_host, false, false, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        // Both panels are set in each case, with 0 emptying one, so nothing is carried over from
        // the case before.
        m_screen.LoadInVisitor(c.visitor);
        m_screen.LoadInStaff(c.staff);
        ExpectButton("bLoginVisitor", c.loginEnabled, c.loginVisible);
        // One value serves for both checks because log-out is enabled exactly when it is visible;
        // it does not wait for a host.
        ExpectButton("bLogoutVisitor", c.logoutVisible, c.logoutVisible);
        EXPECT_EQ(m_screen.Button(QStringLiteral("bBookAppointment")).enabled, c.bookEnabled);
        EXPECT_EQ(m_screen.Button(QStringLiteral("bAddMessage")).enabled, c.messageEnabled);
        EXPECT_EQ(m_screen.Button(QStringLiteral("bEditVisitor")).enabled, c.editVisitor);
        EXPECT_EQ(m_screen.Button(QStringLiteral("bEditStaff")).enabled, c.editStaff);
    }
    // A disabled log-in button says what it waits for.
    const struct
    {
        qint32 visitor, staff;
        const char* tip;
    } waits[] = {
        {0, 0, "Choose the visitor first, then the host"},
        {0, m_host, "Choose the visitor first, then the host"},
        {m_visitor, 0, "A new database has no member of staff yet: add one with the Staff button."},
    };
    // The tip for a visitor without a host speaks of a new database even here, where a member of
    // staff exists, so it depends on the empty panel and not on the Staff table. The tips are
    // compared with contains because the tooltip may hold more than the part looked for.
    for (const auto& w : waits) {
        m_screen.LoadInVisitor(w.visitor);
        m_screen.LoadInStaff(w.staff);
        EXPECT_FALSE(m_screen.Button(QStringLiteral("bLoginVisitor")).enabled) << w.tip;
        EXPECT_TRUE(m_screen.Button(QStringLiteral("bLoginVisitor")).toolTip.contains(QLatin1String(w.tip)))
            << m_screen.Button(QStringLiteral("bLoginVisitor")).toolTip.toStdString();
    }
    m_screen.LoadInStaff(m_host);
    m_screen.LoadInVisitor(m_visitor);
    // Names are stored as "Smith!John" and shown as "Smith, John". With both people present the
    // tooltip names the pair instead of saying what is missing.
    EXPECT_EQ(m_screen.Button(QStringLiteral("bLoginVisitor")).toolTip,
              QStringLiteral("Login Smith, John to see Jones, Mary"));
    EXPECT_EQ(m_screen.Button(QStringLiteral("bEditStaff")).toolTip, QStringLiteral("Edit Jones, Mary"));
    // An unknown name throws instead of giving a default look, so a misspelt button name cannot
    // pass as a disabled button.
    EXPECT_THROW(m_screen.Button(QStringLiteral("bNoSuchButton")), LbxError);
}

TEST_P(OverviewModelTest, PanelsLoadClearAndWarn)
{
    Open();
    m_screen.LoadInStaff(m_host);
    m_screen.LoadInVisitor(m_visitor);
    EXPECT_EQ(m_screen.Visitor().surname, QStringLiteral("Smith"));
    EXPECT_EQ(m_screen.Visitor().forename, QStringLiteral("John"));
    EXPECT_EQ(m_screen.Visitor().carReg, QStringLiteral("AB12CDE"));
    EXPECT_EQ(m_screen.Staff().dept, QStringLiteral("Sales"));
    // The recorder is told of the visitor too, not just the panel.
    EXPECT_EQ(m_recorder.visitors.back(), m_visitor);

    // A visitor id without a row clears only the visitor panel, with a status line, no box.
    m_screen.LoadInVisitor(1234);
    EXPECT_EQ(m_screen.ShownVisitorId(), 0);
    EXPECT_EQ(m_recorder.status, QStringLiteral("Could not load visitor 1234"));
    EXPECT_EQ(m_screen.ShownStaffId(), m_host);
    EXPECT_EQ(m_screen.Staff().surname, QStringLiteral("Jones"));
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();

    // An excluded visitor: the warning and no action buttons; a clear keeps them hidden until
    // the next visitor comes up.
    const qint32 excluded = AddVisitor(QStringLiteral("Black!Bill"));
    VisitorData().Exclude(excluded);
    m_screen.LoadInVisitor(excluded);
    EXPECT_TRUE(m_screen.Visitor().warning);
    EXPECT_FALSE(m_screen.Visitor().actions);
    m_screen.LoadInVisitor(0);
    EXPECT_FALSE(m_screen.Visitor().warning);
    EXPECT_FALSE(m_screen.Visitor().actions);
    m_screen.LoadInVisitor(m_visitor);
    EXPECT_TRUE(m_screen.Visitor().actions);

    // A host who has left: the warning, and the log-in button still follows the pair.
    StaffData().MarkAsLeft(m_host);
    // The host is loaded again because leaving is recorded in the database; the panel takes it up
    // on a load.
    m_screen.LoadInStaff(m_host);
    EXPECT_TRUE(m_screen.Staff().warning);
    // The button is no guard against a host who has left: the refusal comes from LoginVisitor
    // itself, as the log-in test below shows.
    EXPECT_TRUE(m_screen.Button(QStringLiteral("bLoginVisitor")).enabled);
}

TEST_P(OverviewModelTest, WaitingMessagesOpenAgainAtEachRefreshWhileTheyWait)
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint32 first = AddMessage(m_visitor, now.addSecs(-3600));
    const qint32 second = AddMessage(m_visitor, now.addSecs(-3500));
    // Sent only 5 seconds before, this message is missing from every expected list below: a
    // message has to wait a while before it opens, and 3500 seconds are enough.
    AddMessage(m_visitor, now.addSecs(-5));
    Open(now);
    m_screen.LoadInVisitor(m_visitor);
    // The recorder is not cleared in this test, so this list grows with it: two entries now, four
    // after the first refresh and five after the second. The older message comes first.
    std::vector<std::pair<Action, qint32>> shown{{Action::ShowMessage, first}, {Action::ShowMessage, second}};
    EXPECT_EQ(m_recorder.performed, shown);

    // Neither was read: a refresh of the same visitor opens both again.
    m_screen.RefreshScreen();
    shown.insert(shown.end(), {{Action::ShowMessage, first}, {Action::ShowMessage, second}});
    EXPECT_EQ(m_recorder.performed, shown);

    // A message read meanwhile no longer opens; the other still does.
    Connection().ExecuteText(QStringLiteral("UPDATE Messages SET Acknowledged = ? WHERE Id = ?"),
                             {QDateTime::currentDateTime(), first});
    m_screen.RefreshScreen();
    // Only the second message is added, so each refresh reads the acknowledgements afresh and does
    // not repeat what it showed before.
    shown.push_back({Action::ShowMessage, second});
    EXPECT_EQ(m_recorder.performed, shown);
}

TEST_P(OverviewModelTest, LoginRefusesInOrderAndTakesTheFirstAppointmentsRoad)
{
    Open();
    // Signed in already: said even while the button is disabled (no host shown).
    const qint32 signedIn = AddVisitor(QStringLiteral("Brown!Ann"));
    SignIn(signedIn, m_host);
    m_screen.LoadInVisitor(signedIn);
    // The command is called directly, past the button, so the refusal must come from the command's
    // own checks.
    m_screen.LoginVisitor();
    EXPECT_EQ(Notes(), QStringList{QStringLiteral("This visitor is already logged-in")});

    // A host who has left comes before an excluded visitor.
    const qint32 excluded = AddVisitor(QStringLiteral("Black!Bill"));
    VisitorData().Exclude(excluded);
    const qint32 gone = AddStaff(QStringLiteral("Gone!Gary"));
    StaffData().MarkAsLeft(gone);
    // Drops the refusal already checked, so that the count of two below covers just the next two
    // attempts.
    m_notifier.Clear();
    // Both reasons to refuse hold for this pair, yet only the host's is given. With the host
    // changed to one still employed, the second attempt reaches the visitor's own reason, which
    // makes one message for each attempt.
    m_screen.LoadInVisitor(excluded);
    m_screen.LoadInStaff(gone);
    m_screen.LoginVisitor();
    m_screen.LoadInStaff(m_host);
    m_screen.LoginVisitor();
    ASSERT_EQ(m_notifier.Messages().size(), 2u) << Messages().toStdString();
    EXPECT_EQ(m_notifier.Messages().at(0).title, QStringLiteral("Caution"));
    EXPECT_EQ(m_notifier.Messages().at(0).text,
              QStringLiteral("Gone, Gary has left the company and so you cannot assign a visitor to them."));
    EXPECT_EQ(m_notifier.Messages().at(1).text, QStringLiteral("Black, Bill is excluded and so cannot be logged-in"));
    EXPECT_TRUE(m_recorder.signIns.empty());

    // Only the day's first appointment counts: a single one first means the single sign-in.
    const qint32 single = AddAppointment(m_visitor, Today(0, 1));
    const qint32 lead = AddAppointment(m_visitor, Today(0, 2));
    AddAppointment(m_visitor, Today(0, 2), lead);
    m_screen.LoadInVisitor(m_visitor);
    m_screen.LoginVisitor();
    EXPECT_EQ(m_recorder.signIns, std::vector<qint32>{m_visitor});
    EXPECT_NE(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), 0);
    // Two people are in: Ann Brown from the start of the test and now John Smith.
    EXPECT_EQ(m_screen.NumberLoggedIn(), 2);
    EXPECT_EQ(m_screen.LoggedInTitle(), QStringLiteral("Current Visitors (2)"));

    // With the group's appointment first, the group sign-in takes over.
    const qint32 member = AddVisitor(QStringLiteral("Green!Bob"));
    // The last argument puts this row under the appointment named single, which thereby leads a
    // group. The member's first appointment of the day now belongs to a group.
    const qint32 groupRow = AddAppointment(member, Today(0, 1), single);
    m_recorder.performed.clear();
    m_screen.LoadInVisitor(member);
    m_screen.LoginVisitor();
    // The group sign-in is asked for with the lead's id, not with the id of the member's own row.
    EXPECT_EQ(m_recorder.performed, (std::vector<std::pair<Action, qint32>>{{Action::GroupSignIn, single}}));
    EXPECT_NE(groupRow, 0);
}

TEST_P(OverviewModelTest, LogoutActsOnlyOnAnOpenVisit)
{
    Open();
    // Neither an empty panel nor a visitor without an open visit gives log-out anything to do.
    // Both are passed over in silence, with no sign-out and no message.
    m_screen.LogoutVisitor();
    m_screen.LoadInVisitor(m_visitor);
    m_screen.LogoutVisitor();
    EXPECT_TRUE(m_recorder.signOuts.empty());
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();

    const qint32 visit = SignIn(m_visitor, m_host);
    m_screen.LoadInStaff(m_host);
    // The visit was written behind the model's back, so the visitor is loaded again. Without this
    // the model would still hold the visitor as not signed in.
    m_screen.LoadInVisitor(m_visitor);
    EXPECT_TRUE(m_recorder.status.contains(QStringLiteral(" has been visiting "))) << m_recorder.status.toStdString();
    m_screen.LogoutVisitor();
    EXPECT_EQ(m_recorder.status, QString()) << "the line about the visitor goes with the visitor";
    // The sign-out is recorded with the id of the visit, not the visitor's.
    EXPECT_EQ(m_recorder.signOuts, (std::vector<std::pair<qint32, bool>>{{visit, false}}));
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), 0);
    EXPECT_EQ(m_screen.ShownVisitorId(), 0);
    EXPECT_EQ(m_screen.ShownStaffId(), 0);
    EXPECT_EQ(m_screen.LoggedInTitle(), QStringLiteral("Current Visitors (0)"));
}

TEST_P(OverviewModelTest, CommandsNeedSomethingToActOn)
{
    Open();
    // Nobody is shown and no appointment is selected, so each of these must end without an action,
    // an editor or a message.
    for (qint32 command :
         std::initializer_list<qint32>{25, 11, 12, 23, MenuCommand::DeleteAppointment, MenuCommand::EditVisitor,
                                       MenuCommand::EditStaff, MenuCommand::AttachMessage, MenuCommand::PrintStaffPass,
                                       MenuCommand::LoadVisitorImage, MenuCommand::GrabStaffImage}) {
        qint32 routed = command;
        m_screen.MenuRequest(routed);
    }
    EXPECT_TRUE(m_recorder.performed.empty());
    EXPECT_TRUE(m_recorder.singleEdits.empty());
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();

    // Before any row was selected, Edit opens the single editor on an empty appointment.
    qint32 editNothing = MenuCommand::EditAppointment;
    m_screen.MenuRequest(editNothing);
    EXPECT_TRUE(m_recorder.performed.empty()) << "not the group editor";
    // An id of 0 stands for the empty appointment; no id at all would mean that no editor had
    // opened.
    EXPECT_EQ(m_recorder.singleEdits, std::vector<qint32>{0});
    m_recorder.singleEdits.clear();
    // Set back to 0 so that the single sweep counted below can only come from the edit.
    m_recorder.sweeps = 0;

    // With an appointment selected, Edit opens its editor and reloads the list on a save.
    const qint32 appointment = AddAppointment(m_visitor, Today(23, 59));
    // The appointment went straight into the database; until the list is reloaded there is no row
    // to click.
    m_screen.ReloadExpectedList();
    ClickRow(m_expected, appointment);
    // The click on the row brings up both of its people, visitor and host.
    EXPECT_EQ(m_screen.ShownVisitorId(), m_visitor);
    EXPECT_EQ(m_screen.ShownStaffId(), m_host);
    qint32 edit = MenuCommand::EditAppointment;
    m_screen.MenuRequest(edit);
    EXPECT_EQ(m_recorder.singleEdits, std::vector<qint32>{appointment});
    EXPECT_EQ(m_recorder.sweeps, 1);
    qint32 remove = MenuCommand::DeleteAppointment;
    // Delete finds its appointment although the edit has just reloaded the list, so the selection
    // outlives a reload that still holds the row. Once the row is gone, the selection goes too.
    m_screen.MenuRequest(remove);
    EXPECT_EQ(m_screen.ExpectedTitle(), QStringLiteral("Appointments Today (0)"));
    EXPECT_FALSE(m_screen.HasSelectedAppointment());

    // Hide clears both panels; a new visitor from "Add Visitor" is shown.
    m_recorder.newVisitorId = AddVisitor(QStringLiteral("New!Nina"));
    // The recorder hands the id set above back as the visitor just created, in place of an editor
    // filled in by a user.
    qint32 add = MenuCommand::AddVisitor;
    m_screen.MenuRequest(add);
    EXPECT_EQ(m_screen.ShownVisitorId(), m_recorder.newVisitorId);
    qint32 hide = MenuCommand::HideRecords;
    m_screen.MenuRequest(hide);
    EXPECT_EQ(m_screen.ShownVisitorId(), 0);
    EXPECT_EQ(m_screen.ShownStaffId(), 0);
}

TEST_P(OverviewModelTest, ExpectedRowsTakeTheirColoursAroundNow)
{
    const QDateTime noon = Today(12, 0);
    struct Case
    {
        const char* when;
        int minutes;
        qint32 colour;
    };
    // The pairs of 20 and 40 minutes lie on either side of a limit, before and after the
    // appointment's time. Near it, early and late share one colour; further off, a coming
    // appointment and an overdue one differ.
    const Case cases[] = {
        {"in 20 minutes", 20, 0x008000},
        {"in 40 minutes", 40, OverviewModel::StaffColour},
        {"20 minutes ago", -20, 0x008000},
        {"40 minutes ago", -40, 0xFF00FF},
    };
    std::vector<qint32> rows;
    for (const Case& c : cases)
        rows.push_back(AddAppointment(m_visitor, noon.addSecs(c.minutes * 60)));
    // The lead and its member are at 13:00, an hour after the fixed noon.
    const qint32 lead = AddAppointment(m_visitor, noon.addSecs(3600));
    const qint32 member = AddAppointment(AddVisitor(QStringLiteral("Brown!Ann")), noon.addSecs(3600), lead);
    AddAppointment(m_visitor, noon.addDays(1));
    Open(noon);
    // Four rows from the table, the lead and the member make six. The appointment of the next day
    // is not counted.
    EXPECT_EQ(m_screen.ExpectedTitle(), QStringLiteral("Appointments Today (6)"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].when);
        EXPECT_EQ(ExpectedRow(rows.at(i)).ForeColour, cases[i].colour);
    }
    // Belonging to a group shows in the background, while the time shows in the text colour, so
    // the two marks do not get in each other's way.
    EXPECT_EQ(ExpectedRow(member).BackColour, OverviewModel::GroupRowColour);
    EXPECT_EQ(ExpectedRow(rows.front()).BackColour, ReportRow::DefaultBackColour);
}

TEST_P(OverviewModelTest, TodaysListAndStripLeaveOutWhoIsInOrHasComeAndGoneToday)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime late = Today(23, 59);
    // The appointments are at 23:59 and must still lie ahead with a minute to spare, otherwise
    // they would no longer be later today.
    if (now.addSecs(60) >= late)
        GTEST_SKIP() << "too close to midnight for an appointment later today";
    const QDateTime yesterday = now.addDays(-1);
    struct Case
    {
        const char* visits;
        QDateTime login;
        QDateTime logout; // invalid: still signed in
        bool expected;
    };
    // A visit that ended on an earlier day does not count. One that touches today does, whether
    // closed or still open, and so does one open since yesterday. That leaves the first two of the
    // five on the list.
    const Case cases[] = {
        {"no visit", {}, {}, true},
        {"came and left yesterday", yesterday, yesterday.addSecs(60), true},
        {"came and left today", now, now, false},
        {"signed in today", now, {}, false},
        {"signed in since yesterday", yesterday, {}, false},
    };
    std::vector<qint32> appointments;
    for (const Case& c : cases) {
        // The case's text becomes the surname, "came_and_left_today" for instance, so that an
        // entry of the strip can be traced back to its case. No such name is part of another.
        const qint32 visitor = AddVisitor(QString::fromLatin1(c.visits).replace(u' ', u'_') + QStringLiteral("!A"));
        // All of them have a photo, because the strip leaves out people without one; a missing
        // entry can then only be due to the visit.
        SavePhoto(visitor);
        // A case without a login time gets no visit row at all.
        if (c.login.isValid()) {
            const qint32 visit = SignIn(visitor, m_host);
            // SignIn opens a visit as of now, so its times are moved afterwards. Logout and
            // SiteCodeOut are set together, and both stay null while the visit is open.
            Connection().ExecuteText(
                QStringLiteral("UPDATE Visit SET Login = ?, Logout = ?, SiteCodeOut = ? WHERE Id = ?"),
                {c.login, c.logout.isValid() ? QVariant(c.logout) : QVariant(),
                 c.logout.isValid() ? QVariant(1) : QVariant(), visit});
        }
        appointments.push_back(AddAppointment(visitor, late));
    }
    Open();
    EXPECT_EQ(m_screen.ExpectedTitle(), QStringLiteral("Appointments Today (2)"));
    for (std::size_t i = 0; i < appointments.size(); ++i) {
        SCOPED_TRACE(cases[i].visits);
        // The list and the strip are checked for the same answer, since both must leave out the
        // same people.
        EXPECT_EQ(m_expected.Container().FindRowWithId(appointments[i]) >= 0, cases[i].expected);
        const QString name = QString::fromLatin1(cases[i].visits).replace(u' ', u'_');
        const bool inStrip = std::any_of(m_recorder.strip.begin(), m_recorder.strip.end(),
                                         [&](const QString& entry) { return entry.contains(name); });
        EXPECT_EQ(inStrip, cases[i].expected);
    }
}

TEST_P(OverviewModelTest, StripHoldsTheRestOfTodaysVisitorsWithPhotos)
{
    Open();
    EXPECT_TRUE(m_recorder.strip.empty());
    const QDateTime soon = QDateTime::currentDateTime().addSecs(60);
    // At 23:59:30 a minute more is 00:00:30 of the next day, and the appointment would not be one
    // of today's.
    if (soon.date() != QDate::currentDate())
        GTEST_SKIP() << "too close to midnight for an appointment later today";
    SavePhoto(m_visitor);
    const qint32 appointment = AddAppointment(m_visitor, soon);
    // This visitor has an appointment at the same time but no photo, so the strip holds one entry
    // and not two.
    AddAppointment(AddVisitor(QStringLiteral("Brown!Ann")), soon);
    m_screen.ReloadExpectedList();
    ASSERT_EQ(m_recorder.strip.size(), 1u);
    EXPECT_TRUE(m_recorder.strip.front().endsWith(QStringLiteral(" Smith, John to see Jones, Mary")))
        << m_recorder.strip.front().toStdString();

    // A click on the photo shows the visitor and the host; a double-click signs the visitor in.
    VisitorData photo;
    photo.VisitorId = m_visitor;
    photo.CustomId = appointment;
    m_screen.StripPhotoClick(photo, false);
    EXPECT_EQ(m_screen.ShownVisitorId(), m_visitor);
    EXPECT_EQ(m_screen.ShownStaffId(), m_host);
    EXPECT_EQ(m_screen.Active(), OverviewModel::ActiveList::Expected);
    // A photo shows its people without highlighting a row, and only a highlighted row counts as
    // the selected appointment.
    EXPECT_FALSE(m_screen.HasSelectedAppointment());
    m_screen.StripPhotoClick(photo, true);
    EXPECT_EQ(m_recorder.signIns, std::vector<qint32>{m_visitor});
    // Once signed in, the visitor is no longer expected, so the strip loses its only entry.
    EXPECT_TRUE(m_recorder.strip.empty());
}

TEST_P(OverviewModelTest, StatusLineSaysSinceWhenTheVisitorIsIn)
{
    const QDateTime now = Today(12, 0);
    struct Case
    {
        const char* when;
        QDateTime login;
        QString ending;
    };
    // The endings are built with the program's own formatting, so the test does not depend on the
    // machine's regional settings. Today gives the time alone, the day before adds "Yesterday at",
    // and a week back gives the date without a time.
    const Case cases[] = {
        {"today", Today(9, 30),
         QStringLiteral("since ") + LbxBAS::FormatShortTime(DateSerial::FromDateTime(Today(9, 30)))},
        {"yesterday", Today(9, 30).addDays(-1),
         QStringLiteral("since Yesterday at ") + LbxBAS::FormatShortTime(DateSerial::FromDateTime(Today(9, 30)))},
        {"last week", Today(9, 30).addDays(-7),
         QStringLiteral("since ") + RegionalSettings::FormatDate(DateSerial::FromDateTime(Today(9, 30).addDays(-7)))},
    };
    // The clock stands at noon, so 9:30 is in the past whatever the real time of the run.
    Open(now);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const qint32 visitor = AddVisitor(QStringLiteral("Visit!") + QString::fromLatin1(c.when));
        const qint32 visit = SignIn(visitor, m_host);
        // The login time is moved before the visitor is loaded, because the status line is made on
        // the load.
        Connection().ExecuteText(QStringLiteral("UPDATE Visit SET Login = ? WHERE Id = ?"), {c.login, visit});
        m_screen.LoadInVisitor(visitor);
        EXPECT_EQ(m_recorder.status, QStringLiteral("Visit, ") + QString::fromLatin1(c.when) +
                                         QStringLiteral(" has been visiting Jones, Mary ") + c.ending);
    }
    // Signed out: nothing to say.
    m_screen.LoadInVisitor(m_visitor);
    // This visitor has no visit, and the line left by the visitor before must not stay.
    EXPECT_EQ(m_recorder.status, QString());
}

TEST_P(OverviewModelTest, RoguesGalleryCyclesOnTheClock)
{
    // The cycle has two people: an excluded visitor with a photo and, after them, a member of
    // staff who has left and has none.
    const qint32 excluded = AddVisitor(QStringLiteral("Black!Bill"));
    VisitorData().Exclude(excluded);
    SavePhoto(excluded);
    const qint32 gone = AddStaff(QStringLiteral("Gone!Gary"));
    StaffData().MarkAsLeft(gone);
    // This base is not moved later on: the 20, 31 and 42 seconds below are each counted from
    // 12:00:00, not from the step before.
    QDateTime now = Today(12, 0);
    Open(now);
    RoguesGalleryModel& tile = m_recorder.rogues;

    m_screen.Heartbeat();
    EXPECT_EQ(tile.RogueId, excluded);
    EXPECT_TRUE(tile.ToolTip().startsWith(QStringLiteral("Black, Bill Excluded on "))) << tile.ToolTip().toStdString();
    EXPECT_EQ(tile.Colour(), QColor(201, 0, 0));
    // A click on the tile brings the person it shows into the visitor panel.
    m_screen.RogueClick();
    EXPECT_EQ(m_screen.ShownVisitorId(), excluded);

    // The same person for 30 seconds.
    SetClock(now.addSecs(20));
    m_screen.Heartbeat();
    EXPECT_EQ(tile.RogueId, excluded);
    // Then the member who left, without a photo: the tile is kept, the next fetch comes sooner.
    SetClock(now.addSecs(31));
    m_screen.Heartbeat();
    EXPECT_EQ(tile.RogueId, excluded);
    EXPECT_TRUE(tile.HasImage());
    // The end of the list blanks the tile; the next beat starts again from the first.
    SetClock(now.addSecs(42));
    m_screen.Heartbeat();
    EXPECT_FALSE(tile.HasImage());
    // The clock has not moved since the last beat, so a blank tile does not wait for its time to
    // run out.
    m_screen.Heartbeat();
    EXPECT_EQ(tile.RogueId, excluded);
    EXPECT_TRUE(tile.HasImage());
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(OverviewModelTest, ATimerReportsARepeatedFailureOnce)
{
    // Holds what was already reported and must outlive the single ticks, so it stands outside the
    // lambda.
    ErrorLogging::RepeatedFailures failures;
    const auto tick = [&](bool fail) {
        // The tick lasts as long as this object, to the end of the lambda, and a failure logged
        // meanwhile is counted as the timer's.
        ErrorLogging::RepeatedFailures::Tick running(failures);
        if (fail)
            ErrorLogging::LogError(91, QStringLiteral("The connection is gone"), QStringLiteral("Heartbeat"));
    };
    tick(true);
    tick(true);
    tick(true);
    EXPECT_EQ(Notes().size(), 1) << Messages().toStdString();
    // A tick without a failure ends the series, so the next failure is news again and brings the
    // second note. Three failures in a row had brought only one.
    tick(false);
    tick(true);
    EXPECT_EQ(Notes().size(), 2) << Messages().toStdString();
    // Outside a tick every failure is reported.
    ErrorLogging::LogError(91, QStringLiteral("The connection is gone"), QStringLiteral("Heartbeat"));
    // No Tick is alive here, so the same error text is reported again although the last tick has
    // just reported it.
    EXPECT_EQ(Notes().size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, OverviewModelTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
