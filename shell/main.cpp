// Lobbrix, the visitor-management program: the application, its main window and the start-up.
#include "controls/CreatingDatabase.h"
#include "database/ScriptRunner.h"
#include "foundation/QtNotifier.h"
#include "rendering/QtPrinters.h"
#include "shell/BasicFirstRunSetup.h"
#include "shell/LobbrixStartup.h"
#include "shell/MainWindow.h"
#include "shell/QtInputBox.h"
#include "shell/SQLServerConnectionDetails.h"

#include <QApplication>
#include <QStringList>
#include <memory>

int main(int argc, char* argv[])
{
    // Windows are placed where they were last closed, which a Wayland session does not allow a
    // program to do: where an X display exists the program runs on it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lobbrix"));

    QtNotifier notifier;
    Notifier::SetCurrent(&notifier);
    ScriptRunner::SetProgressWindow([] { return std::make_unique<CreatingDatabase>(); });
    QtPrinters printers;
    Printers::Install(&printers);

    MainWindow window;
    window.show();

    SQLServerConnectionDetails connection(&window);
    QtInputBox input;
    BasicFirstRunSetup firstRun(input);
    window.SetConnectionSetup(&connection);

    LobbrixStartup::Services services;
    services.connection = &connection;
    services.firstRun = &firstRun;
    services.commandLine = QApplication::arguments().mid(1).join(u' ');
    services.ctrlHeld = [] { return QApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); };

    LobbrixStartup startup(window, services);
    const LobbrixStartup::Outcome outcome = startup.Load();
    if (outcome == LobbrixStartup::Outcome::Ended)
        return 0;
    const int result = QApplication::exec();
    Notifier::SetCurrent(nullptr);
    Printers::Install(nullptr);
    return result;
}
