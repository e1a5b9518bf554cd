// The sign-out, group, find, duplicates and name windows' wiring: what the operator types, clicks
// and presses reaches the model, and the window answers the model's outcome.
#include "FrontDeskFixture.h"
#include "ModalWindow.h"

#include "database/DBQuery.h"
#include "database/EventData.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "visitors/DoLogout.h"
#include "visitors/DoLoginGroup.h"
#include "visitors/DoLogoutGroup.h"
#include "visitors/EditVisitor.h"
#include "visitors/FindOrAddVisitor.h"
#include "visitors/PEOPLEIN_MODULE.h"
#include "visitors/VisitorEditorOpenings.h"
#include "visitors/VisitorList.h"
#include "visitors/VisitorSmallPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

using ModalWindow::Answerer;
using ModalWindow::Button;
using ModalWindow::WhenShown;
// Drives the real windows against the test database. Code that answers a modal window is set up
// before DoModal is called, because DoModal does not return until that window has closed. The
// group windows are opened with show() instead, so a test can click and then inspect them
// directly.
class DeskWindowsTest : public FrontDeskTest
{
protected:
    // Signs the visitors in with the host as group 3; the visit is the last one's.
    void SignInGroup(const QList<qint32>& visitors, EventData& visit)
    {
        for (const qint32 visitor : visitors) {
            visit.Init(visitor, m_host);
            // A failed ASSERT leaves just this helper, not the test. Callers wrap the call in
            // ASSERT_NO_FATAL_FAILURE so that they stop too.
            ASSERT_TRUE(LbxBASADO::LoginVisitor(visit));
            RunScript(QStringLiteral("UPDATE Visit SET GroupId = 3 WHERE Id = %1\nGO\n").arg(visit.EventId));
        }
        // The script above changed the rows in the database; the object in memory needs the group
        // id as well before a window is filled from it.
        visit.GroupId = 3;
    }
    // Makes the visitors a group expected today with the host; the group's id.
    qint32 ExpectGroup(const QList<qint32>& visitors)
    {
        for (const qint32 visitor : visitors)
            Connection().ExecuteText(QStringLiteral("INSERT INTO Appointments (VisitorId, StaffId, Starts, Status) "
                                                    "VALUES (?, ?, CURRENT_TIMESTAMP, 0)"),
                                     {visitor, m_host});
        // The lowest appointment id doubles as the group id. The update has no WHERE and takes in
        // the whole table, so call this when no other appointments exist.
        const qint32 group = Scalar(QStringLiteral("SELECT MIN(Id) FROM Appointments")).ToLong();
        Connection().ExecuteText(QStringLiteral("UPDATE Appointments SET GroupId = ?"), {group});
        return group;
    }
    // Double-clicks the visitor's tile in the list.
    static void DoubleClickTile(VisitorList& list, qint32 visitorId)
    {
        const int index = list.Model().Find(visitorId);
        ASSERT_GE(index, 0);
        for (VisitorSmallPanel* tile : list.findChildren<VisitorSmallPanel*>()) {
            // Panels are matched by the address of the tile model they show, not by their text, so
            // two visitors with the same name cannot be confused.
            if (&tile->Model() == &list.Model().Tile(index)) {
                QTest::mouseDClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 40));
                return;
            }
        }
        ADD_FAILURE() << "no tile shows visitor " << visitorId;
    }
};

TEST_P(DeskWindowsTest, TheSignOutWindowSignsOutOnlyOnLogOut)
{
    EventData visit;
    visit.Init(m_visitor, m_host);
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit));
    // Cancel has to come first: it leaves the visit open, and the second round signs out that same
    // visit.
    for (const char* button : {"Cancel", "LogoutButton"}) {
        WhenShown<DoLogout>([button](DoLogout& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Log-out Visitor"));
            EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("VisitorName"))->text(), QStringLiteral("Smith, John"));
            EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("StaffMember"))->text(), QStringLiteral("Jones, Mary"));
            QTest::mouseClick(&Button(window, button), Qt::LeftButton);
        });
        const bool cancelled = QByteArray(button) == "Cancel";
        EXPECT_EQ(DoLogout().DoModal(visit), !cancelled) << Messages().toStdString();
        // While the visitor is in, the lookup returns the id of the open visit; after the sign-out
        // it returns 0.
        EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), cancelled ? visit.EventId : 0);
    }
}

