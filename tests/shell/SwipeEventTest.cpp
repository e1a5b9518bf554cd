// Scanned codes at the front desk on both engines: what a visit code signs out or in again by the
// visitor's type, the refusals on that road, the other kinds of code, the barcode box, and the
// scanner test window's lines.
#include "MainScreenFixture.h"

#include "shell/TestSwipe.h"
#include "visitors/PEOPLEIN_MODULE.h"
#include "visitors/SwipeControl.h"

namespace {

// The tests hand code texts to m_screen.ProcessSwipeRequest or to a TestSwipeModel and read the
// effect from the database, from m_recorder (beeps, status text, sign-in and sign-out windows) and
// from the messages of m_notifier. GiveType decides beforehand what a scan may do without a
// window, and PastVisit supplies a signed-out visit whose id goes into the code. The recorder and
// the notifier gather across scans, so loops and later steps reset what they are about to compare.
class SwipeEventTest : public MainScreenTest
{
protected:
    // The tests fill this by position, so the order of the fields matters: {true} permits the
    // automatic sign-out alone, and {false, false, true} the sign-in at any time alone.
    struct Flags
    {
        bool autoLogout = false;
        bool autoLogin = false;
        bool anyTime = false;
    };
    // The visitor's type from now on.
    void GiveType(const Flags& flags)
    {
        VisitorType type;
        type.Name = QStringLiteral("Regular");
        type.ValidFor = 1;
        type.SetFilename(QStringLiteral("lbx.bnl"));
        type.CanAutoLogout = flags.autoLogout;
        type.CanAutoLogin = flags.autoLogin;
        type.CanAutoLoginAnyTime = flags.anyTime;
        // Saving comes first because the update below binds the type's Id to the visitor.
        ASSERT_TRUE(type.Save(-1)) << Messages().toStdString();
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ? WHERE Id = ?"),
                                 {qint32(type.Id), m_visitor});
        // Read again so that the program-wide table holds the type just saved before a code is
        // scanned.
        VisitorTypeTable::Program().Read();
    }
    // A visit of the visitor, signed out again, that expires at the day's start plus days.
    qint32 PastVisit(int expiresInDays)
    {
        EventData visit;
        visit.Init(m_visitor, m_host);
        // EXPECT is used here because a googletest ASSERT cannot stand in a function that returns
        // a value.
        EXPECT_TRUE(LbxBASADO::LoginVisitor(visit));
        EXPECT_TRUE(LbxBASADO::LogoutEvent(visit));
        // Written last and straight to the row, so that neither the sign-in nor the sign-out can
        // set the expiry afterwards. With 1 the visit expires tomorrow at 00:00; with 0 it expired
        // when today began.
        Connection().ExecuteText(QStringLiteral("UPDATE Visit SET Expires = ? WHERE Id = ?"),
                                 {QDateTime(QDate::currentDate().addDays(expiresInDays), QTime(0, 0)), visit.EventId});
        return visit.EventId;
    }
    // This builds the text of a code and scans nothing; the scan is the ProcessSwipeRequest call
    // that receives it.
    QString Scan(SwipeControl::Kind kind, qint32 id) { return SwipeControl::MakeSwipeCode(kind, id); }
    qint64 Visits() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM Visit")).ToLong(); }
};

