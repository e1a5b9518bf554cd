// The first-run setup wizard on both engines: the region it selects (the first, or the stored
// one by its id), the buttons page by page, the summary's texts, what Finish stores and what
// closing without it leaves, and the Users page, whose commands exist only while there is no
// account; and the window itself offscreen.
#include "FrontDeskTest.h"

#include "ScriptedInputBox.h"
#include "capture/LbxImage.h"
#include "controls/RButton.h"
#include "database/LbxAdminDatabase.h"
#include "shell/BillingAddressesPage.h"
#include "shell/OperatorSignOn.h"
#include "shell/SetupWizard.h"
#include "shell/SetupWizardModel.h"
#include "shell/UserListPage.h"
#include "visitors/LobbrixState.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

// Tests the wizard at two levels. Most tests drive SetupWizardModel directly: Begin reads the
// regions and the stored settings, the test sets fields and moves with GoTo, and Finish writes to
// the database, which is then read back through Admin or a new LbxImage. The window tests run
// SetupWizard modally, so their steps are queued on a timer before DoModal and end with reject.
// The accounts in the database link the two, since they decide whether Finish succeeds and whether
// the Users page offers its commands.
class SetupWizardTest : public FrontDeskTest
{
protected:
    // Initialises the shared object with the test's database at each call, so a test can read or
    // write a setting at any point without preparing it first.
    LbxAdminDatabase& Admin()
    {
        m_admin.Init(Db());
        return m_admin;
    }
    // Deletes the region's shipping rows first: they refer to the region by id, and the subquery
    // can find that id only while the region still exists.
    void DeleteRegion(const char* name)
    {
        Connection().ExecuteText(
            QStringLiteral("DELETE FROM Shipping WHERE RegionId IN (SELECT Id FROM Regions WHERE Name = ?)"),
            {QString::fromLatin1(name)});
        Connection().ExecuteText(QStringLiteral("DELETE FROM Regions WHERE Name = ?"), {QString::fromLatin1(name)});
    }
    // Looks the id up by name, because the model selects by position in its list and the database
    // stores the id.
    qint32 RegionId(const char* name)
    {
        return Scalar(QStringLiteral("SELECT Id FROM Regions WHERE Name = ?"), {QString::fromLatin1(name)}).ToLong();
    }

    LbxAdminDatabase m_admin;
};

TEST_P(SetupWizardTest, TheFirstRegionOrTheStoredOneByItsIdIsSelected)
{
    SetupWizardModel fresh;
    fresh.Begin(Db());
    EXPECT_EQ(fresh.RegionEntries(),
              (QStringList{QStringLiteral("United Kingdom"), QStringLiteral("Republic of Ireland"),
                           QStringLiteral("Rest of Europe")}));
    // With nothing stored, the selection is the first position, 0, and the company name is empty.
    EXPECT_EQ(fresh.SelectedRegion, 0);
    EXPECT_EQ(fresh.CompanyName, QString());

    // Ids that are not the positions: the first region is gone.
    DeleteRegion("United Kingdom");
    // Two regions remain, Republic of Ireland at position 0 and Rest of Europe at 1. The stored id
    // therefore has to be turned into position 1; taken as a position it would select the wrong
    // entry.
    Admin().SetAdminLong(QStringLiteral("Region"), RegionId("Rest of Europe"));
    Admin().SetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Northwind"));
    // A new model for each stored state, because Begin is what reads the settings.
    SetupWizardModel stored;
    stored.Begin(Db());
    EXPECT_EQ(stored.SelectedRegion, 1);
    EXPECT_EQ(stored.CompanyName, QStringLiteral("Northwind"));

    // A stored region that is gone selects the first.
    Admin().SetAdminLong(QStringLiteral("Region"), 999);
    // No region has the id 999, so the selection falls back to 0 rather than to no selection.
    SetupWizardModel gone;
    gone.Begin(Db());
    EXPECT_EQ(gone.SelectedRegion, 0);
}