TEST_P(DeskWindowsTest, TheFindWindowSearchesAsTypedAndPicksByDigitOrAddsByPlus)
{
    // Names are stored as surname!forename. The windows show the parts in separate columns or
    // joined by a comma.
    const qint32 smithson = AddVisitor(QStringLiteral("Smithson!Jane"), QStringLiteral("Beta"));
    // The new-visitor editor, with what it shows: cancelled the first time, saved the second.
    QStringList asked;
    // This stays in force until the test ends, because the second find window opens the editor
    // twice. The opening is added to the list before its size is tested, so size 1 means the first
    // one.
    const Answerer<EditVisitor> editor([&asked](EditVisitor& window) {
        asked << window.findChild<QLineEdit*>(QStringLiteral("VisitorName"))->text() + u'/' +
                     window.findChild<QLineEdit*>(QStringLiteral("VisitorCompany"))->text();
        QTest::mouseClick(&Button(window, asked.size() == 1 ? "Cancel" : "SaveAndClose"), Qt::LeftButton);
    });

    WhenShown<FindOrAddVisitor>([](FindOrAddVisitor& window) {
        auto* name = window.findChild<QLineEdit*>(QStringLiteral("VisitorName"));
        QTest::keyClicks(name, QStringLiteral("smith"));
        auto* matches = window.findChild<QTreeWidget*>(QStringLiteral("Matches"));
        // "smith" finds the fixture's Smith, John and also Smithson, Jane, as the search matches
        // the start of a surname in any letter case.
        ASSERT_EQ(matches->topLevelItemCount(), 2);
        EXPECT_EQ(matches->topLevelItem(1)->text(0), QStringLiteral("2."));
        EXPECT_EQ(matches->topLevelItem(1)->text(2), QStringLiteral("Jane"));
        // "3" is no match: it is typed and searches again.
        QTest::keyClick(name, Qt::Key_3);
        EXPECT_EQ(name->text(), QStringLiteral("smith3"));
        EXPECT_EQ(matches->topLevelItemCount(), 0);
        // Removing the 3 restores the search for "smith" and its two matches. Only then is 2 the
        // number of a row, so the key picks Smithson instead of being typed.
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClick(name, Qt::Key_2);
    });
    EXPECT_EQ(FindOrAddVisitor::DoModal(QString()), smithson);

    WhenShown<FindOrAddVisitor>([](FindOrAddVisitor& window) {
        auto* name = window.findChild<QLineEdit*>(QStringLiteral("VisitorName"));
        // The text passed to DoModal arrives as the company and is searched at once: one match is
        // listed before a name has been typed.
        EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("VisitorCompany"))->text(), QStringLiteral("Acme"));
        EXPECT_EQ(window.findChild<QTreeWidget*>(QStringLiteral("Matches"))->topLevelItemCount(), 1);
        // The plus sign opens the new-visitor editor and is not kept in the name. That first
        // editor is cancelled, which must leave the find window open with its text intact.
        QTest::keyClicks(name, QStringLiteral("Grey, Al+"));
        EXPECT_EQ(name->text(), QStringLiteral("Grey, Al"));
        EXPECT_TRUE(window.isVisible());
        // The button takes the same path as the plus sign. This time the editor is saved, which
        // also closes the find window with the new visitor as its result.
        QTest::mouseClick(&Button(window, "bNewVisitor"), Qt::LeftButton);
    });
    const qint32 added = FindOrAddVisitor::DoModal(QStringLiteral("Acme"));
    // Both openings must receive the name and company from the find window, so cancelling the
    // first has lost neither.
    EXPECT_EQ(asked, QStringList({"Grey, Al/Acme", "Grey, Al/Acme"}));
    EXPECT_GT(added, smithson) << Messages().toStdString();
    // "Grey, Al" was typed with a comma but is stored as "Grey!Al", the form the query has to use.
    EXPECT_EQ(added, Scalar(QStringLiteral("SELECT Id FROM Visitor WHERE Name = 'Grey!Al' AND Company = 'Acme'")).ToLong())
        << "the editor's new visitor is the pick";

    // Closing the window without a pick gives 0, which is no visitor's id.
    WhenShown<FindOrAddVisitor>([](FindOrAddVisitor& window) { window.reject(); });
    EXPECT_EQ(FindOrAddVisitor::DoModal(QStringLiteral("Acme")), 0);
}

