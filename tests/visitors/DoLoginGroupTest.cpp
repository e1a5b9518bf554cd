// The group sign-in on both engines: who is expected and present, who a "Log-in" signs in (and
// prints a pass for), the refusals of an excluded member and of a host who has left, a member
// signed in meanwhile elsewhere, and adding and removing members.
#include "PassFixture.h"

#include "foundation/DateSerial.h"
#include "visitors/DoLoginGroupModel.h"
#include "visitors/PEOPLEIN_MODULE.h"
#include "visitors/VisitorType.h"
#include "visitors/VisitorTypeTable.h"

namespace {

// Each test builds one group through Member(), opens a DoLoginGroupModel on it and drives the
// model as the window would. Changes made between Open() and DoLogins() stand for events at
// another desk, so they show which checks run at sign-in and not at opening.
class DoLoginGroupTest : public PassTest
{
protected:
    // A member of the group (made by the first call) expected today with the host.
    void Member(qint32 visitorId)
    {
        // On the first call m_group is still 0, so the row goes in with GroupId 0 and is corrected
        // just below. Later calls insert the final group number directly.
        Connection().ExecuteText(
            QStringLiteral("INSERT INTO Appointments (VisitorId, StaffId, Starts, GroupId, Status) "
                           "VALUES (?, ?, CURRENT_TIMESTAMP, ?, 0)"),
            {visitorId, m_host, m_group});
        // The group takes the id of its first appointment. The UPDATE has no WHERE, so it moves
        // every appointment in the table into the group; call Member() before storing appointments
        // that belong elsewhere.
        if (m_group == 0) {
            m_group = Scalar(QStringLiteral("SELECT MAX(Id) FROM Appointments")).ToLong();
            Connection().ExecuteText(QStringLiteral("UPDATE Appointments SET GroupId = ?"), {m_group});
        }
    }
    // Keeps the order of Attendees(), so a position in this list is also the index that
    // SetTicked() and Select() take.
    static QList<qint32> Expected(const DoLoginGroupModel& model)
    {
        QList<qint32> ids;
        for (const DoLoginGroupModel::Member& member : model.Attendees())
            ids << member.visitorId;
        return ids;
    }
    // Counts visits stored with this group's number, whether or not they have ended. A visit made
    // through LbxBASADO::LoginVisitor without the group is not among them.
    qint64 GroupVisits()
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM Visit WHERE GroupId = ?"), {m_group}).ToLong();
    }

    // 0 means that no member has been added yet.
    qint32 m_group = 0;
};

TEST_P(DoLoginGroupTest, TickedMembersAreSignedInWithAPassAndTheWindowAsksWhenAllAreHere)
{
    const qint32 brown = AddVisitor(QStringLiteral("Brown!Ann"));
    const qint32 grey = AddVisitor(QStringLiteral("Grey!Al"));
    // The order of these calls fixes the indexes used below: m_visitor is 0, brown 1 and grey 2.
    for (const qint32 id : {m_visitor, brown, grey})
        Member(id);
    DoLoginGroupModel model;
    model.Open(m_group);
    EXPECT_EQ(model.Staff().surname, QStringLiteral("Jones"));
    ASSERT_EQ(Expected(model), QList<qint32>({m_visitor, brown, grey})) << Messages().toStdString();
    EXPECT_TRUE(model.Here().isEmpty());
    EXPECT_TRUE(model.ProducePrintedPass);
    EXPECT_FALSE(model.DeleteEnabled());

    // Unticking index 1 holds back brown. DoLogins() then signs in the other two and returns
    // false, because somebody is still expected.
    model.SetTicked(1, false);
    EXPECT_FALSE(model.DoLogins());
    EXPECT_TRUE(model.Changed());
    EXPECT_EQ(model.CancelCaption(), QStringLiteral("Close"));
    EXPECT_EQ(Expected(model), QList<qint32>({brown}));
    EXPECT_EQ(model.Here(), QList<qint32>({m_visitor, grey}));
    // One card for each member signed in, so the unticked one costs no card.
    EXPECT_EQ(CardsSent(), 2);
    EXPECT_EQ(GroupVisits(), 2);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();

    // Without a pass the visit is still recorded; nobody expected any more asks the question.
    model.ProducePrintedPass = false;
    m_notifier.SetAnswer(false);
    // Brown is signed in here without being ticked again, so the untick above lasted only for the
    // first DoLogins(). The list is now empty, the question is asked, and the answer no makes the
    // result false.
    EXPECT_FALSE(model.DoLogins());
    EXPECT_EQ(CardsSent(), 2);
    EXPECT_EQ(GroupVisits(), 3);
    // Notes() leaves the question out, while the notifier's own Messages() holds it; hence 0 here
    // and 1 on the next line.
    ASSERT_EQ(Notes().size(), 0);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].text, QStringLiteral("Is this group log-in process complete?"));
    m_notifier.SetAnswer(true);
    // With nobody left to sign in, a further call only repeats the question. The answer yes gives
    // true, and the count of visits stays at 3.
    EXPECT_TRUE(model.DoLogins());
    EXPECT_EQ(GroupVisits(), 3);
}