TEST_P(SetupWizardTest, TheButtonsFollowThePageAndTheCompanyName)
{
    SetupWizardModel model;
    model.Begin(Db());
    struct Case
    {
        const char* company;
        int page;
        bool back, next, finish;
    };
    // Back needs a page after the first, Next a company name and a page before the last, and
    // Finish the last page, 4. GoTo itself does not ask for a company name, which is how the last
    // case reaches page 3 without one and finds only Back enabled.
    for (const Case c :
         {Case{"", 0, false, false, false}, Case{"N", 0, false, true, false}, Case{"N", 2, true, true, false},
          Case{"N", 4, true, false, true}, Case{"", 3, true, false, false}}) {
        model.CompanyName = QString::fromLatin1(c.company);
        model.GoTo(c.page);
        EXPECT_EQ(model.CurrentPage(), c.page);
        EXPECT_EQ(model.BackEnabled(), c.back) << c.page;
        EXPECT_EQ(model.NextEnabled(), c.next) << c.page;
        EXPECT_EQ(model.FinishEnabled(), c.finish) << c.page;
    }
    // Back on the first page and Next on the last go nowhere.
    model.Next();
    EXPECT_EQ(model.CurrentPage(), 4);
    model.GoTo(0);
    model.Back();
    EXPECT_EQ(model.CurrentPage(), 0);
}

TEST_P(SetupWizardTest, TheSummaryNamesTheCompanyRegionAddressesUsersAndCamera)
{
    AddUser(QStringLiteral("Boss"), QStringLiteral("pw"), true);
    // Added after Boss but expected before it in the summary: the users are listed by name, not in
    // the order they were made.
    AddUser(QStringLiteral("Anna"));
    SetupWizardModel model;
    model.Begin(Db());
    model.CompanyName = QStringLiteral("Northwind");
    model.SelectedRegion = 1;
    // Both this test and the next visit the capture page before they use Capture().
    model.GoTo(SetupWizardModel::CapturePage);
    const QList<UserAccount> users = OperatorSignOn::GetUsers();
    // Compares the whole text, line ends included, so any change to the wording or the blank lines
    // in the model shows up here. Position 1 appears as the region's name, and the capture line is
    // the one for a station without a Canon camera.
    EXPECT_EQ(model.Summary({}, users).toStdString(),
              QStringLiteral("The following information will be configured:\r\n\r\nCompany Name: Northwind\r\n"
                             "Location: Republic of Ireland\r\n\r\n"
                             "There are no Billing Addresses are currently configured.\r\n\r\n"
                             "The following users are available:\r\n- Anna\r\n- Boss\r\n\r\n"
                             "Non Canon camera configured to capture images")
                  .toStdString());
    // The addresses exist only in memory; Summary works from the lists it is given, which is why
    // the second call can leave out the users stored above.
    auto first = std::make_shared<Consumables::ConsumablesOrderAddrInfo>();
    first->Name = QStringLiteral("Accounts");
    first->CompanyName = QStringLiteral("Northwind");
    auto second = std::make_shared<Consumables::ConsumablesOrderAddrInfo>();
    second->Name = QStringLiteral("Stores");
    second->CompanyName = QStringLiteral("Northwind Depot");
    model.Capture()->Settings.UseCanon = true;
    const QString summary = model.Summary({first, second}, {});
    // With an empty user list the heading remains, followed directly by the blank line.
    EXPECT_TRUE(summary.contains(QStringLiteral("\r\n\r\nThe following Billing Addresses have been added:\r\n"
                                                "- Accounts at Northwind\r\n- Stores at Northwind Depot\r\n\r\n"
                                                "The following users are available:\r\n\r\n")))
        << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(QStringLiteral("\r\nA Canon camera will be used to capture images")));
}