TEST_P(DeskWindowsTest, TheDuplicatesWindowUsesOnlyASelectedCandidate)
{
    const qint32 other = AddVisitor(QStringLiteral("Smith!Jon"), QStringLiteral("Acme"));
    for (const bool choose : {false, true}) {
        // The query runs again in each round because DoModal empties the candidates pointer it is
        // given. Blank forename and company leave the surname to decide, so both Smiths are found.
        DBQuery query = Db().CreateQuery(QStringLiteral("FindVisitorByName"));
        query.AddStringParameter(QStringLiteral("@Surname"), QStringLiteral("Smith"), 60);
        query.AddStringParameter(QStringLiteral("@Forename"), QString(), 60);
        query.AddStringParameter(QStringLiteral("@Company"), QString(), 60);
        std::shared_ptr<RecordSet> candidates = query.OpenQuery();
        WhenShown<DuplicateVisitors>([choose](DuplicateVisitors& window) {
            QPushButton& use = Button(window, "Use");
            EXPECT_FALSE(use.isEnabled());
            if (!choose) {
                window.reject();
                return;
            }
            auto* list = window.findChild<VisitorList*>(QStringLiteral("DupVisitList"));
            // Index 1 is the second candidate, Smith, Jon. Selecting it is what enables the Use
            // button, which was disabled when the window opened.
            list->Model().SetSelectedIndex(1);
            EXPECT_TRUE(use.isEnabled());
            QTest::mouseClick(&use, Qt::LeftButton);
        });
        // Closing without a choice gives -1 here, unlike the find window, which gives 0.
        EXPECT_EQ(DuplicateVisitors::DoModal(candidates), choose ? other : -1);
        EXPECT_FALSE(candidates);
    }
}

TEST_P(DeskWindowsTest, TheNameWindowReplacesTheNameOnlyOnOK)
{
    // ButtonPlus2 closes the window without accepting it, so the same typing must leave the
    // caller's name untouched.
    for (const char* button : {"ButtonPlus2", "OK"}) {
        QString name = QStringLiteral("Smith");
        WhenShown<EditName>([button](EditName& window) {
            auto* last = window.findChild<QLineEdit*>(QStringLiteral("LastName"));
            EXPECT_EQ(last->text(), QStringLiteral("Smith"));
            // The cursor starts behind the five letters of "Smith", so typing extends the surname
            // instead of replacing it.
            EXPECT_EQ(last->cursorPosition(), 5);
            QTest::keyClicks(last, QStringLiteral(" Jones "));
            QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("FirstName")), QStringLiteral(" Ann "));
            QTest::mouseClick(&Button(window, button), Qt::LeftButton);
        });
        const bool ok = QByteArray(button) == "OK";
        EXPECT_EQ(EditName::DoModal(name), ok);
        // Outer spaces are trimmed and the one inside stays: "Smith" plus " Jones " becomes "Smith
        // Jones", " Ann " becomes "Ann", and the two are joined with "!".
        EXPECT_EQ(name, ok ? QStringLiteral("Smith Jones!Ann") : QStringLiteral("Smith"));
    }
}

