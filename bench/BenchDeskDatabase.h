// What the benchmarks that run on a desk database share: the application object and an SQLite
// desk database in a temporary folder, made by the creation script followed by the benchmark's
// own script text, with the program-wide database object connected to it. Messages are kept,
// not shown: nobody is there to close a box.
#pragma once

#include "database/ConnectionInfo.h"
#include "database/DatabaseConnection.h"
#include "database/LbxDatabase.h"
#include "database/ScriptRunner.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/StringList.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>

// Makes the benchmark's application object once, offscreen unless told otherwise. It is never
// destroyed: its clean-up at exit would reach the SQL module's list of connections, which the
// process has torn down by then.
template <typename Application> void MakeBenchApplication(const char* programName)
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static QByteArray name(programName);
    static char* argv[] = {name.data(), nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new Application(argc, argv);
}

class BenchDeskDatabase
{
public:
    // Makes the application object first (MakeBenchApplication with the program's kind and
    // name). Lines of the extra script are separated by line breaks; batches end at lines "GO".
    BenchDeskDatabase(void (*makeApplication)(), const QString& extraScript = QString())
    {
        makeApplication();
        Notifier::SetCurrent(&m_notifier);
        const QString connection =
            QStringLiteral("Driver=SQLite;Database=") + m_folder.filePath(QStringLiteral("bench.db"));
        {
            DatabaseConnection creation(connection);
            StringList script;
            script.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/createdatabase.sql"));
            if (!extraScript.isEmpty())
                for (const QString& line : extraScript.split(u'\n'))
                    script.Add(line);
            if (!ScriptRunner().ExecuteScript(creation, script, false))
                qFatal("The benchmark's database could not be made: %s", qPrintable(m_notifier.Shown()));
        }
        LbxDatabase::Instance().Init(connection);
    }

    QString Folder() const { return m_folder.path(); }
    QString FilePath(const QString& name) const { return m_folder.filePath(name); }
    const RecordingNotifier& Messages() const { return m_notifier; }

private:
    QTemporaryDir m_folder;
    RecordingNotifier m_notifier;
};

// The connection string of a database on the PostgreSQL server of tools/with-postgres; empty
// when the server is not there.
inline QString BenchPostgresConnectionString(const QString& database)
{
    if (qEnvironmentVariable("LBX_TEST_PG_HOST").isEmpty())
        return QString();
    ConnectionInfo info;
    info.SetConnectionType(ConnectionInfo::PostgreSql);
    info.SourceName = qEnvironmentVariable("LBX_TEST_PG_HOST");
    info.Username = qEnvironmentVariable("LBX_TEST_PG_USER");
    info.ExtraParams.Add(QStringLiteral("Port"), Variant(qEnvironmentVariable("LBX_TEST_PG_PORT")));
    info.ExtraParams.Add(QStringLiteral("Database"), Variant(database));
    return info.ConnectionString();
}
