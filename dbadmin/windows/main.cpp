// Tabulon, the database administration tool: the connection dialog, then the database window on
// the confirmed connection. A database that cannot be opened is reported and the dialog comes
// back; Cancel ends the program, which otherwise runs until its last window closes.
#include "dbadmin/windows/DatabaseView.h"
#include "dbadmin/windows/QueryView.h"
#include "dbadmin/windows/TabulonConnectionDialog.h"
#include "foundation/QorApplication.h"
#include "foundation/QtNotifier.h"
#include "platform/MachineSettingsFolder.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    MachineSettingsFolder::Settle();
    QorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabulon"));
    QtNotifier notifier;
    Notifier::SetCurrent(&notifier);

    // The one query window; it may outlive the database window.
    QueryView queryView;
    const DatabaseView::OpenQuery openQuery = [&queryView](std::shared_ptr<SQLServerConnection> db,
                                                           const QString& text) {
        queryView.DoModeless(std::move(db), text);
    };

    TabulonConnectionDialog dialog;
    for (;;) {
        if (!dialog.DoModal())
            return 0;
        auto* view = new DatabaseView(openQuery);
        if (view->DoView(dialog.Model().ConnectionString()))
            break;
        delete view;
    }
    const int result = QApplication::exec();
    Notifier::SetCurrent(nullptr);
    return result;
}
