// The main window's commands as an operator meets them: every visible, enabled menu item and
// side-bar button of a supervisor's session reaches a handler, the items that open windows, move
// the focus or arrange the frame do what they name, and the main screen's action buttons on people
// who are no longer stored report the failure and carry on.
#include "MainScreenFixture.h"

#include "../CommandWalk.h"

#include "controls/LeftSectionButton.h"
#include "shell/DateTimeSettings.h"
#include "shell/DoUserLogin.h"
#include "shell/MainMenuTable.h"
#include "shell/MainWindow.h"
#include "shell/Overview.h"
#include "visitors/LbxBAS.h"
#include "visitors/VisitorEditorOpenings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

using CommandWalk::CollectItems;
using CommandWalk::ModalAnswerer;

class MainWindowCommandsTest : public MainScreenTest
{
protected:
    void SetUp() override
    {
        MainScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddUser(QStringLiteral("Boss"), QStringLiteral("pw"), true);
        WhenSignOnShows([](QDialog& dialog) {
            auto& signOn = static_cast<DoUserLogin&>(dialog);
            signOn.NameList()->setCurrentIndex(signOn.NameList()->findText(QStringLiteral("Boss")));
            QTest::keyClicks(signOn.PasswordBox(), QStringLiteral("pw"));
            QTest::mouseClick(signOn.OkButton(), Qt::LeftButton);
        });
        ASSERT_TRUE(m_window.LoginUser(true));
        m_window.ApplySiteTerms();
        m_window.CreateOverview();
        m_window.resize(1200, 800);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    // Shows the visitor and the host, as a section window reporting them does.
    void ShowPeople()
    {
        const VisitorData visitor = LbxBAS::LoadVisitorData(m_visitor);
        const StaffData host = LbxBAS::LoadStaffData(m_host);
        m_window.VisitorIsNow(&visitor);
        m_window.StaffMemberIsNow(&host);
    }
    QString ActiveSection() const
    {
        QMdiSubWindow* active = m_window.MdiArea()->activeSubWindow();
        return active && active->widget() ? active->widget()->objectName() : QString();
    }

    MainWindow m_window;
    // The visitor editors the commands open, each cancelled.
    VisitorEditorOpenings m_visitorEditors;
};

TEST_P(MainWindowCommandsTest, EveryVisibleCommandReachesItsHandler)
{
    EXPECT_TRUE(m_window.ItemsWithoutHandler().isEmpty()) << m_window.ItemsWithoutHandler().join(u' ').toStdString();

    // Commands that reach outside the session are held back at the gate once they have reached
    // it: the walk shows that their handler is wired without starting the other program.
    const QStringList heldBack{
        QStringLiteral("ExitProgram"),     // ends the session the walk runs in
        QStringLiteral("mOnlineUpdates"),  // starts the updater
        QStringLiteral("VisitorEditPass"), // starts the designer
        QStringLiteral("StaffEditLayout"), // starts the designer
        QStringLiteral("mHomePage"),       // opens the web browser
        QStringLiteral("mLobbrixManual"),  // opens a document viewer
        QStringLiteral("mHowToGetSupport"),
        QStringLiteral("ChangeTimeDate"),       // starts the desktop's settings
        QStringLiteral("mTestGrab"),            // takes a photo with the camera
        QStringLiteral("GrabImage"),            // the same
        QStringLiteral("GrabStaff"),            // the same
        QStringLiteral("ReportPeopleLoggedIn"), // prints on the report printer
        QStringLiteral("PrintStaffPass"),       // prints a pass
    };
    QStringList reached;
    m_window.SetCommandGate([&reached, &heldBack](const QString& item) {
        reached.append(item);
        return !heldBack.contains(item);
    });
    m_notifier.SetAnswer(false);
    const ModalAnswerer answerer;

    // The items that the menu table says do nothing, and why.
    QStringList inert;
    for (const MainMenuTable::Item& item : MainMenuTable::Items()) {
        if (!item.withoutHandler.isEmpty())
            inert.append(item.name);
    }
    CommandWalk::Findings found;
    for (QAction* menu : m_window.menuBar()->actions()) {
        if (!menu->isVisible() || !menu->menu())
            continue;
        QList<QAction*> items;
        CollectItems(*menu->menu(), items);
        for (QAction* item : items) {
            // Every item is tried with the same people on show, whatever the one before did.
            ShowPeople();
            if (item->isEnabled() && !inert.contains(item->objectName()))
                CommandWalk::Try(
                    item->objectName(), reached, [item] { item->trigger(); }, found);
        }
    }
    for (QObject* child : m_window.findChild<QWidget*>(QStringLiteral("SideBar"))->children()) {
        auto* button = qobject_cast<LeftSectionButton*>(child);
        if (button && button->isVisible())
            CommandWalk::Try(
                button->objectName(), reached, [button] { QTest::mouseClick(button, Qt::LeftButton); }, found);
    }
    m_window.SetCommandGate(nullptr);
    EXPECT_TRUE(found.silent.isEmpty()) << "reached no handler: " << found.silent.join(u' ').toStdString();
    // A supervisor's session with people shown offers every menu; the walk really tried them.
    for (const char* item : {"AddNewVisitor", "SearchStaffbyName", "ArrangeIcons", "StaffWindow", "StaffIDCards",
                             "Defaults", "mnuAdminVisitorTypes", "bHomePage", "bReports"})
        EXPECT_TRUE(found.tried.contains(QString::fromLatin1(item))) << item;
}

TEST_P(MainWindowCommandsTest, TheWindowAndSearchItemsOpenTheirWindowAndPlaceTheFocus)
{
    QApplication::setActiveWindow(&m_window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    const struct
    {
        const char* item;
        // Pressed instead of choosing the item when it has one.
        QKeySequence key;
        const char* section;
        // The control with the input focus afterwards, or nullptr when it does not matter.
        const char* focus;
    } cases[] = {
        {"StaffWindow", QKeySequence(Qt::Key_F3), "OverviewStaff", nullptr},
        {"SearchByName", QKeySequence(), "Overview", "VisitSearchBox"},
        {"StaffIDCards", QKeySequence(), "OverviewStaff", nullptr},
        {"SearchStaffbyName", QKeySequence(), "Overview", "StaffSearchBox"},
        {"VisitorWindow", QKeySequence(Qt::Key_F2), "OverviewVisitors", nullptr},
        {"bHomePage", QKeySequence(), "Overview", "txtBarcode"},
    };
    for (const auto& step : cases) {
        const QString item = QString::fromLatin1(step.item);
        if (!step.key.isEmpty())
            QTest::keySequence(&m_window, step.key);
        else if (LeftSectionButton* button = m_window.SectionButton(item))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            m_window.Item(item)->trigger();
        EXPECT_EQ(ActiveSection(), QString::fromLatin1(step.section)) << step.item;
        if (step.focus) {
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus ? focus->objectName() : QString(), QString::fromLatin1(step.focus)) << step.item;
        }
    }

    // Ctrl+A: the new-visitor editor, with no name typed.
    QTest::keySequence(&m_window, QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(m_visitorEditors.Opened(),
              (std::vector<VisitorEditorOpenings::Opening>{{-1, QString(), m_window.MainScreen()}}));
}

TEST_P(MainWindowCommandsTest, ArrangeIconsLinesTheMinimisedWindowsUpAlongTheBottom)
{
    QList<QMdiSubWindow*> minimised;
    for (const char* title : {"First", "Second", "Third"}) {
        auto* section = new QWidget;
        section->setWindowTitle(QString::fromLatin1(title));
        QMdiSubWindow* sub = m_window.AddSectionWindow(section);
        sub->showMinimized();
        sub->move(40, 40);
        minimised.append(sub);
    }
    m_window.Item(QStringLiteral("ArrangeIcons"))->trigger();
    const int bottom = m_window.MdiArea()->viewport()->height();
    for (int index = 0; index < minimised.size(); ++index) {
        const QRect place = minimised.at(index)->geometry();
        EXPECT_EQ(place.bottom() + 1, bottom) << index;
        if (index > 0)
            EXPECT_EQ(place.left(), minimised.at(index - 1)->geometry().right() + 1) << index;
        else
            EXPECT_EQ(place.left(), 0);
    }
}

TEST_P(MainWindowCommandsTest, ChangeDateOrTimeStartsTheDesktopsSettingsOrSaysTheSystemSetsTheClock)
{
    const struct
    {
        QStringList installed;
        QString expected;
        QStringList arguments;
    } cases[] = {
        {{}, QString(), {}},
        {{QStringLiteral("mate-time-admin")}, QStringLiteral("/usr/bin/mate-time-admin"), {}},
        {{QStringLiteral("time-admin"), QStringLiteral("gnome-control-center")},
         QStringLiteral("/usr/bin/gnome-control-center"),
         {QStringLiteral("datetime")}},
        {{QStringLiteral("systemsettings")}, QStringLiteral("/usr/bin/systemsettings"), {QStringLiteral("kcm_clock")}},
    };
    for (const auto& installed : cases) {
        const std::optional<DateTimeSettings::Program> found = DateTimeSettings::Find([&](const QString& name) {
            return installed.installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
        });
        EXPECT_EQ(found ? found->path : QString(), installed.expected);
        EXPECT_EQ(found ? found->arguments : QStringList(), installed.arguments);
    }

    // With none installed the item says so instead of doing nothing.
    const QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyPath.path().toLocal8Bit());
    m_window.Item(QStringLiteral("ChangeTimeDate"))->trigger();
    qputenv("PATH", path);
    const QStringList boxes = BoxesTitled(QStringLiteral("Change Date or Time"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("The date and time of this computer are set by the system.")));
}

TEST_P(MainWindowCommandsTest, EveryMenuKeyReachesItsCommandWhereverTheFocusIsOnTheMainScreen)
{
    // Every item is enabled: a supervisor, the visitor signed in with the host, both shown.
    SignIn(m_visitor, m_host);
    ShowPeople();
    QApplication::setActiveWindow(&m_window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    QStringList reached;
    m_window.SetCommandGate([&reached](const QString& item) {
        reached.append(item);
        return false;
    });

    // No two commands of the window share a key.
    QHash<QKeySequence, QString> owners;
    for (QAction* action : m_window.findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            EXPECT_FALSE(owners.contains(key))
                << key.toString().toStdString() << ": " << owners.value(key).toStdString() << " and "
                << action->objectName().toStdString();
            owners.insert(key, action->objectName());
        }
    }

    // The places the focus can be on the main screen: its boxes and its lists.
    QList<QWidget*> places;
    for (QWidget* widget : m_window.MainScreen()->findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            places.append(widget);
    }
    for (const char* name : {"txtBarcode", "VisitSearchBox", "StaffSearchBox", "PeopleLoggedIn", "PeopleExpected"}) {
        auto* part = m_window.MainScreen()->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(part, nullptr) << name;
        EXPECT_TRUE(std::any_of(places.cbegin(), places.cend(), [part](QWidget* place) {
            return place == part || part->isAncestorOf(place);
        })) << name;
    }

    for (QWidget* place : places) {
        for (const MainMenuTable::Item& item : MainMenuTable::Items()) {
            // An item the table says does nothing reaches no handler.
            if (item.shortcut.isEmpty() || !item.withoutHandler.isEmpty())
                continue;
            QAction* action = m_window.Item(item.name);
            ASSERT_TRUE(action->isEnabled()) << item.name.toStdString();
            place->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), place) << place->objectName().toStdString();
            reached.clear();
            QTest::keySequence(place, QKeySequence(item.shortcut));
            EXPECT_EQ(reached.join(u' ').toStdString(), item.name.toStdString())
                << item.shortcut.toStdString() << " in " << place->objectName().toStdString();
        }
    }
    m_window.SetCommandGate(nullptr);
}

