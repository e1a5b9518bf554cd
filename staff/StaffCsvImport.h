// The import of staff records from a comma-separated file: the first record names the columns,
// each further record makes one staff record through CreateStaff, with each column's value going
// to the staff field it is mapped to, whatever its values (fields beyond the header's are not
// mapped); a record whose quote is never closed is refused. The whole import, with the deletion of all staff before it
// when asked for, is one transaction: a failing call leaves the database as it was and names the record, its line and
// the reason; a stop agreed by the operator keeps the records so far.
#pragma once

#include "staff/CsvReader.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

class StaffCsvImport
{
public:
    // What a column fills, in the order the mapping offers them.
    enum class Field
    {
        NotUsed,
        Name,
        Surname,
        Forename,
        Department,
        Telephone,
        Mobile,
        Email,
        Location,
        AltContact,
    };
    // The mapping's choices, in Field order: "Not Used", "Name", ...
    static const QStringList& Choices();
    // The field of a choice's text; NotUsed for an empty or unknown text.
    static Field FieldOf(const QString& choice);

    // The word that DeleteAllStaff needs before it deletes anything.
    static const QString DeleteGuard;

    // The window's side of a long import: the count is shown, and a pressed Stop reported, at
    // least every 100 milliseconds.
    class Progress
    {
    public:
        virtual ~Progress() = default;
        // Shows the count and lets the operator press Stop.
        virtual void Show(qint32 count) = 0;
        // True when Stop was pressed since the last call.
        virtual bool TakeStopRequest() = 0;
    };

    struct Result
    {
        bool ok = false;
        // The records that stay imported.
        qint32 count = 0;
        // Why the import failed, naming the record and its line.
        QString problem;
    };

    // Reads the file's text; the header gives the column names.
    explicit StaffCsvImport(const QString& text);

    const QStringList& ColumnNames() const { return m_columns; }
    // Up to the first rows after the header, as the preview shows them.
    QList<QStringList> Preview(int rows) const;

    // True when GetStats finds no visit and no appointment and at least one member of staff.
    static bool MayDeleteAllStaff();

    // Imports with one field per column (a shorter list leaves the rest unused). Asks the
    // operator "So you want to stop importing?" after each Stop.
    Result Run(const QList<Field>& mapping, bool deleteAllFirst, Progress& progress);

private:
    QString m_text;
    QStringList m_columns;
};
