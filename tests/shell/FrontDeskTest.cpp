/*
 * Base fixture steps and dialog helpers for tests that open modal windows. Set-up and tear-down
 * reset the program-wide state around the database fixture's own steps, so one test's data does
 * not reach the next. A modal call blocks its caller, so a test registers its answers first with
 * WhenSignOnShows or WhenDialogShows. Timers then run them from inside the dialog's own event
 * loop.
 */
#include "FrontDeskTest.h"

#include "database/DBQuery.h"
#include "database/LocationList.h"
#include "shell/OperatorSignOn.h"
#include "visitors/LobbrixState.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

namespace {
QDialog* ShownSignOn();
} // namespace

void FrontDeskTest::SetUp()
{
    m_unansweredSignOn.setInterval(8000);
    QObject::connect(&m_unansweredSignOn, &QTimer::timeout, [] {
        // Rejecting the window ends its modal loop, so a forgotten answer fails the test instead
        // of hanging it.
        if (QDialog* dialog = ShownSignOn()) {
            ADD_FAILURE() << "a sign-on window was shown that the test did not answer";
            dialog->reject();
        }
    });
    m_unansweredSignOn.start();
    m_settings = std::make_unique<SettingsSandbox>();
    LobbrixState::Program().Reset();
    DatabaseTest::SetUp();
    if (HasFatalFailure())
        return;
}

void FrontDeskTest::TearDown()
{
    DatabaseTest::TearDown();
    LobbrixState::Program().Reset();
    LocationList::Program().Clear();
    m_settings.reset();
}

qint32 FrontDeskTest::AddUser(const QString& name, const QString& password, bool supervisor)
{
    Db().RunQueryString(QStringLiteral("CreateUser"), name, 16);
    // Takes the highest id as the new account's, so ids must rise with each insert.
    const qint32 id = Scalar(QStringLiteral("SELECT MAX(Id) FROM Users")).ToLong();
    if (!password.isEmpty()) {
        EXPECT_TRUE(OperatorSignOn::SetUserPassword(id, password));
    }
    if (supervisor) {
        DBQuery query = Db().CreateQuery(QStringLiteral("SetUserType"));
        query.AddIntParameter(QStringLiteral("@Id"), id);
        query.AddBooleanParameter(QStringLiteral("@Type"), true);
        query.ExecuteQuery();
    }
    return id;
}

QStringList FrontDeskTest::BoxesTitled(const QString& title) const
{
    QStringList texts;
    for (const RecordingNotifier::Message& message : m_notifier.Messages()) {
        if (message.title == title)
            texts.append(message.text);
    }
    return texts;
}

namespace {

QDialog* ShownDialog(const QString& objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible())
            return qobject_cast<QDialog*>(widget);
    }
    return nullptr;
}

QDialog* ShownSignOn()
{
    return ShownDialog(QStringLiteral("DoUserLogin"));
}

// Looks again every 10 ms until the steps have run and the dialog is gone. After 5 seconds it
// rejects a dialog still open and stops; if none ever appeared, it ends without a failure.
void Poll(const QString& objectName, std::function<void(QDialog&)> steps, QElapsedTimer started)
{
    QDialog* dialog = ShownDialog(objectName);
    if (dialog && steps) {
        steps(*dialog);
        // Cleared so that later rounds only wait for the dialog to close.
        steps = nullptr;
    }
    if (started.elapsed() > 5000) {
        if (dialog)
            dialog->reject();
        return;
    }
    if (steps || ShownDialog(objectName))
        QTimer::singleShot(10, [objectName, steps, started] { Poll(objectName, steps, started); });
}

} // namespace

void WhenSignOnShows(std::function<void(QDialog&)> steps)
{
    WhenDialogShows(QStringLiteral("DoUserLogin"), std::move(steps));
}

void WhenDialogShows(const QString& objectName, std::function<void(QDialog&)> steps)
{
    QElapsedTimer started;
    started.start();
    QTimer::singleShot(0, [objectName, steps, started] { Poll(objectName, steps, started); });
}