TEST_P(DeskWindowsTest, TheGroupSignOutWindowLeavesUntickedMembersIn)
{
    const qint32 brown = AddVisitor(QStringLiteral("Brown!Ann"));
    EventData visit;
    ASSERT_NO_FATAL_FAILURE(SignInGroup({m_visitor, brown}, visit));
    DoLogoutGroup window;
    window.Fill(visit);
    window.show();
    auto* here = window.findChild<VisitorList*>(QStringLiteral("VisitorsHere"));
    ASSERT_EQ(here->Model().Count(), 2);
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("SName"))->text(), QStringLiteral("Jones"));
    // Row 0 has to be m_visitor, the member signed in first: the checks at the end expect that one
    // still in and brown signed out.
    here->Model().SetCheckedVisitor(0, false);
    QTest::mouseClick(&Button(window, "LogoutButton"), Qt::LeftButton);
    // Signing out part of a group does not close the window. The member signed out moves to the
    // other list, and Cancel now reads Close because there is nothing left to take back.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Button(window, "Cancel").text(), QStringLiteral("Close"));
    EXPECT_EQ(here->Model().Count(), 1);
    EXPECT_EQ(window.findChild<VisitorList*>(QStringLiteral("VisitorsGone"))->Model().Count(), 1);
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(brown), 0);
    EXPECT_NE(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), 0);
}

TEST_P(DeskWindowsTest, EditingAGroupMemberKeepsTheTicks)
{
    const qint32 brown = AddVisitor(QStringLiteral("Brown!Ann"));
    EventData visit;
    ASSERT_NO_FATAL_FAILURE(SignInGroup({m_visitor, brown}, visit));
    QList<qint32> edited;
    DoLogoutGroup window;
    // Declared after the list and the window it refers to, so it is destroyed before either of
    // them.
    const Answerer<EditVisitor> editor([&edited, &window](EditVisitor& shown) {
        edited.append(shown.Model().VisitorId());
        EXPECT_EQ(shown.parentWidget(), &window) << "the editor is the group window's";
        QTest::mouseClick(&Button(shown, "SaveAndClose"), Qt::LeftButton);
    });
    window.Fill(visit);
    window.show();
    auto* here = window.findChild<VisitorList*>(QStringLiteral("VisitorsHere"));
    ASSERT_EQ(here->Model().Count(), 2);
    // Rows are looked up by visitor id each time, since the edit may refresh the list and an index
    // kept from before might no longer fit.
    here->Model().SetCheckedVisitor(here->Model().Find(m_visitor), false);
    // The double-click runs the editor to its end, as the answerer presses SaveAndClose, so edited
    // is already filled when the next line reads it.
    DoubleClickTile(*here, brown);
    ASSERT_EQ(edited, QList<qint32>{brown});
    // The cleared tick must survive the saved edit. If it came back, the sign-out below would take
    // m_visitor out as well.
    EXPECT_FALSE(here->Model().CheckedVisitor(here->Model().Find(m_visitor)));

    QTest::mouseClick(&Button(window, "LogoutButton"), Qt::LeftButton);
    EXPECT_NE(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), 0) << "unticked, so still signed in";
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(brown), 0);
}

TEST_P(DeskWindowsTest, EditingAnExpectedGroupMemberKeepsTheTicks)
{
    const qint32 brown = AddVisitor(QStringLiteral("Brown!Ann"));
    const qint32 group = ExpectGroup({m_visitor, brown});
    DoLoginGroup window;
    // Has to exist before the double-click, as it notes the editors opened while it is in scope.
    const VisitorEditorOpenings editors;
    window.Fill(group);
    window.show();
    auto* expected = window.findChild<VisitorList*>(QStringLiteral("VisitorAttendees"));
    ASSERT_EQ(expected->Model().Count(), 2) << Messages().toStdString();
    expected->Model().SetCheckedVisitor(expected->Model().Find(m_visitor), false);
    DoubleClickTile(*expected, brown);
    // Exactly one editor is expected: for brown, with the name in its comma form and the group
    // window as its parent.
    EXPECT_EQ(editors.Opened(),
              (std::vector<VisitorEditorOpenings::Opening>{{brown, QStringLiteral("Brown, Ann"), &window}}));
    // Both states are checked, because a refresh that ticked or unticked all members would get one
    // of them right by chance.
    EXPECT_FALSE(expected->Model().CheckedVisitor(expected->Model().Find(m_visitor)));
    EXPECT_TRUE(expected->Model().CheckedVisitor(expected->Model().Find(brown)));
}

INSTANTIATE_TEST_SUITE_P(Engines, DeskWindowsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