TEST_P(DoLoginGroupTest, RefusedAndAlreadySignedInMembersGetNoVisit)
{
    const qint32 excluded = AddVisitor(QStringLiteral("Brown!Ann"));
    const qint32 elsewhere = AddVisitor(QStringLiteral("Grey!Al"));
    const qint32 last = AddVisitor(QStringLiteral("White!Bo"));
    for (const qint32 id : {excluded, elsewhere, last})
        Member(id);
    DoLoginGroupModel model;
    model.Open(m_group);
    // All three must be listed before the changes below; otherwise the refusals would prove
    // nothing about the check made at sign-in.
    ASSERT_EQ(Expected(model).size(), 3) << Messages().toStdString();
    VisitorData().Exclude(excluded);
    EventData visit;
    // This visit carries no group, so it makes the member present without adding to GroupVisits().
    visit.Init(elsewhere, m_host);
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit));

    // Drops earlier messages so that Notes() holds only what DoLogins() says.
    m_notifier.Clear();
    EXPECT_FALSE(model.DoLogins());
    EXPECT_EQ(Notes(), QStringList({QStringLiteral("Brown, Ann is excluded and so cannot be logged-in"),
                                    QStringLiteral("Grey, Al is already logged-in.")}))
        << Messages().toStdString();
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(excluded), 0);
    // The last member in the list is signed in although the two before him were refused: one
    // refusal does not end the run.
    EXPECT_NE(PEOPLEIN_MODULE::IsVisitorLoggedIn(last), 0);
    EXPECT_EQ(GroupVisits(), 1);
    // The excluded member stays on the list, which is also why DoLogins() returned false. The one
    // signed in elsewhere has left it, because he is present.
    EXPECT_EQ(Expected(model), QList<qint32>({excluded}));
    EXPECT_EQ(CardsSent(), 1);

    // The procedures themselves record nothing for an excluded visitor.
    EventData refused;
    // Calls the recording directly, past the model, so the refusal seen here does not come from
    // the model's own check.
    refused.Init(excluded, m_host);
    EXPECT_FALSE(LbxBASADO::LoginVisitor(refused));
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(excluded), 0);
}

