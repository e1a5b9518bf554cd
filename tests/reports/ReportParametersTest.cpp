// A report description's arguments as they reach a query: their parameter types, sizes and
// values, their place among the window's own parameters, and a new description dropping the
// arguments of the last.
#include "reports/ReportParameters.h"
#include "database/DBQuery.h"
#include "foundation/DateSerial.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = QueryParameter::Kind;

// Checks how a report description's arguments turn into query parameters. Each test stores
// arguments in a ReportParameters, through its Add methods or directly in SprocArgs, and then has
// AddArgsToQuery copy them into a DBQuery. The tests inspect that query's parameter list, with
// Names reducing it to the names in list order. Nothing is run against a database, and each test
// builds its own objects, so no state passes between tests.
QStringList Names(const DBQuery& query)
{
    QStringList names;
    for (const QueryParameter& parameter : query.Parameters())
        names << parameter.name;
    return names;
}

TEST(ReportParametersTest, EachArgumentBecomesAParameterOfItsValueType)
{
    // The time of day gives the serial a fraction (10:15 is about 0.427 of a day), so a value cut
    // down to the whole day would fail the comparison.
    const double day = DateSerial::FromDateTime(QDateTime(QDate(2026, 12, 17), QTime(10, 15)));
    struct Case
    {
        const char* what;
        std::function<void(ReportParameters&)> add;
        Kind kind;
        qint32 size;
        QueryParameter::Value value;
    };
    // The values sit where a wrong conversion shows: -70000 does not fit in 16 bits, "Qor Ltd" has
    // exactly 7 characters, and the empty text must be declared with size 1 rather than 0. The
    // qint16 case must come out widened to qint32.
    const Case cases[] = {
        {"a whole number", [](ReportParameters& p) { p.AddLongArg(QStringLiteral("Arg"), -70000); }, Kind::Integer, 0,
         qint32(-70000)},
        {"a text, declared with its length",
         [](ReportParameters& p) { p.AddStringArg(QStringLiteral("Arg"), QStringLiteral("Qor Ltd")); }, Kind::VarWChar,
         7, QStringLiteral("Qor Ltd")},
        {"an empty text, declared with length 1",
         [](ReportParameters& p) { p.AddStringArg(QStringLiteral("Arg"), QString()); }, Kind::VarWChar, 1, QString()},
        {"a flag", [](ReportParameters& p) { p.AddBooleanArg(QStringLiteral("Arg"), true); }, Kind::Boolean, 0, true},
        {"a date with its time of day", [day](ReportParameters& p) { p.AddDateArg(QStringLiteral("Arg"), day); },
         Kind::Date, 0, QueryParameter::DateSerial{day}},
        {"a 16-bit whole number stored directly",
         [](ReportParameters& p) { p.SprocArgs.Add(QStringLiteral("Arg"), Variant(qint16(-5))); }, Kind::Integer, 0,
         qint32(-5)},
    };
    for (const Case& c : cases) {
        ReportParameters parameters;
        c.add(parameters);
        DBQuery query;
        parameters.AddArgsToQuery(query);
        // Fatal, because first() below needs a non-empty list. It ends the whole test, so later
        // cases are not tried after such a failure.
        ASSERT_EQ(query.Parameters().size(), 1) << c.what;
        const QueryParameter& added = query.Parameters().first();
        EXPECT_EQ(added.name, QStringLiteral("Arg")) << c.what;
        EXPECT_EQ(added.kind, c.kind) << c.what;
        EXPECT_EQ(added.size, c.size) << c.what;
        EXPECT_EQ(added.value, c.value) << c.what;
    }
}

TEST(ReportParametersTest, ValuesOfOtherTypesAreSkipped)
{
    ReportParameters parameters;
    parameters.AddLongArg(QStringLiteral("Before"), 1);
    // The type held decides, not whether the value is numeric: the double 2.5 is dropped, while a
    // date added with AddDateArg arrives. The accepted arguments on either side show that skipping
    // a value neither ends the copying nor disturbs the order.
    for (const Variant& other :
         {Variant(), Variant::Null(), Variant(2.5), Variant::FromCurrency(3), Variant::Error(13)})
        parameters.SprocArgs.Add(QStringLiteral("Other"), other);
    parameters.AddStringArg(QStringLiteral("After"), QStringLiteral("x"));
    DBQuery query;
    parameters.AddArgsToQuery(query);
    EXPECT_EQ(Names(query), (QStringList{QStringLiteral("Before"), QStringLiteral("After")}));
}

TEST(ReportParametersTest, ArgumentsFollowTheWindowsOwnAndRunAgainUnchanged)
{
    ReportParameters parameters;
    parameters.Init(QStringLiteral("ReportWindowCompanyRange"), QStringLiteral("Visits made by people from Qor"));
    parameters.AddStringArg(QStringLiteral("Company"), QStringLiteral("Qor"));
    parameters.AddLongArg(QStringLiteral("StaffId"), 12);
    // The second run uses the same description with a new query, as when a report is refreshed.
    // The arguments land where AddArgsToQuery is called, after @From and @To and before @VType, so
    // the caller's order of calls fixes their place.
    for (int run = 1; run <= 2; ++run) {
        DBQuery query;
        query.AddDateParameter(QStringLiteral("@From"), 46000);
        query.AddDateParameter(QStringLiteral("@To"), 46001);
        parameters.AddArgsToQuery(query);
        query.AddIntParameter(QStringLiteral("@VType"), 3);
        EXPECT_EQ(Names(query), (QStringList{QStringLiteral("@From"), QStringLiteral("@To"), QStringLiteral("Company"),
                                             QStringLiteral("StaffId"), QStringLiteral("@VType")}))
            << "run " << run;
    }
    // Still the two arguments added above: copying them into a query neither uses them up nor adds
    // to them.
    EXPECT_EQ(parameters.SprocArgs.Count(), 2);
}

TEST(ReportParametersTest, InitAgainKeepsOnlyTheLaterDescription)
{
    ReportParameters parameters;
    parameters.Init(QStringLiteral("ReportWindowDeptRange"), QStringLiteral("Visits to Sales"));
    parameters.AddStringArg(QStringLiteral("Dept"), QStringLiteral("Sales"));
    // Has to drop Dept as well as replace the procedure and title; otherwise the query below would
    // list Dept before VisitorId.
    parameters.Init(QStringLiteral("ReportWindowVisitorRange"), QStringLiteral("Visits made by Ann Lee"));
    parameters.AddLongArg(QStringLiteral("VisitorId"), 7);
    EXPECT_EQ(parameters.Sproc, QStringLiteral("ReportWindowVisitorRange"));
    EXPECT_EQ(parameters.Title, QStringLiteral("Visits made by Ann Lee"));
    DBQuery query;
    parameters.AddArgsToQuery(query);
    ASSERT_EQ(Names(query), QStringList{QStringLiteral("VisitorId")});
    EXPECT_EQ(query.Parameters().first().value, QueryParameter::Value(qint32(7)));
}

} // namespace