TEST_P(MainWindowCommandsTest, TheBarcodeBoxKeepsOnlyTheKeysACodeNeeds)
{
    QApplication::setActiveWindow(&m_window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    auto* box = m_window.MainScreen()->findChild<QLineEdit*>(QStringLiteral("txtBarcode"));
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(box, QStringLiteral("V12345"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Home, Qt::AltModifier);
    EXPECT_EQ(box->text(), QStringLiteral("V1234"));
}

// The screen's action buttons on people who are no longer stored (purged, or removed at another
// desk while shown here): each says what failed and the program carries on. Book Appointment is
// also tried from the Visitor menu.
TEST_P(MainWindowCommandsTest, TheActionButtonsOnPeopleNoLongerStoredSayWhatFailed)
{
    m_window.ShowHomePage();
    auto* overview = m_window.findChild<Overview*>();
    ASSERT_NE(overview, nullptr);
    const struct
    {
        const char* button;
        const char* table;
        const char* doing;
        const char* menuItem = nullptr;
    } cases[] = {
        {"bBookAppointment", "Visitor", "booking an appointment"},
        {"bBookAppointment", "Staff", "booking an appointment"},
        {"bBookAppointment", "Visitor", "booking an appointment", "BookIn"},
        // The editors report a missing person themselves.
        {"bEditVisitor", "Visitor", nullptr},
        {"bEditStaff", "Staff", nullptr},
    };
    const ModalAnswerer answerer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        SCOPED_TRACE(c.table);
        SCOPED_TRACE(c.menuItem ? c.menuItem : "button");
        m_visitor = AddVisitor(QStringLiteral("Smith!John"), QStringLiteral("Acme"));
        m_host = AddStaff(QStringLiteral("Jones!Mary"), QStringLiteral("Sales"));
        overview->Model().LoadInVisitor(m_visitor);
        overview->Model().LoadInStaff(m_host);
        const bool visitor = QString::fromLatin1(c.table) == QStringLiteral("Visitor");
        RunScript(QStringLiteral("DELETE FROM %1 WHERE Id = %2")
                      .arg(QString::fromLatin1(c.table))
                      .arg(visitor ? m_visitor : m_host));
        m_notifier.Clear();
        auto* button = overview->findChild<QWidget*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        if (c.menuItem)
            m_window.Item(QString::fromLatin1(c.menuItem))->trigger();
        else
            QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Appointments")).ToLong(), 0);
        if (c.doing) {
            const QStringList notes = BoxesTitled(QStringLiteral("Note"));
            ASSERT_EQ(notes.size(), 1) << Messages().toStdString();
            EXPECT_TRUE(notes.first().contains(QStringLiteral("This happened when ") + QString::fromLatin1(c.doing) +
                                               QStringLiteral(" at ") + QString::fromLatin1(c.button) +
                                               QStringLiteral("_Click")))
                << notes.first().toStdString();
        }
        // The person who is gone has left the screen; the other one is still shown.
        EXPECT_EQ(overview->Model().ShownVisitorId(), visitor ? 0 : m_visitor);
        EXPECT_EQ(overview->Model().ShownStaffId(), visitor ? m_host : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MainWindowCommandsTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace
