/*
 * Writes the staff list into a hidden scratch file beside the target and renames it into place.
 * Save makes the file and a one-off database connection, WriteRows fills it, and Fail turns a
 * failure into an LbxError that names the target, not the scratch file. The order counts: the
 * connection is removed before the rename, and the scratch file's automatic removal is switched
 * off only after it.
 */
#include "staff/BureauExport.h"

#include "foundation/LbxError.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The columns in the order the bureau expects them; every one may be Null.
const char* const CreateTable = "CREATE TABLE Staff (Id INTEGER, Name TEXT, Dept TEXT, Tel TEXT, Type INTEGER, "
                                "Location TEXT, AltContact TEXT, Image BLOB, Email TEXT, SoundEx TEXT, Mobile TEXT)";

[[noreturn]] void Fail(const QString& path, const QString& why)
{
    throw LbxError(LbxError::PathNotFound,
                   QStringLiteral("The export database %1 could not be written: %2").arg(path, why));
}

void Run(QSqlQuery& query, const QString& path)
{
    if (!query.exec())
        Fail(path, query.lastError().text());
}

void WriteRows(const QString& connectionName, const QString& file, const QList<StaffData>& members, const QString& path,
               const std::function<void(qint32)>& progress)
{
    // The handle and the queries are local to this function, so they are gone, also after a throw,
    // when Save calls removeDatabase; Qt requires that.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(file);
    if (!db.open())
        Fail(path, db.lastError().text());
    // One commit serves the table and all rows, which spares SQLite a commit per row.
    if (!db.transaction())
        Fail(path, db.lastError().text());
    QSqlQuery create(db);
    create.prepare(QString::fromLatin1(CreateTable));
    Run(create, path);
    QSqlQuery insert(db);
    // Values are bound by their place in this list, not in the table: Image is 4 here but the
    // table's eighth column. The six columns left out stay Null.
    insert.prepare(QStringLiteral("INSERT INTO Staff (Id, Name, Dept, Mobile, Image) VALUES (?, ?, ?, ?, ?)"));
    qint32 written = 0;
    for (const StaffData& member : members) {
        insert.bindValue(0, member.StaffId);
        insert.bindValue(1, member.RawName);
        insert.bindValue(2, member.Dept);
        insert.bindValue(3, member.Phone);
        // A member without a photo gives a zero-length value, not Null.
        insert.bindValue(4, member.Image.value_or(QByteArray("", 0)));
        Run(insert, path);
        ++written;
        // Called before the commit, so a count does not yet mean that the rows are kept.
        if (progress)
            progress(written);
    }
    if (!db.commit())
        Fail(path, db.lastError().text());
    db.close();
}

} // namespace

namespace BureauExport {

void Save(const QList<StaffData>& members, const QString& path, const std::function<void(qint32 written)>& progress)
{
    // The same folder means the same file system, which rename() needs.
    const QFileInfo target(path);
    QTemporaryFile scratch(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral("-XXXXXX"));
    if (!scratch.open())
        Fail(path, scratch.errorString());
    // Closing keeps the file on disk; SQLite then opens it by name and takes an empty file as a
    // new database.
    scratch.close();
    const QString connectionName = QStringLiteral("BureauExport-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        WriteRows(connectionName, scratch.fileName(), members, path, progress);
    } catch (...) {
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
    QSqlDatabase::removeDatabase(connectionName);
    // The scratch file is private to its owner; the export is an ordinary file.
    QFile::setPermissions(scratch.fileName(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // rename() replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(scratch.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        Fail(path, QString::fromLocal8Bit(std::strerror(errno)));
    // Until here a throw lets the destructor delete the scratch file; after the rename there is
    // nothing left under that name to remove.
    scratch.setAutoRemove(false);
}

} // namespace BureauExport
