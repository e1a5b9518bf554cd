// The connection window driven as the operator drives it: creating a fresh embedded database and
// connecting to it, the first run, a failed test that stores nothing, the password kept out of
// the stored string and the window, and the right to create a database.
#include "database/ConnectionDialogModel.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseHost.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/Registry.h"
#include "shell/SQLServerConnectionDetails.h"
#include "visitors/LobbrixState.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the real connection window through its named controls and checks what it leaves in the
// settings, the password file and the database folder. Each test gets its own temporary folder, to
// which the configuration variables point until TearDown puts them back. RunWindow queues the
// operator's steps before the blocking DoModal call, and the steps find their widgets through
// Control. A test that wants the ordinary window calls NotFirstRun beforehand, because otherwise
// the first-run path creates the default database by itself.
class ConnectionDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "LBX_MACHINE_CONFIG"}) {
            // Old values are kept by position, and TearDown restores them by walking the same
            // names in the same order. A name added to one list must go into the other at the same
            // place.
            m_saved.append(qgetenv(name));
            qputenv(name, m_folder.filePath(QString::fromLatin1(name)).toUtf8());
        }
        // The settings root is chosen after the variables have been redirected, so this setup
        // makes no settings call while they still point at the user's own folders.
        Registry::SetRegistryRoot(QStringLiteral("Lobbrix"));
        // Qt returns the program's directory without a trailing slash, so one is added here.
        DatabaseHost::SetProgramFolder(QCoreApplication::applicationDirPath() + u'/');
        LobbrixState::Program().Reset();
    }

    void TearDown() override
    {
        LobbrixState::Program().Reset();
        DatabaseHost::SetProgramFolder(QString());
        int i = 0;
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "LBX_MACHINE_CONFIG"})
            qputenv(name, m_saved.at(i++));
    }

    // The tests depend on LastRunAt being present, not on its content: "x" is no time at all. The
    // first-run test is the one that leaves this call out.
    static void NotFirstRun()
    {
        Registry::SaveString(QStringLiteral("General"), QStringLiteral("LastRunAt"), QStringLiteral("x"));
    }

    // Runs DoModal and, once the window is up, the operator's steps; the window is closed with
    // Cancel when the steps leave it open.
    bool RunWindow(SQLServerConnectionDetails& window, const std::function<void()>& steps)
    {
        // A zero timer fires once an event loop runs, which here happens inside DoModal. It has to
        // be queued first because DoModal does not return until the window is done. With the
        // window as context object, the callback is dropped if the window is destroyed.
        QTimer::singleShot(0, &window, [&] {
            steps();
            // Steps that pressed Okay have normally closed the window already. If a step failed to
            // close it, DoModal would block and the test would hang without this click.
            if (window.isVisible())
                QTest::mouseClick(Button(window, "Cancel"), Qt::LeftButton);
        });
        return window.DoModal(nullptr);
    }

    // Looks a widget up by object name and type. An unknown name and a widget of another type both
    // give null, which is recorded as a failure carrying the name. The default type lets Button
    // call it without naming one.
    template <typename Widget = QPushButton>
    static Widget* Control(SQLServerConnectionDetails& window, const char* name)
    {
        Widget* widget = window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QPushButton* Button(SQLServerConnectionDetails& window, const char* name) { return Control(window, name); }
    static QLineEdit* Edit(SQLServerConnectionDetails& window, const char* name)
    {
        return Control<QLineEdit>(window, name);
    }

    QString Shown() const { return m_notifier.Shown(); }

    QTemporaryDir m_folder;
    QList<QByteArray> m_saved;
    // Must stay declared before m_useNotifier, which refers to it: members are built in this order
    // and destroyed in reverse, so the notifier outlives its use.
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
};

TEST_F(ConnectionDialogTest, CreatesAFreshEmbeddedDatabaseAndConnectsToIt)
{
    NotFirstRun();
    // Nothing in the test makes the "site" folder, so creating the database has to cope with a
    // missing parent folder.
    const QString path = m_folder.filePath(QStringLiteral("site/reception.db"));
    SQLServerConnectionDetails window;
    const bool chosen = RunWindow(window, [&] {
        Edit(window, "CreateName")->setText(path);
        QTest::mouseClick(Button(window, "DoCreate"), Qt::LeftButton);
        // Creation has to put the new path into the file box, because Okay is pressed next without
        // the test selecting the file itself.
        EXPECT_EQ(Edit(window, "DatabaseFile")->text(), path);
        QTest::mouseClick(Button(window, "Okay"), Qt::LeftButton);
    });
    ASSERT_TRUE(chosen) << Shown().toStdString();
    const QString stored = ConnectionDialogModel::StoredConnectionString();
    EXPECT_EQ(stored, ConnectionDialogModel::ConnectionStringFor(path));

    // Opened from the stored string rather than from the window, so this shows that the string
    // alone leads to a database with its tables and procedures.
    DatabaseConnection connection(stored);
    EXPECT_TRUE(connection.TableExists(QStringLiteral("Visitor")));
    EXPECT_FALSE(connection.RunProcedure(QStringLiteral("lbx_SchemaVersion"), {}).isEmpty());
}