TEST_P(SetupWizardTest, FinishStoresTheCompanyRegionAndCaptureAndWaitsForASupervisor)
{
    SetupWizardModel model;
    model.Begin(Db());
    ASSERT_TRUE(model.UsersCommandsAllowed()) << "a new database has no account";
    model.CompanyName = QStringLiteral("Northwind");
    // Position 2 in the list, Rest of Europe; its id is what has to be found in the database at
    // the end.
    model.SelectedRegion = 2;
    model.GoTo(SetupWizardModel::CapturePage);
    model.Capture()->Settings.Style = 2;
    model.GoTo(SetupWizardModel::FinishPage);
    // Nobody is a supervisor yet, so Finish refuses with one message box and stores nothing, not
    // even the company name.
    EXPECT_FALSE(model.Finish());
    EXPECT_EQ(BoxesTitled(QStringLiteral("Lobbrix Setup Wizard")).size(), 1);
    EXPECT_EQ(Admin().GetAdminString(QStringLiteral("CompanyName"), QString()), QString());

    // The first account made here becomes a supervisor; the next one does not.
    const qint32 first = AddUser(QStringLiteral("Admin"), QStringLiteral("pw"));
    // AddUser makes an ordinary account here; the promotion comes from AccountAdded, which has to
    // be told the id of the new account.
    model.AccountAdded(first);
    const qint32 second = AddUser(QStringLiteral("Anna"), QStringLiteral("pw"));
    model.AccountAdded(second);
    const QList<UserAccount> users = OperatorSignOn::GetUsers();
    // The checks below rely on the order by name: Admin is first and Anna second.
    ASSERT_EQ(users.size(), 2);
    EXPECT_TRUE(users[0].Supervisor);
    EXPECT_FALSE(users[1].Supervisor);

    // The same model now succeeds. The refusal kept the company, region and capture style, so
    // nothing has to be entered again.
    EXPECT_TRUE(model.Finish());
    EXPECT_EQ(Admin().GetAdminString(QStringLiteral("CompanyName"), QString()), QStringLiteral("Northwind"));
    EXPECT_EQ(Admin().GetAdminLong(QStringLiteral("Region"), 0), RegionId("Rest of Europe"));
    // A separate object loads the settings, so the values checked come from the database and not
    // from the model's own copy.
    LbxImage stored;
    QString prefix;
    stored.LoadSettings(Db(), prefix);
    EXPECT_EQ(stored.Settings.Style, 2);
    // The area nobody calibrated is stored as an uncalibrated station has it.
    EXPECT_EQ(stored.Settings.Height, 64.0f);
    EXPECT_EQ(stored.Settings.LeftPos, 1.0f);
    EXPECT_EQ(stored.Settings.TopPos, 1.0f);

    // With no region to select, Finish leaves the stored region as it is.
    for (const char* name : {"United Kingdom", "Republic of Ireland", "Rest of Europe"})
        DeleteRegion(name);
    Admin().SetAdminLong(QStringLiteral("Region"), 42);
    SetupWizardModel none;
    none.Begin(Db());
    // An empty list gives -1, which Finish must not turn into an id; the 42 stored above shows
    // whether it wrote anything.
    EXPECT_EQ(none.SelectedRegion, -1);
    none.CompanyName = QStringLiteral("Southwind");
    none.GoTo(SetupWizardModel::FinishPage);
    // Passes the check for a supervisor because the account promoted earlier is still there. The
    // same accounts close the Users commands for this new model.
    EXPECT_TRUE(none.Finish());
    EXPECT_EQ(Admin().GetAdminLong(QStringLiteral("Region"), 0), 42);
    EXPECT_FALSE(none.UsersCommandsAllowed());
}

TEST_P(SetupWizardTest, TheWindowKeepsTheCompanyOnBackAndClosingStoresNothing)
{
    ScriptedInputBox input;
    SetupWizard wizard(input);
    bool acted = false;
    // DoModal blocks until the window closes, so the steps are queued first and run once its event
    // loop starts.
    QTimer::singleShot(0, [&] {
        acted = true;
        auto* next = wizard.findChild<QPushButton*>(QStringLiteral("cmdNext"));
        auto* back = wizard.findChild<QPushButton*>(QStringLiteral("cmdBack"));
        auto* company = wizard.findChild<QLineEdit*>(QStringLiteral("CompanyName"));
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Lobbrix Setup Wizard"));
        EXPECT_FALSE(next->isEnabled());
        QTest::keyClicks(company, QStringLiteral("Northwind"));
        EXPECT_TRUE(next->isEnabled());
        // The signal is sent directly because the combo box emits activated for a user's choice,
        // not when the index is set from code.
        wizard.findChild<QComboBox*>(QStringLiteral("CompanyLocation"))->activated(2);
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_EQ(company->text(), QStringLiteral("Northwind"));
        EXPECT_EQ(wizard.Model().SelectedRegion, 2);
        // Four clicks, from page 0 to the last page, 4. The company name and the region have
        // survived the way back, so Next is enabled throughout.
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(wizard.Model().CurrentPage(), SetupWizardModel::FinishPage);
        EXPECT_TRUE(wizard.findChild<QPushButton*>(QStringLiteral("cmdFinish"))->isEnabled());
        // The text edit returns plain line feeds, so the expected text has these where the model's
        // summary has carriage returns as well.
        EXPECT_TRUE(wizard.findChild<QPlainTextEdit*>(QStringLiteral("Summary"))
                        ->toPlainText()
                        .contains(QStringLiteral("Company Name: Northwind\nLocation: Rest of Europe")));
        // The close box.
        wizard.reject();
    });
    EXPECT_FALSE(wizard.DoModal(Db()));
    // Without this the test could pass with none of the steps above having run.
    ASSERT_TRUE(acted);
    EXPECT_EQ(Admin().GetAdminString(QStringLiteral("CompanyName"), QString()), QString());
    // Getting back the default of -1 shows that no region was stored, although one was chosen in
    // the window.
    EXPECT_EQ(Admin().GetAdminLong(QStringLiteral("Region"), -1), -1);
}

