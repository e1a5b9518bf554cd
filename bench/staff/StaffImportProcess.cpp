// The staff import as one whole process, to be timed beside staff_import_anchor, which does the
// same inserts in C (staff_import_bench runs the two alternately):
//
//   staff_import_process --make desk.db            makes an empty desk database once
//   staff_import_process --csv staff.csv 10000     writes a file of that many members
//   staff_import_process desk.db staff.csv         imports the file into a copy of the database
//
// The import works on a copy in a temporary folder, so that every run starts from the same empty
// database. It prints the count imported, or the problem, and exits 1 when the import failed.
#include "bench/staff/StaffCsvText.h"
#include "database/DatabaseConnection.h"
#include "database/LbxDatabase.h"
#include "database/ScriptRunner.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/StringList.h"
#include "staff/StaffCsvImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

class NoProgress : public StaffCsvImport::Progress
{
public:
    void Show(qint32) override {}
    bool TakeStopRequest() override { return false; }
};

QString SqliteConnection(const QString& path)
{
    return QStringLiteral("Driver=SQLite;Database=") + path;
}

int Make(const QString& path)
{
    DatabaseConnection creation(SqliteConnection(path));
    StringList script;
    script.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/createdatabase.sql"));
    return ScriptRunner().ExecuteScript(creation, script, false) ? 0 : 1;
}

int WriteCsv(const QString& path, int members)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(StaffCsvText(members).toUtf8());
    return 0;
}

int Import(const QString& database, const QString& csv)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("desk.db"));
    QFile source(csv);
    if (!QFile::copy(database, copy) || !source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the database or the file\n");
        return 1;
    }
    LbxDatabase::Instance().Init(SqliteConnection(copy));
    StaffCsvImport import(QString::fromUtf8(source.readAll()));
    const QList<StaffCsvImport::Field> mapping{StaffCsvImport::Field::Name, StaffCsvImport::Field::Department,
                                               StaffCsvImport::Field::Telephone, StaffCsvImport::Field::Email};
    NoProgress progress;
    const StaffCsvImport::Result result = import.Run(mapping, false, progress);
    LbxDatabase::Instance().Shutdown();
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(result.problem));
        return 1;
    }
    std::printf("%d\n", result.count);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    RecordingNotifier notifier;
    Notifier::SetCurrent(&notifier);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 2 && arguments.at(0) == QStringLiteral("--make"))
        return Make(arguments.at(1));
    if (arguments.size() == 3 && arguments.at(0) == QStringLiteral("--csv"))
        return WriteCsv(arguments.at(1), arguments.at(2).toInt());
    if (arguments.size() == 2)
        return Import(arguments.at(0), arguments.at(1));
    std::fprintf(stderr, "usage: staff_import_process --make DB | --csv FILE COUNT | DB FILE\n");
    return 2;
}
