// Which report a window runs: the stored procedure, the title shown after "Report: " and printed
// on the report, and the procedure's own arguments in the order they were added. Running the
// report appends those arguments to a query after the ones the window puts first (the period),
// each as a parameter of the type its value holds.
#pragma once

#include "foundation/RNamedList.h"

#include <QString>
#include <QtGlobal>

class DBQuery;

class ReportParameters
{
public:
    QString Title;
    QString Sproc;
    // Names without the "@" of the period parameters; the database binds by position, so the
    // order of addition is what counts.
    RNamedList SprocArgs;

    // Starts a new report description: the procedure, the title and no arguments.
    void Init(const QString& SprocName, const QString& ReportTitle);

    void AddLongArg(const QString& Name, qint32 Arg);
    void AddStringArg(const QString& Name, const QString& Arg);
    void AddBooleanArg(const QString& Name, bool Arg);
    // A date serial (days since 30 December 1899), the time of day as the fraction.
    void AddDateArg(const QString& Name, double Arg);

    // Appends every argument to the query in list order: whole numbers as 32-bit integers, dates,
    // texts declared with their length (at least 1) and flags; a value of any other type is
    // skipped. The list is left as it was, so the same description runs again on a refresh.
    // Errors the query raises pass to the caller.
    void AddArgsToQuery(DBQuery& Query) const;
};
