// The appointment editors' wiring: the key "A" outside the comments box asks for an attendee,
// the staff search's pick reaches the stored row, a double-click on a visitor opens the visitor
// editor, as the appointments window's edit command does, and the buttons close the window.
#include "AppointmentFixture.h"
#include "visitors/ModalWindow.h"
#include "visitors/VisitorEditorOpenings.h"

#include "diary/AppointmentDetails.h"
#include "diary/AppointmentEditor.h"
#include "diary/AppointmentEditorSingle.h"
#include "diary/OverviewAppointments.h"
#include "reports/LobbrixReport.h"
#include "reports/LobbrixReportModel.h"
#include "reports/ReportRow.h"
#include "shell/MenuCommand.h"
#include "staff/FindOrAddStaff.h"
#include "visitors/FindOrAddVisitor.h"
#include "visitors/VisitorList.h"
#include "visitors/VisitorSmallPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using AppointmentWindowsTest = AppointmentTest;

// Acts on the window of the type once it shows modally; the editor is a shown dialog too, so the
// window is the modal one over it.
template <typename Window> void WhenModal(std::function<void(Window&)> act)
{
    // The zero timer fires only once an event loop runs, and the loop of the modal dialog is meant
    // to be that one. So WhenModal() has to be called before the click or key that opens the
    // dialog, and nothing in between may process events. The lambda holds its own copy of act
    // because this function has returned by the time it runs.
    QTimer::singleShot(0, [act] {
        // The cast gives null both when no modal window is up and when it is of another type.
        // ASSERT_NE then leaves only this lambda, and the test body goes on, so callers also check
        // that act really ran.
        auto* shown = dynamic_cast<Window*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        act(*shown);
    });
}

// The same letter is sent twice with the focus in different places: in the comments box it stays
// text, on the list of times it opens the visitor search.
TEST_P(AppointmentWindowsTest, TheKeyAOutsideTheCommentsAddsAnAttendee)
{
    // One entry per opened search, holding the company it started with, so the size doubles as the
    // count of openings.
    std::vector<QString> searches;
    const auto pickGreen = [&searches](FindOrAddVisitor& search) {
        auto* company = search.findChild<QLineEdit*>(QStringLiteral("VisitorCompany"));
        searches.push_back(company->text());
        // Selecting the text first makes the typed "hoo" replace the company already in the box
        // instead of being added to it.
        company->selectAll();
        QTest::keyClicks(company, QStringLiteral("hoo"));
        QTest::keyClicks(search.findChild<QLineEdit*>(QStringLiteral("VisitorName")), QStringLiteral("green1"));
        // A search still on screen would keep its modal loop running and the test would hang, so
        // it is rejected after the failure is noted.
        if (search.isVisible()) {
            ADD_FAILURE() << "the digit did not pick the match";
            search.reject();
        }
    };
    const std::vector<qint32> rows = AddGroup({m_visitor, m_brown}, At(10, 0, 1));

    AppointmentEditor editor;
    editor.Model().Open(rows.front());
    editor.Show();
    editor.show();
    auto* comments = editor.findChild<QLineEdit*>(QStringLiteral("Comments"));
    ASSERT_NE(comments, nullptr);
    comments->setFocus();
    QTest::keyClicks(comments, QStringLiteral("a"));
    EXPECT_EQ(comments->text(), QStringLiteral("a"));
    EXPECT_TRUE(searches.empty());

    auto* times = editor.findChild<QListWidget*>(QStringLiteral("ExpectedArrivalTime"));
    // The focus leaves the comments before the key is sent, and the answer is queued before it
    // too, since the search blocks until it is closed.
    times->setFocus();
    WhenModal<FindOrAddVisitor>(pickGreen);
    QTest::keyClicks(times, QStringLiteral("A"));
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches.front(), QStringLiteral("Acme")) << "the first attendee's company";
    // Two attendees came from AddGroup() and the search added Green, which makes three.
    EXPECT_EQ(editor.Model().Attendees.Count(), 3);

    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());
    // Counted in the table, not in the model: the two rows of the group plus a new one for the
    // third attendee.
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Comments FROM Appointments WHERE Id = ?"), {rows.front()}).ToText(),
              QStringLiteral("a"));
}