TEST_P(DoLoginGroupTest, AMemberWhoCameAndLeftOnTheDayIsListedUntickedAndATickSignsHerInAgain)
{
    // Taken once, so that the logins, the logouts and the appointments' start all share one idea
    // of the day.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime yesterday = now.addDays(-1);
    struct Case
    {
        const char* visits;
        QDateTime login;
        QDateTime logout; // invalid: still signed in
        // The expected outcome after Open(): whether the member is in Attendees(), the tick shown
        // there, and whether Here() has the member. The tick is compared only for members who are
        // expected.
        bool expected, ticked, here;
    };
    // A finished visit of an earlier day counts as no visit, while an open one counts as present
    // whatever day it began. Only the third row gives a member who is expected but not ticked.
    const Case cases[] = {
        {"no visit", {}, {}, true, true, false},
        {"came and left the day before", yesterday, yesterday.addSecs(60), true, true, false},
        {"came and left on the day", now, now, true, false, false},
        {"signed in on the day", now, {}, false, false, true},
        {"signed in since the day before", yesterday, {}, false, false, true},
    };
    std::vector<qint32> members;
    for (const Case& c : cases) {
        const qint32 visitor = AddVisitor(QString::fromLatin1(c.visits) + QStringLiteral("!A"));
        Member(visitor);
        // Stored before the loop can skip ahead, so members[i] belongs to cases[i] even for the
        // row without a visit.
        members.push_back(visitor);
        if (!c.login.isValid())
            continue;
        EventData visit;
        visit.Init(visitor, m_host);
        ASSERT_TRUE(LbxBASADO::LoginVisitor(visit)) << Messages().toStdString();
        // LoginVisitor records a visit at the present moment, so the times of the case are written
        // over it afterwards. An empty QVariant is stored as NULL, which leaves the visit open.
        Connection().ExecuteText(QStringLiteral("UPDATE Visit SET Login = ?, Logout = ?, SiteCodeOut = ? WHERE Id = ?"),
                                 {c.login, c.logout.isValid() ? QVariant(c.logout) : QVariant(),
                                  c.logout.isValid() ? QVariant(1) : QVariant(), visit.EventId});
    }
    // Member() used CURRENT_TIMESTAMP, which is UTC in SQLite, while now is local time. Near
    // midnight the two can fall on different days, so the start is set to the same moment as the
    // visits.
    Connection().ExecuteText(QStringLiteral("UPDATE Appointments SET Starts = ? WHERE GroupId = ?"), {now, m_group});
    DoLoginGroupModel model;
    model.Open(m_group);
    const QList<qint32> expected = Expected(model);
    int cameBack = -1;
    for (std::size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(cases[i].visits);
        // indexOf gives -1 for a member who is not expected, so the tick is read only when the
        // index is 0 or more.
        const int index = int(expected.indexOf(members[i]));
        EXPECT_EQ(index >= 0, cases[i].expected);
        if (index >= 0) {
            EXPECT_EQ(model.Attendees().at(index).ticked, cases[i].ticked);
        }
        EXPECT_EQ(model.Here().contains(members[i]), cases[i].here);
        if (cases[i].expected && !cases[i].ticked)
            cameBack = index;
    }

    // Only she is ticked: "Log-in" signs her in again, and she is among those here.
    ASSERT_GE(cameBack, 0);
    const qint32 her = expected.at(cameBack);
    // Clears the ticks of the other two expected members, who would otherwise be signed in as
    // well.
    for (int index = 0; index < expected.size(); ++index)
        model.SetTicked(index, index == cameBack);
    model.ProducePrintedPass = false;
    EXPECT_FALSE(model.DoLogins());
    EXPECT_NE(PEOPLEIN_MODULE::IsVisitorLoggedIn(her), 0);
    EXPECT_TRUE(model.Here().contains(her));
    EXPECT_FALSE(Expected(model).contains(her));
    // Three of the five were expected; she has moved to those here, which leaves two and makes
    // DoLogins() return false.
    EXPECT_EQ(Expected(model).size(), 2);
}

TEST_P(DoLoginGroupTest, AGroupSignInStoresTheExpiryOfASingleSignInOfTheType)
{
    // A Wednesday morning.
    const QDateTime now(QDate(2026, 12, 16), QTime(10, 30));
    // "Until Friday" runs from Wednesday 16 to Friday 18 December. "2 Days" counts the day of the
    // sign-in as the first and so ends on the 17th. The time of day stays at 10:30.
    const struct
    {
        qint16 validFor;
        const char* validity;
        QDateTime expires;
    } cases[] = {
        {1, "Today Only", now},
        {2, "Until Friday", QDateTime(QDate(2026, 12, 18), QTime(10, 30))},
        {6, "2 Days", QDateTime(QDate(2026, 12, 17), QTime(10, 30))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.validity);
        ASSERT_EQ(VisitorType::ValidityText(c.validFor), QString::fromLatin1(c.validity));
        VisitorType type;
        type.Name = QString::fromLatin1(c.validity);
        type.SetFilename(QStringLiteral("timed.bnl"));
        type.ValidFor = c.validFor;
        ASSERT_TRUE(type.Save());
        const qint32 visitor = AddVisitor(QString::fromLatin1(c.validity) + QStringLiteral("!Guest"));
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ? WHERE Id = ?"), {type.Id, visitor});
        // The program-wide table has to be read again, or it would not know the type just saved.
        VisitorTypeTable::Program().Read();
        Member(visitor);

        // What a single sign-in of the type at that moment stores, and so its pass prints.
        EXPECT_NEAR(VisitorTypeTable::Program().CopyFor(type.Id).ExpiryFrom(DateSerial::FromDateTime(now)),
                    DateSerial::FromDateTime(c.expires), 1e-6);

        DoLoginGroupModel model;
        model.Open(m_group);
        model.ProducePrintedPass = false;
        // The group grows by one guest with each case, so only the guest of this case is ticked.
        for (int index = 0; index < model.Attendees().size(); ++index)
            model.SetTicked(index, model.Attendees().at(index).visitorId == visitor);
        model.DoLogins(now);
        const Variant stored =
            Scalar(QStringLiteral("SELECT Expires FROM Visit WHERE VisitorId = ? AND GroupId = ?"), {visitor, m_group});
        ASSERT_FALSE(stored.IsNull()) << Messages().toStdString();
        // The dates are compared as numbers of days, so 1.0 / 86400 allows a difference of one
        // second.
        EXPECT_NEAR(stored.ToDate(), DateSerial::FromDateTime(c.expires), 1.0 / 86400);
    }
}

