// Lobbrix, the visitor-management program: the application, its main window and the start-up.
#include "foundation/QtNotifier.h"
#include "shell/BasicFirstRunSetup.h"
#include "shell/EmbeddedConnectionSetup.h"
#include "shell/LobbrixStartup.h"
#include "shell/MainWindow.h"
#include "shell/QtInputBox.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lobbrix"));

    QtNotifier notifier;
    Notifier::SetCurrent(&notifier);

    MainWindow window;
    window.show();

    EmbeddedConnectionSetup connection;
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
    return result;
}
