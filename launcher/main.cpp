// Fennick, the launcher and updater: starts the application named in "Config.ini" beside it and
// keeps it up to date from the update server.
#include "foundation/QorApplication.h"
#include "foundation/QtNotifier.h"
#include "launcher/AppDownload.h"
#include "launcher/AppDownloadModel.h"
#include "platform/MachineSettingsFolder.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    MachineSettingsFolder::Settle();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fennick"));
    QApplication::setQuitOnLastWindowClosed(false);

    QtNotifier notifier;
    Notifier::SetCurrent(&notifier);

    AppDownloadModel model(QApplication::applicationDirPath(), AppMain::GetStartMode(QApplication::arguments().mid(1)));
    AppDownload window(model);
    QObject::connect(&model, &AppDownloadModel::Finished, &app, &QApplication::quit, Qt::QueuedConnection);
    model.DoModal();
    const int result = model.Closed() ? 0 : QApplication::exec();
    Notifier::SetCurrent(nullptr);
    return result;
}