TEST_F(ConnectionDialogTest, FirstRunCreatesTheEmbeddedDatabaseWithoutShowingTheWindow)
{
    SQLServerConnectionDetails window;
    // Stays false both when the steps do not run and when they run with the window hidden, so
    // either course passes.
    bool shown = false;
    // The steps may also run while the creation's progress window lets events through.
    const bool chosen = RunWindow(window, [&] { shown = window.isVisible(); });
    ASSERT_TRUE(chosen) << Shown().toStdString();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(QFileInfo::exists(ConnectionDialogModel::DefaultDatabasePath()));
    EXPECT_EQ(ConnectionDialogModel::StoredConnectionString(), ConnectionDialogModel::DefaultConnectionString());
    EXPECT_TRUE(Shown().contains(QStringLiteral("Is this the first time you have run Lobbrix?")));
}

TEST_F(ConnectionDialogTest, FailedTestShowsTheErrorAndStoresNothing)
{
    NotFirstRun();
    // Nothing listens on port 1 of this PC: the connection is refused at once.
    const QString port = QStringLiteral("1");

    SQLServerConnectionDetails window;
    const bool chosen = RunWindow(window, [&] {
        Control<QRadioButton>(window, "Server")->setChecked(true);
        Control<QRadioButton>(window, "UseSQLAccount")->setChecked(true);
        Edit(window, "Port")->setText(port);
        Edit(window, "Username")->setText(QStringLiteral("desk"));
        Edit(window, "Password")->setText(QStringLiteral("s3cret;pw"));
        // The steps end here with the window still open, so RunWindow presses Cancel and DoModal
        // returns false.
        QTest::mouseClick(Button(window, "Test"), Qt::LeftButton);
    });
    EXPECT_FALSE(chosen);
    // Fatal, because the next line takes the front of the list, which must not be empty.
    ASSERT_EQ(m_notifier.Messages().size(), 1u) << Shown().toStdString();
    const RecordingNotifier::Message& message = m_notifier.Messages().front();
    EXPECT_TRUE(message.title.startsWith(QStringLiteral("Error "))) << message.title.toStdString();
    EXPECT_TRUE(message.text.startsWith(QStringLiteral("Error connecting to server: "))) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(QStringLiteral("Cannot open the database"))) << message.text.toStdString();
    EXPECT_FALSE(message.text.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(ConnectionDialogModel::StoredConnectionString().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ConnectionInfo::DefaultPasswordFile()));
}

TEST_F(ConnectionDialogTest, PasswordGoesToThePasswordFileAndIsNeverShownBack)
{
    NotFirstRun();
    SQLServerConnectionDetails window;
    ASSERT_TRUE(RunWindow(window, [&] {
        Control<QRadioButton>(window, "Server")->setChecked(true);
        Control<QRadioButton>(window, "UseSQLAccount")->setChecked(true);
        EXPECT_EQ(Edit(window, "Password")->echoMode(), QLineEdit::Password);
        Edit(window, "Username")->setText(QStringLiteral("desk"));
        // The semicolon also separates the parts of a connection string, so this password would be
        // cut in two if it were simply joined into one.
        Edit(window, "Password")->setText(QStringLiteral("s3cret;pw"));
        QTest::mouseClick(Button(window, "Okay"), Qt::LeftButton);
    })) << Shown().toStdString();
    const QString stored = ConnectionDialogModel::StoredConnectionString();
    EXPECT_TRUE(stored.contains(QStringLiteral("User Id=desk"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    QFile passwords(ConnectionInfo::DefaultPasswordFile());
    ASSERT_TRUE(passwords.open(QIODevice::ReadOnly));
    EXPECT_TRUE(passwords.readAll().contains("s3cret;pw"));

    // The same window is run a second time to see what it fills in from the stored details. The
    // steps change nothing and Cancel ends the run, so its result is not needed.
    RunWindow(window, [&] {
        EXPECT_EQ(Edit(window, "Username")->text(), QStringLiteral("desk"));
        EXPECT_TRUE(Edit(window, "Password")->text().isEmpty());
    });
}

TEST_F(ConnectionDialogTest, CreationNeedsTheRightToAdminister)
{
    struct Case
    {
        const char* name;
        qint16 operatorId;
        bool supervisor;
        bool databaseExists;
        bool may;
    };
    // With nobody signed on, the answer depends on whether a database exists: allowed without one,
    // refused with one. For a signed-on operator the supervisor flag decides, so Desk is refused
    // even though there is no database yet.
    const Case cases[] = {{"", 0, false, false, true},
                          {"", 0, false, true, false},
                          {"Desk", 3, false, false, false},
                          {"Boss", 1, true, true, true}};
    for (const Case& c : cases) {
        LobbrixState state;
        state.OperatorName = QString::fromLatin1(c.name);
        state.OperatorId = c.operatorId;
        state.OperatorIsSupervisor = c.supervisor;
        EXPECT_EQ(SQLServerConnectionDetails::MayAdminister(state, c.databaseExists), c.may) << c.name;
    }

    // A database exists and nobody has signed on: nothing is created, even through the model.
    NotFirstRun();
    // The file old.db is not created by this test; the stored string alone has to count as an
    // existing database.
    Registry::SaveStringHKLM(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QStringLiteral("ConnStr"),
                             ConnectionDialogModel::ConnectionStringFor(m_folder.filePath(QStringLiteral("old.db"))));
    const QString path = m_folder.filePath(QStringLiteral("new.db"));
    SQLServerConnectionDetails window;
    RunWindow(window, [&] {
        EXPECT_FALSE(Control<QGroupBox>(window, "FramePlus1")->isEnabled());
        EXPECT_FALSE(window.Model().CreateDatabase(path, false));
    });
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
