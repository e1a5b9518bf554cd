// Brinlay, the card layout designer: the application, its message boxes and the start.
#include "designer/dialogs/CardPrinterSlots.h"
#include "designer/program/DesignerProgram.h"
#include "foundation/QorApplication.h"
#include "foundation/QtNotifier.h"
#include "platform/MachineSettingsFolder.h"
#include "rendering/Printers.h"
#include "rendering/QtPrinters.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    MachineSettingsFolder::Settle();
    // Windows go where they were last closed, which a Wayland session does not allow a program to
    // do: where an X display exists the program runs on it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brinlay"));
    // The program ends when its last design window closes, not when the frame alone would.
    QApplication::setQuitOnLastWindowClosed(false);

    QtNotifier notifier;
    const ScopedNotifier useNotifier(notifier);
    QtPrinters printers;
    Printers::Install(&printers);

    DesignerProgram::Services services;
    services.programFile = QApplication::applicationFilePath();
    services.arguments = QApplication::arguments().mid(1);
    DesignerProgram program(std::move(services));
    program.Main();
    const int result = QApplication::exec();
    CardPrinterSlots::Release();
    Printers::Install(nullptr);
    return result;
}
