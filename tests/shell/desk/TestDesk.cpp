// Sets up a desk for the test runs' background Lobbrix, in the folders of the environment it runs
// in: the embedded database at its default place, made as the connection window makes one, with a
// company and one operator without a password (so that Lobbrix signs on without its window), and
// the connection stored in the machine-wide settings. tools/with-desk runs it once, then starts
// Lobbrix on that desk.
#include "database/ConnectionDialogModel.h"
#include "database/DatabaseHost.h"
#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"
#include "foundation/LbxError.h"
#include "foundation/Registry.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    DatabaseHost::SetProgramFolder(QCoreApplication::applicationDirPath());
    const QString file = ConnectionDialogModel::DefaultDatabasePath();
    if (QFileInfo::exists(file)) {
        std::fprintf(stderr, "lbx-test-desk: %s exists already\n", qPrintable(file));
        return 1;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    ConnectionDialogModel connection;
    connection.Load(ConnectionDialogModel::DefaultConnectionString());
    connection.SetMayAdminister(true);
    if (!connection.CreateDatabase(file, true) || !connection.Store()) {
        std::fprintf(stderr, "lbx-test-desk: cannot set up the database %s\n", qPrintable(file));
        return 1;
    }
    try {
        LbxDatabase& database = LbxDatabase::Instance();
        database.Init(ConnectionDialogModel::StoredConnectionString());
        database.RunQueryString(QStringLiteral("CreateUser"), QStringLiteral("Desk"), 16);
        LbxAdminDatabase admin;
        admin.Init(database);
        admin.SetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Test Desk Ltd"));
        database.Shutdown();
        // A desk that has started before: no connection window at its start.
        Registry::SetRegistryRoot(QStringLiteral("Lobbrix"));
        Registry::SaveString(QStringLiteral("General"), QStringLiteral("LastRunAt"),
                             QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    } catch (const LbxError& error) {
        std::fprintf(stderr, "lbx-test-desk: %s\n", qPrintable(error.Description()));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));
    return 0;
}