TEST_P(AppointmentWindowsTest, TheStaffSearchsPickIsStored)
{
    AppointmentEditorSingle editor;
    bool searched = false;
    // Queued well ahead of the click on LoadNewStaff. The references it captures stay valid
    // because the search opens and closes while this test body is still running.
    WhenModal<FindOrAddStaff>([this, &editor, &searched](FindOrAddStaff& search) {
        searched = true;
        EXPECT_EQ(search.SelectedId(), m_host) << "the search starts at the appointment's host";
        EXPECT_EQ(search.parentWidget(), &editor);
        auto* box = search.findChild<QLineEdit*>(QStringLiteral("StaffSearchBox"));
        box->setFocus();
        // "whi" fits White, the second host, and Return makes that match the selected one; the id
        // is checked before OK closes the search.
        QTest::keyClicks(box, QStringLiteral("whi"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(search.SelectedId(), m_otherHost);
        QTest::mouseClick(&ModalWindow::Button(search, "OK"), Qt::LeftButton);
    });
    editor.Model().OpenNew(m_visitor, m_host, QDate::currentDate());
    editor.Show();
    editor.show();
    // The appointment is new and has no stored row yet, so there is nothing to delete.
    EXPECT_FALSE(editor.findChild<QPushButton*>(QStringLiteral("bDeleteAppointment"))->isVisible());
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("LoadNewStaff")), Qt::LeftButton);
    // Without this flag a search that never opened would skip the checks inside the lambda
    // unnoticed.
    EXPECT_TRUE(searched);
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("SaveAndClose")), Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());
    ASSERT_TRUE(editor.Model().Saved) << Messages().toStdString();
    // A fresh object loads the row by its id, so the host compared is the one in the database and
    // not the one the editor still holds.
    AppointmentDetails stored;
    ASSERT_TRUE(stored.Load(editor.Model().AppointmentId));
    EXPECT_EQ(stored.Staff->StaffId, m_otherHost);
}

TEST_P(AppointmentWindowsTest, ADoubleClickOnAVisitorOpensTheVisitorEditorOverTheWindow)
{
    // Created before the first double-click so that both openings are recorded, each with the
    // visitor's id, the name as shown and the window it belongs to.
    const VisitorEditorOpenings editors;
    const auto doubleClick = [](VisitorSmallPanel& tile) {
        QTest::mouseDClick(&tile, Qt::LeftButton, {}, QPoint(tile.width() / 2, 40));
    };

    AppointmentEditorSingle single;
    single.Model().OpenNew(m_visitor, m_host, QDate::currentDate());
    single.Show();
    single.show();
    doubleClick(*single.findChild<VisitorSmallPanel*>(QStringLiteral("VisitorPanel")));

    const std::vector<qint32> rows = AddGroup({m_visitor, m_brown}, At(10, 0, 1));
    AppointmentEditor group;
    group.Model().Open(rows.front());
    group.Show();
    group.show();
    for (VisitorSmallPanel* tile : group.findChild<VisitorList*>(QStringLiteral("VisitorAttendees"))
                                       ->findChildren<VisitorSmallPanel*>()) {
        // The list can hold hidden tiles as well, so only a visible one showing Brown is clicked.
        // If none fits, nothing is clicked and the comparison below fails for want of its second
        // entry.
        if (tile->isVisible() && tile->Model().VisitorId() == m_brown)
            doubleClick(*tile);
    }
    using Opening = VisitorEditorOpenings::Opening;
    // The whole list is compared, so an extra opening or a changed order fails too. The stored
    // "Smith!John" appears here as "Smith, John".
    EXPECT_EQ(editors.Opened(), (std::vector<Opening>{{m_visitor, QStringLiteral("Smith, John"), &single},
                                                       {m_brown, QStringLiteral("Brown, Ann"), &group}}));
}

TEST_P(AppointmentWindowsTest, TheAppointmentsWindowEditsTheRowsVisitorInTheVisitorEditor)
{
    const qint32 row = AddAppointment(m_brown, At(10, 0, 1));
    OverviewAppointments window(OverviewAppointments::MainWindowLink{});
    window.show();
    window.AppAll();
    ReportContainer& rows = window.Grid().Model().Container();
    // Row indexes start at 1, so a result above 0 means the row was found.
    ASSERT_GT(rows.FindRowWithId(row), 0) << Messages().toStdString();
    rows.SetSelectedIndex(rows.FindRowWithId(row));
    // The signal is emitted by hand in place of a user's click, after the index is set, so that
    // the window learns which appointment the command is about.
    emit window.Grid().Model().RecordSelected(*rows.RowByIndex(rows.FindRowWithId(row)));
    const VisitorEditorOpenings editors;
    qint32 command = MenuCommand::EditVisitor;
    window.MenuRequest(command);
    EXPECT_EQ(editors.Opened(),
              (std::vector<VisitorEditorOpenings::Opening>{{m_brown, QStringLiteral("Brown, Ann"), &window}}));
}

// The four tests above run once per engine, eight runs in all, with EngineName telling them apart
// in the results.
INSTANTIATE_TEST_SUITE_P(Engines, AppointmentWindowsTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
