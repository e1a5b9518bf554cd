/*
 * Finds the connection string, opens the database with it, and hands layouts to the designer
 * program. OpenLbxDatabase runs its steps in a fixed order, connection, desk tables, locations,
 * visitor types, and reports each stage to the progress window as well as to the error trace.
 * EditLayoutInDesigner relies on DesignerProgramFile for the path and on the main window as the
 * fallback owner. The routines keep no state of their own: results go into the shared database
 * object, the printer list or the main window.
 */
#include "shell/LbxBASShell.h"

#include "database/ConnectionDialogModel.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseVersioning.h"
#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "foundation/LbxError.h"
#include "foundation/ProgramValues.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/Registry.h"
#include "foundation/UTILFiles.h"
#include "foundation/UTILShell.h"
#include "rendering/Printers.h"
#include "shell/EmbeddedConnectionSetup.h"
#include "shell/LbxLoading.h"
#include "shell/MainWindow.h"
#include "visitors/LbxBAS.h"
#include "visitors/LbxBASADO.h"

namespace LbxBAS {

QString ReadConnectionString(const QString& defaultValue)
{
    return Registry::GetStringHKLM(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QStringLiteral("ConnStr"),
                                   defaultValue);
}

QString DefaultConnectionString()
{
    return EmbeddedConnectionSetup::ConnectionStringFor(EmbeddedConnectionSetup::DefaultDatabasePath());
}

bool OpenLbxDatabase(LbxLoading& progress)
{
    ErrorLogging::PushTrace(QStringLiteral("OpenLbxDatabase"));
    progress.Status(1, QStringLiteral("Opening Database"));
    LbxDatabase& database = LbxDatabase::Instance();
    const QString connection = ReadConnectionString(DefaultConnectionString());
    database.Init(connection);
    // A database the desk has not been set up in: its tables are offered before anything reads
    // them. Nobody is signed on yet and the database holds no visitor or staff to lose.
    if (!HasDeskTables(*database.dbConn())) {
        // The model is loaded from the same string that was just opened, so the name in the offer
        // is that of this database: the database name for a server, the file name for any other
        // engine.
        ConnectionDialogModel model;
        model.Load(connection);
        model.SetMayAdminister(true);
        const QString name = model.entries.engine == ConnectionDialogModel::Engine::Server ? model.entries.database
                                                                                           : model.entries.databaseFile;
        if (!model.OfferDeskTables(*database.dbConn(), name)) {
            ErrorLogging::PopTrace();
            return false;
        }
    }

    // One entry is pushed at the top and replaced from here on, so a single PopTrace clears it on
    // either return. When a step throws, no PopTrace runs and the entry stays.
    ErrorLogging::ReplaceTrace(QStringLiteral("ReadLocations"));
    progress.Status(30, QStringLiteral("Reading Locations"));
    LbxBASADO::ReadLocations();

    progress.Status(35, QStringLiteral("Reading Visitor Types"));
    ErrorLogging::ReplaceTrace(QStringLiteral("ReadVisitorTypes"));
    ReadVisitorTypes();
    ErrorLogging::PopTrace();
    return true;
}

bool SelectPrinter(const QString& deviceName)
{
    return Printers::Installed().SelectPrinter(deviceName);
}

QString DesignerProgramFile()
{
    const QString beside = RUtils::JoinPath(ProgramValues::ProgramPath(), QStringLiteral("brinlay"));
    if (UTIL::FileExists(beside))
        return beside;
    const QString appPath =
        Registry::GetStringAbs(QStringLiteral("Software\\Qor\\Brinlay\\General"), QStringLiteral("AppPath"), QString());
    // Falls back to the path beside the program even though no file is there, so the result is
    // never empty and the caller has to test that the file exists.
    return appPath.isEmpty() ? beside : appPath;
}

qint64 EditLayoutInDesigner(const QString& name, QWidget* owner)
{
    const QString designer = DesignerProgramFile();
    if (!UTIL::FileExists(designer)) {
        RUtils::ShowInfo(QStringLiteral("Cannot find the Brinlay application. If Brinlay is on your system please run "
                                        "and exit it once before retrying this operation."),
                         QStringLiteral("Note"));
        return 0;
    }
    qint64 processId = 0;
    if (!UTIL::ShellOpenWithArgs(owner ? owner : MainWindow::Program(), designer, {ResolveLayoutPath(name)},
                                 &processId))
        return 0;
    return processId;
}

void ShowStatusMessage(const QString& text)
{
    // Before the main window exists, or after it has gone, the text is dropped.
    if (MainWindow* window = MainWindow::Program())
        window->ShowMsg(text);
}

} // namespace LbxBAS