TEST_P(DoLoginGroupTest, AGroupWhoseHostHasLeftSignsNobodyIn)
{
    const qint32 brown = AddVisitor(QStringLiteral("Brown!Ann"));
    Member(m_visitor);
    Member(brown);
    DoLoginGroupModel model;
    model.Open(m_group);
    // The host leaves after Open(), so the refusal must come from a check made by DoLogins().
    Db().RunQueryLong(QStringLiteral("StaffHasGone"), m_host);
    m_notifier.Clear();
    EXPECT_FALSE(model.DoLogins());
    // Two members are ticked but there is one message: the host is refused once for the whole
    // group, not once for each member.
    ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
    EXPECT_EQ(m_notifier.Messages()[0].text,
              QStringLiteral("Jones, Mary has left the company and so you cannot assign a visitor to them."));
    EXPECT_EQ(GroupVisits(), 0);
    EXPECT_FALSE(model.Changed());
    EXPECT_EQ(Expected(model).size(), 2);
}

TEST_P(DoLoginGroupTest, MembersAreAddedOnceAndRemovedAfterTheQuestion)
{
    const qint32 brown = AddVisitor(QStringLiteral("Brown!Ann"), QStringLiteral("Beta"));
    const qint32 grey = AddVisitor(QStringLiteral("Grey!Al"));
    Member(m_visitor);
    Member(brown);
    // Brown is signed in before Open(), so he starts in Here() and not among the expected.
    EventData present;
    present.Init(brown, m_host);
    ASSERT_TRUE(LbxBASADO::LoginVisitor(present));
    DoLoginGroupModel model;
    model.Open(m_group);
    ASSERT_EQ(Expected(model), QList<qint32>({m_visitor}));
    ASSERT_EQ(model.Here(), QList<qint32>({brown}));

    // An id of 0 means nobody was chosen and adds nothing, silently. A null note means that no
    // message is expected.
    const struct
    {
        qint32 found;
        const char* note;
    } cases[] = {
        {0, nullptr},
        {m_visitor, "This person is already in the list of attendees"},
        {brown, "This person is has already been logged-in"},
        {grey, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.found);
        m_notifier.Clear();
        QString askedFor;
        // The callback takes the place of the visitor search: it receives the company to search
        // for and returns the chosen visitor's id.
        model.AddAttendee([&](const QString& company) {
            askedFor = company;
            return test.found;
        });
        EXPECT_EQ(askedFor, QStringLiteral("Acme"));
        EXPECT_EQ(Notes(), test.note ? QStringList{QString::fromLatin1(test.note)} : QStringList());
    }
    EXPECT_EQ(Expected(model), QList<qint32>({m_visitor, grey}));
    // The appointments of m_visitor, brown and grey: adding stores a row at once, and the two
    // refused choices stored none.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Appointments WHERE GroupId = ?"), {m_group}).ToLong(), 3);
    // Adding a member does not count as a change, whereas removing one does, as the end of the
    // test shows.
    EXPECT_FALSE(model.Changed());

    // Index 1 is grey, who was added at the end of the list. Removing needs a selection, and the
    // selection is gone once he is removed.
    model.Select(1);
    ASSERT_TRUE(model.DeleteEnabled());
    m_notifier.SetAnswer(false);
    model.DeleteAttendee();
    EXPECT_EQ(Expected(model).size(), 2);
    m_notifier.SetAnswer(true);
    // Clears the question that was answered no, so that Messages()[0] below is the second one. The
    // answer yes set just before stays in force.
    m_notifier.Clear();
    model.DeleteAttendee();
    EXPECT_EQ(m_notifier.Messages()[0].text, QStringLiteral("Are you sure you want to remove Grey, Al from the list?"));
    EXPECT_EQ(Expected(model), QList<qint32>({m_visitor}));
    EXPECT_TRUE(model.Changed());
    EXPECT_FALSE(model.DeleteEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, DoLoginGroupTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