TEST_P(SwipeEventTest, AnOpenVisitIsSignedOutAtOnceOrThroughTheWindow)
{
    Open();
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        GiveType({automatic});
        // Both rounds share one recorder, so windows and beeps of the first round must not count
        // in the second.
        m_recorder.signOuts.clear();
        m_recorder.beeps = 0;
        const qint32 old = SignIn(m_visitor, m_host);
        EventData first;
        ASSERT_TRUE(first.Load(old));
        ASSERT_TRUE(LbxBASADO::LogoutEvent(first));
        // Signed in again since: the old visit's code acts on the newer visit.
        const qint32 newer = SignIn(m_visitor, m_host);
        m_screen.ProcessSwipeRequest(Scan(SwipeControl::VisitCode, old));
        EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), 0);
        EXPECT_EQ(m_recorder.beeps, 1);
        // Signed out without a window, the status bar says so.
        EXPECT_EQ(m_recorder.status, automatic ? QStringLiteral("Smith, John has been logged-out") : QString());
        if (automatic)
            EXPECT_TRUE(m_recorder.signOuts.empty());
        else
            EXPECT_EQ(m_recorder.signOuts, (std::vector<std::pair<qint32, bool>>{{newer, false}}));
    }
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(SwipeEventTest, ASignedOutVisitSignsInAgainAsTheTypeAllows)
{
    Open();
    // Two cases expect this value for different reasons. The first finds an expiry of tomorrow and
    // keeps it; the "any time" case starts with an expiry three days away and gets today plus the
    // type's ValidFor of 1.
    const double tomorrow = DateSerial::FromDate(QDate::currentDate().addDays(1));
    // In a case, automatic means that the scan alone signs the visitor in, and window that the
    // sign-in window is asked for. The expected expiry is compared just for automatic cases, which
    // is why the others carry 0. An expiry of today's start is no longer ahead, so the second case
    // falls back to the window.
    const struct
    {
        const char* name;
        Flags flags;
        int expiresInDays;
        bool windowAllowed;
        bool automatic;
        bool window;
        double expires;
    } cases[] = {
        {"login keeps a later expiry", {false, true, false}, 1, true, true, false, tomorrow},
        {"login with the expiry today", {false, true, false}, 0, true, false, true, 0},
        {"no window while another is open", {false, true, false}, 0, false, false, false, 0},
        {"any time resets the expiry", {false, false, true}, 3, true, true, false, tomorrow},
        {"no flag", {}, 5, true, false, true, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        GiveType(test.flags);
        const qint32 past = PastVisit(test.expiresInDays);
        m_recorder.signIns.clear();
        // With this answer a window case must leave the visitor signed out, so an open visit found
        // below comes from the automatic sign-in.
        m_recorder.answer = false;
        m_recorder.signInAllowed = test.windowAllowed;
        m_recorder.beeps = 0;
        m_screen.ProcessSwipeRequest(Scan(SwipeControl::VisitCode, past));
        // The beep acknowledges the scan itself: it is expected even where neither a sign-in nor a
        // window follows.
        EXPECT_EQ(m_recorder.beeps, 1);
        EXPECT_EQ(m_recorder.signIns.size(), test.window ? 1u : 0u);
        const qint32 open = PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor);
        EXPECT_EQ(open != 0, test.automatic);
        if (open != 0) {
            EventData visit;
            ASSERT_TRUE(visit.Load(open));
            EXPECT_DOUBLE_EQ(visit.Expires, test.expires);
            // Closes the visit so that the next case starts again with a visitor who is signed
            // out.
            ASSERT_TRUE(LbxBASADO::LogoutEvent(visit));
        }
    }
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(SwipeEventTest, ASignInAgainPassesTheRefusals)
{
    Open();
    // This type would sign the visitor in without a window, so the refusals are the one thing that
    // can stop the scans below.
    GiveType({false, false, true});
    const qint32 past = PastVisit(1);
    // Counted after PastVisit has added its row, so a difference at the end could come only from
    // the two scans.
    const qint64 before = Visits();
    VisitorData().Exclude(m_visitor);
    m_screen.ProcessSwipeRequest(Scan(SwipeControl::VisitCode, past));
    EXPECT_EQ(Notes(), QStringList{QStringLiteral("Smith, John is excluded and so cannot be logged-in")});
    // The exclusion is lifted before the host is marked as left, so that the second refusal has
    // the host as its sole cause.
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Excluded = NULL"));
    StaffData().MarkAsLeft(m_host);
    m_notifier.Clear();
    m_screen.ProcessSwipeRequest(Scan(SwipeControl::VisitCode, past));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].title, QStringLiteral("Caution"));
    EXPECT_EQ(Visits(), before);
    EXPECT_TRUE(m_recorder.signIns.empty());
}