TEST_P(SetupWizardTest, ReturnGoesOnAndTheFirstAccountIsListedAsTheSupervisorItBecomes)
{
    // The script answers in the order of the questions: first the account's name, then its
    // password.
    ScriptedInputBox input({QStringLiteral("Admin"), QStringLiteral("pw")});
    SetupWizard wizard(input);
    QTimer::singleShot(0, [&] {
        auto* company = wizard.findChild<QLineEdit*>(QStringLiteral("CompanyName"));
        QTest::keyClicks(company, QStringLiteral("Northwind"));
        QTest::keyClick(company, Qt::Key_Return);
        EXPECT_EQ(wizard.Model().CurrentPage(), SetupWizardModel::AddressesPage);
        // This time the key goes to the wizard itself, so Return must work without the company
        // field having the key press.
        QTest::keyClick(&wizard, Qt::Key_Return);
        EXPECT_EQ(wizard.Model().CurrentPage(), SetupWizardModel::UsersPage);
        auto* add = wizard.findChild<RButton*>(QStringLiteral("cmdAddUser"));
        ASSERT_NE(add, nullptr);
        emit add->Click();
        auto* list = wizard.findChild<QTreeWidget*>(QStringLiteral("UsersList"));
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Admin"));
        // The new account is in the list at once and already shown with the rank it gets as the
        // first account, without the page being opened again.
        EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Supervisor"));
        wizard.reject();
    });
    wizard.DoModal(Db());
}

TEST_P(SetupWizardTest, TheUsersPageHasNoCommandsWhileAccountsExist)
{
    AddUser(QStringLiteral("Boss"), QStringLiteral("pw"), true);
    // Answers are ready even though none should be used: if the page did ask, an account would be
    // added and the question recorded, and the checks at the end would fail.
    ScriptedInputBox input({QStringLiteral("Intruder"), QStringLiteral("pw")});
    SetupWizard wizard(input);
    int menus = 0;
    // Replaces the showing of the menu with a counter, so a menu that did open would be counted
    // instead of waiting for a choice.
    wizard.Users().popUp = [&](QMenu&) { ++menus; };
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(wizard.findChild<QLineEdit*>(QStringLiteral("CompanyName")), QStringLiteral("Northwind"));
        // Two clicks lead from the company page past the addresses to the Users page.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(wizard.findChild<QPushButton*>(QStringLiteral("cmdNext")), Qt::LeftButton);
        EXPECT_EQ(wizard.Model().CurrentPage(), SetupWizardModel::UsersPage);
        EXPECT_FALSE(wizard.findChild<QWidget*>(QStringLiteral("cmdAddUser"))->isVisible());
        auto* list = wizard.findChild<QTreeWidget*>(QStringLiteral("UsersList"));
        EXPECT_EQ(list->topLevelItemCount(), 1);
        if (list->topLevelItemCount() == 1) {
            EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Supervisor"));
            // Signals a click on the account's row, which must not bring up a menu while the
            // commands are closed.
            list->itemClicked(list->topLevelItem(0), 0);
        }
        wizard.reject();
    });
    wizard.DoModal(Db());
    // Checked after the window has closed: no menu, no new account and no question asked.
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(OperatorSignOn::GetUsers().size(), 1);
    EXPECT_TRUE(input.Questions().isEmpty());
}

// Runs each test above once on SQLite and once on PostgreSQL, with EngineName supplying the suffix
// of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, SetupWizardTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
