/*
 * Collects a stored procedure's arguments as named Variants and later hands them to a query. Each
 * adding method fixes the kind of value stored, and AddArgsToQuery picks the parameter type from
 * that kind alone, so a new kind of argument needs a branch there too.
 */
#include "reports/ReportParameters.h"

#include "database/DBQuery.h"

#include <algorithm>

void ReportParameters::Init(const QString& SprocName, const QString& ReportTitle)
{
    Sproc = SprocName;
    Title = ReportTitle;
    // A description set up again would otherwise still pass the earlier report's arguments.
    SprocArgs = RNamedList();
}

void ReportParameters::AddLongArg(const QString& Name, qint32 Arg)
{
    SprocArgs.Add(Name, Variant(Arg));
}

void ReportParameters::AddStringArg(const QString& Name, const QString& Arg)
{
    SprocArgs.Add(Name, Variant(Arg));
}

void ReportParameters::AddBooleanArg(const QString& Name, bool Arg)
{
    SprocArgs.Add(Name, Variant(Arg));
}

void ReportParameters::AddDateArg(const QString& Name, double Arg)
{
    // FromDate marks the number as a date, which the IsDate test in AddArgsToQuery relies on.
    SprocArgs.Add(Name, Variant::FromDate(Arg));
}

void ReportParameters::AddArgsToQuery(DBQuery& Query) const
{
    for (qint16 i = 1; i <= SprocArgs.Count(); ++i) {
        const QString name = SprocArgs.Keys(i);
        const Variant value = SprocArgs.Values(i);
        if (value.IsWholeNumber()) {
            Query.AddIntParameter(name, value.ToLong());
        } else if (value.IsDate()) {
            Query.AddDateParameter(name, value.ToDate());
        } else if (value.IsString()) {
            const QString& text = value.Text();
            // A text of 3 characters is declared with length 3, an empty one with length 1.
            Query.AddStringParameter(name, text, std::max<qint32>(1, static_cast<qint32>(text.size())));
        } else if (value.IsBoolean()) {
            Query.AddBooleanParameter(name, value.ToBoolean());
        }
    }
}