TEST_P(SwipeEventTest, TheOtherKindsShowPeopleOrAreRefused)
{
    Open();
    m_screen.ProcessSwipeRequest(Scan(SwipeControl::VisitorCode, m_visitor));
    EXPECT_EQ(m_screen.ShownVisitorId(), m_visitor);
    m_screen.ProcessSwipeRequest(Scan(SwipeControl::StaffCode, m_host));
    EXPECT_EQ(m_screen.ShownStaffId(), m_host);
    // A code that is no pass is said in the status bar, and the next scan's word replaces it.
    m_screen.ProcessSwipeRequest(QStringLiteral("not a code"));
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
    EXPECT_EQ(m_recorder.status, QStringLiteral("The code scanned (not a code) is not a pass"));
    m_screen.ProcessSwipeRequest(Scan(SwipeControl::VisitorCode, m_visitor));
    EXPECT_EQ(m_recorder.status, QString());
    // The code is well formed but names no visit, so it reaches the look-up and gets another
    // status text than an unreadable code.
    m_screen.ProcessSwipeRequest(Scan(SwipeControl::VisitCode, 4321));
    EXPECT_EQ(m_recorder.status, QStringLiteral("The event scanned (4321) is not valid"));
    // Kind 5 is well formed but has no handling. Unlike the two failures above it raises a
    // message, and the count of 1 covers the whole test.
    m_screen.ProcessSwipeRequest(SwipeControl::MakeSwipeCode(5, 1));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].text, QStringLiteral("Swipe Event [5] Not Supported"));

    // Typed letters become capitals. A single leading x is kept, a doubled one is reduced to one,
    // and a short text such as "12" is handed on unchanged.
    const std::pair<const char*, const char*> boxes[] = {
        {"3000003e8k", "3000003E8K"}, {"x3000003E8K", "X3000003E8K"}, {"xx3000003E8K", "X3000003E8K"}, {"12", "12"}};
    for (const auto& [typed, handed] : boxes)
        EXPECT_EQ(OverviewModel::BarcodeBoxCode(QString::fromLatin1(typed)), QString::fromLatin1(handed)) << typed;
}

TEST_P(SwipeEventTest, TheTestWindowTellsWhatACodeWouldDo)
{
    GiveType({true});
    const qint32 open = SignIn(m_visitor, m_host);
    // A fixed time makes the start of each log line predictable: "09:30:05: ".
    const QTime at(9, 30, 5);
    const struct
    {
        QString scanned;
        QStringList lines;
    } cases[] = {
        {Scan(SwipeControl::StaffCode, m_host),
         {QStringLiteral("Decoded: Staff Id %1").arg(m_host), "Action: Show Jones, Mary"}},
        {Scan(SwipeControl::StaffCode, 999), {"Decoded: Staff Id 999", "Action: Staff not found"}},
        {Scan(SwipeControl::VisitorCode, m_visitor),
         {QStringLiteral("Decoded: Visitor Id %1").arg(m_visitor), "Action: Show Smith, John"}},
        {Scan(SwipeControl::VisitCode, open),
         {QStringLiteral("Decoded: Event %1").arg(open), "Action: Smith, John would be automatically logged-out"}},
        {Scan(SwipeControl::VisitCode, 999), {"Decoded: Event 999", "Action: Event not found in database"}},
        {QStringLiteral("junk"), {"Swipe Event [0] Not Supported"}},
    };
    for (const auto& test : cases) {
        // A new model per case starts with an empty log, so the whole text can be compared.
        TestSwipeModel model;
        model.ProcessSwipeRequest(test.scanned, at);
        QStringList expected;
        // The log has its newest line first, so prepending turns Decoded, Action into Action,
        // Decoded, and the Scanned line, logged before both, goes to the bottom. Each line ends
        // with CR LF, the last one too.
        for (const QString& line : test.lines)
            expected.prepend(QStringLiteral("09:30:05: ") + line);
        expected.append(QStringLiteral("09:30:05: Scanned: ") + test.scanned);
        EXPECT_EQ(model.ScanLog(), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
            << test.scanned.toStdString();
    }
    // The type permits an automatic sign-out and the code of this open visit was scanned, yet the
    // visit is still open: the window describes the action without doing it.
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), open);

    // Test mode needs the reader open for the main screen.
    TestSwipeModel model;
    // The modes seen here are 0 for a closed reader, 1 for the main screen and 2 for test mode.
    // Activate refuses from 0 with a note and moves from 1 to 2.
    SwipeControl::SetSwipeReaderMode(0);
    EXPECT_FALSE(model.Activate(3));
    EXPECT_EQ(Notes().size(), 1);
    SwipeControl::SetSwipeReaderMode(1);
    EXPECT_TRUE(model.Activate(3));
    EXPECT_EQ(SwipeControl::SwipeReaderMode(), 2);
    EXPECT_EQ(model.ScanLog(), QStringLiteral("Test mode entered for COM3"));

    // The window itself goes at once, after the note, while the reader is closed.
    SwipeControl::SetSwipeReaderMode(0);
    // The refused Activate above left a note, which must go before the window's own note is
    // compared.
    m_notifier.Clear();
    TestSwipe(nullptr).DoModal(3);
    EXPECT_EQ(Notes(), QStringList{QStringLiteral(
                           "The barcode scanner is not enabled. This is done using the scanner tab on the default "
                           "settings dialog")});
}

INSTANTIATE_TEST_SUITE_P(Engines, SwipeEventTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
