// Lobbrix, the visitor-management program: the application, its main window and the start-up.
#include "controls/CreatingDatabase.h"
#include "database/LbxDatabase.h"
#include "database/ScriptRunner.h"
#include "foundation/QorApplication.h"
#include "foundation/QtNotifier.h"
#include "platform/MachineSettingsFolder.h"
#include "rendering/QtPrinters.h"
#include "shell/LobbrixStartup.h"
#include "shell/MainWindow.h"
#include "shell/QorInternal.h"
#include "shell/QtInputBox.h"
#include "shell/SQLServerConnectionDetails.h"
#include "shell/SetupWizard.h"
#include "shell/TerminationSignal.h"
#include "staff/DoImportCSV.h"

#include <QApplication>
#include <QStringList>
#include <memory>

namespace {

// Qt's database connections belong to the application object: the program-wide connection is
// closed before that object goes, on every way out of main, and never by a static at exit.
class DatabaseClosing
{
public:
    DatabaseClosing() = default;
    DatabaseClosing(const DatabaseClosing&) = delete;
    DatabaseClosing& operator=(const DatabaseClosing&) = delete;
    ~DatabaseClosing() { LbxDatabase::Instance().Shutdown(); }
};

} // namespace

int main(int argc, char* argv[])
{
    MachineSettingsFolder::Settle();
    // Windows are placed where they were last closed, which a Wayland session does not allow a
    // program to do: where an X display exists the program runs on it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lobbrix"));
    const DatabaseClosing databaseClosing;

    QtNotifier notifier;
    const ScopedNotifier useNotifier(notifier);
    ScriptRunner::SetProgressWindow([] { return std::make_unique<CreatingDatabase>(); });
    QtPrinters printers;
    Printers::Install(&printers);

    MainWindow window;
    TerminationSignal termination(window);
    window.show();

    SQLServerConnectionDetails connection(&window);
    connection.SetStaffImport([](const QString& file, QWidget* owner) { DoImportCSV(owner).DoModal(file); });
    QtInputBox input;
    SetupWizard firstRun(input, &window);
    window.SetConnectionSetup(&connection);

    LobbrixStartup::Services services;
    services.connection = &connection;
    services.firstRun = &firstRun;
    services.commandLine = QApplication::arguments().mid(1).join(u' ');
    services.ctrlHeld = [] { return QApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); };
    services.internalUse = [](QWidget* owner) { QorInternal(owner).exec(); };

    LobbrixStartup startup(window, services);
    const LobbrixStartup::Outcome outcome = startup.Load();
    if (outcome == LobbrixStartup::Outcome::Ended)
        return 0;
    if (outcome == LobbrixStartup::Outcome::LoadError)
        return 1;
    termination.Listen();
    const int result = QApplication::exec();
    Printers::Install(nullptr);
    return result;
}
