// Stored-procedure calls through DBQuery and LbxDatabase on both engines: parameter kinds and
// sizes as the callers rely on them, the values that reach the database, failures and their
// location texts, and the "EXEC " text commands.
#include "DatabaseFixture.h"

#include "database/DatabaseErrors.h"
#include "database/SqlDialect.h"
#include "foundation/DateSerial.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Defines small procedures in the application's T-SQL style and calls them through DBQuery and
// LbxDatabase on SQLite and PostgreSQL. The fixture loads this script after the base fixture's
// setup, each GO line ending one procedure. The tests fill a query with parameters, run it, and
// compare the rows with the values sent. Failing calls return nothing instead of throwing, so
// their outcome is read from the notes, which are cleared between cases to keep each count
// separate. The later tests read rows through a RowReader or by field name and check that every
// row stays intact while other calls run.
const QString EchoProcedures = QStringLiteral(R"(
CREATE PROCEDURE test_Echo @Number int, @Flag bit, @Text nvarchar(60), @Memo ntext, @When datetime, @Bytes image AS
SELECT @Number AS Number, @Flag AS Flag, @Text AS Text, @Memo AS Memo, @When AS WhenValue, @Bytes AS Bytes
GO
CREATE PROCEDURE test_EchoText @Text ntext AS
SELECT length(@Text) AS Length, @Text AS Text
GO
CREATE PROCEDURE test_Short @Text nvarchar(5) AS
SELECT @Text AS Text
GO
CREATE PROCEDURE test_Twice @Id int AS
SELECT @Id + 1 AS Next, @Id * 2 AS Doubled, '@Id' AS Literal -- @Id in a comment
GO
CREATE PROCEDURE test_Three AS
SELECT 1 AS A;
SELECT 2 AS B;
SELECT 3 AS C
GO
CREATE PROCEDURE test_Count @Upto int AS
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < @Upto) SELECT i AS N, 'Row ' || i AS Label FROM n ORDER BY i
GO
CREATE PROCEDURE test_LocationIds AS
SELECT Id FROM Locations ORDER BY Id
GO
CREATE PROCEDURE test_NoRows AS
SELECT Id FROM Locations WHERE Id < 0
GO
CREATE PROCEDURE test_NullValue AS
SELECT NULL AS NoValue
GO
CREATE PROCEDURE test_Zero AS
SELECT 0 AS Zero
GO
CREATE PROCEDURE test_Defaults @Id int, @Type int = NULL, @Name nvarchar(10) = NULL AS
SELECT @Id AS Id, COALESCE(@Type, -1) AS Type, COALESCE(@Name, 'none') AS Name
GO
CREATE PROCEDURE test_DefaultFirst @Type int = NULL, @Id int AS
SELECT @Id AS Id
GO
CREATE PROCEDURE test_HalfDone @Name nvarchar(32) AS
INSERT INTO Locations (Name) VALUES (@Name);
INSERT INTO NoSuchTable (Name) VALUES (@Name)
GO
CREATE PROCEDURE test_Engine AS
SELECT 'plain' AS Engine
GO
CREATE PROCEDURE test_Engine FOR SQLITE AS
SELECT 'sqlite' AS Engine
GO
CREATE PROCEDURE test_Engine FOR POSTGRESQL AS
SELECT 'postgresql' AS Engine
GO
)");

// The engine is the test parameter, so each test below runs once on each of the two engines. The
// base class supplies the database, the recorded notes and the helpers Db, Connection, Scalar and
// RunScript.
class DBQueryTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // asked for here; otherwise the script would run against a database that was not set up.
        if (!HasFatalFailure())
            RunScript(EchoProcedures);
    }

    // The last logged error's location text (the "This happened when" part of the note).
    QString LastLocation() const
    {
        const QStringList notes = Notes();
        if (notes.isEmpty())
            return QString();
        const QString note = notes.last();
        // 19 is the length of the searched phrase with its trailing blank, so start points at the
        // first character of the location.
        const int start = note.indexOf(QStringLiteral("This happened when ")) + 19;
        // The last " at " ends the location, so a location that itself contains these letters is
        // still returned whole.
        return note.mid(start, note.lastIndexOf(QStringLiteral(" at ")) - start);
    }
};

TEST_P(DBQueryTest, ParametersKeepTheirKindsAndSizesAndReachTheDatabase)
{
    // The literal has nine bytes of its own, and the length of 10 takes in its closing zero. The
    // value thus has a zero at both ends, and any step that treats it as text would cut it short.
    const QByteArray bytes("\x00\x01\xff photo", 10);
    const double when = DateSerial::FromDateAndTime(QDate(2024, 3, 9), QTime(14, 35, 12, 345));

    DBQuery query = Db().CreateQuery(QStringLiteral("test_Echo"));
    query.AddIntParameter(QStringLiteral("@Number"), -42);
    query.AddBooleanParameter(QStringLiteral("@Flag"), true);
    // Seventy characters against a limit of 60: the size recorded is the limit, and the row read
    // back below holds 60.
    query.AddStringParameter(QStringLiteral("@Text"), QString(70, u'x'), 60);
    query.AddMemoParameter(QStringLiteral("@Memo"), QString(), true);
    query.AddDateParameter(QStringLiteral("@When"), when);
    query.AddBinaryParameter(QStringLiteral("@Bytes"), bytes);

    struct Expected
    {
        QueryParameter::Kind kind;
        qint32 size;
    };
    // Numbers, flags and dates have size 0. A limited text has its limit, a memo its length plus
    // one (0 + 1 for the empty one here), and bytes their count.
    const Expected expected[] = {{QueryParameter::Kind::Integer, 0},   {QueryParameter::Kind::Boolean, 0},
                                 {QueryParameter::Kind::VarWChar, 60}, {QueryParameter::Kind::VarWChar, 1},
                                 {QueryParameter::Kind::Date, 0},      {QueryParameter::Kind::Binary, 10}};
    ASSERT_EQ(query.Parameters().size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(query.Parameters().at(i).kind, expected[i].kind) << i;
        EXPECT_EQ(query.Parameters().at(i).size, expected[i].size) << i;
    }

    const std::shared_ptr<RecordSet> row = query.OpenQuery();
    ASSERT_TRUE(row && !row->AtEnd());
    // The parameters come back under the column names of the procedure, so a value bound to the
    // wrong parameter would show up here.
    EXPECT_EQ(row->Field(QStringLiteral("Number")).ToLong(), -42);
    EXPECT_TRUE(row->Field(QStringLiteral("Flag")).ToBoolean());
    EXPECT_EQ(row->Field(QStringLiteral("Text")).ToText(), QString(60, u'x'));
    EXPECT_EQ(row->Field(QStringLiteral("Memo")).ToText(), QString());
    // The date keeps its time of day, to the millisecond.
    ASSERT_TRUE(row->Field(QStringLiteral("WhenValue")).IsDate());
    EXPECT_EQ(SqlDialect::DateText(row->Field(QStringLiteral("WhenValue")).ToDate()),
              QStringLiteral("2024-03-09 14:35:12.345"));
    EXPECT_EQ(row->Binary(QStringLiteral("Bytes")), std::optional<QByteArray>(bytes));
    // Running the same object again runs the same call.
    EXPECT_FALSE(query.OpenQuery()->AtEnd());
    // Neither the cut text nor the repeated call may leave a message behind.
    EXPECT_TRUE(m_notifier.Messages().empty());
}

TEST_P(DBQueryTest, TextsAreCutOnlyWhereTheirLengthIsGiven)
{
    struct Case
    {
        int length;
        int maxLen;
        int sent;
    };
    // A limit of 0 means no limit: all five characters are sent. The other cases send the smaller
    // of length and limit, and the procedure counts what has arrived.
    for (const Case c : {Case{70, 60, 60}, Case{60, 60, 60}, Case{10, 60, 10}, Case{5, 0, 0}}) {
        DBQuery query = Db().CreateQuery(QStringLiteral("test_EchoText"));
        query.AddStringParameter(QStringLiteral("@Text"), QString(c.length, u'a'), c.maxLen);
        EXPECT_EQ(query.Parameters().first().size, c.maxLen);
        EXPECT_EQ(query.OpenQueryReturnLong(), c.sent) << c.length << " " << c.maxLen;
    }
    // A cut never parts the two halves of a character, and the query names what it cut.
    const QString clef = QStringLiteral("abcd") + QString::fromUcs4(U"\U0001D11E");
    DBQuery cut = Db().CreateQuery(QStringLiteral("test_EchoText"));
    // The clef takes two UTF-16 units, which makes the text six units long. Cutting at five would
    // leave half a character, so the cut moves back to four and "abcd" remains. With a limit of
    // six, further down, the text fits and is not named as cut.
    cut.AddStringParameter(QStringLiteral("@Text"), clef, 5);
    EXPECT_EQ(std::get<QString>(cut.Parameters().first().value), QStringLiteral("abcd"));
    EXPECT_EQ(cut.CutParameters(), QStringList{QStringLiteral("@Text")});
    m_notifier.Clear();
    // Cutting only records the parameter's name; this call writes the note. The note names the
    // parameter without its "@".
    cut.ReportCuts();
    ASSERT_EQ(Notes().size(), 1);
    EXPECT_TRUE(Notes().front().endsWith(QStringLiteral(": Text"))) << Notes().front().toStdString();
    DBQuery whole = Db().CreateQuery(QStringLiteral("test_EchoText"));
    whole.AddStringParameter(QStringLiteral("@Text"), clef, 6);
    EXPECT_EQ(std::get<QString>(whole.Parameters().first().value), clef);
    EXPECT_TRUE(whole.CutParameters().isEmpty());
    // A memo goes whole, however long.
    const QString memo(20000, u'm');
    DBQuery query = Db().CreateQuery(QStringLiteral("test_EchoText"));
    query.AddMemoParameter(QStringLiteral("@Text"), memo, false);
    // The size is one more than the length, as with the empty memo of the earlier test.
    EXPECT_EQ(query.Parameters().first().size, 20001);
    EXPECT_EQ(query.OpenQueryReturnLong(), 20000);
    // A procedure parameter declared with a length keeps that many characters.
    const std::shared_ptr<RecordSet> row =
        Db().CreateQueryString(QStringLiteral("test_Short"), QStringLiteral("abcdefgh"), 8);
    // The call allowed all eight characters, so the cut to five comes from the declaration
    // nvarchar(5) and not from DBQuery.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Field(0).ToText(), QStringLiteral("abcde"));
}

TEST_P(DBQueryTest, NullParametersArriveAsNull)
{
    DBQuery query = Db().CreateQuery(QStringLiteral("test_Echo"));
    query.AddNULLParameter(QStringLiteral("@Number"));
    query.AddNULLParameter(QStringLiteral("@Flag"));
    query.AddNULLParameter(QStringLiteral("@Text"));
    query.AddNULLParameter(QStringLiteral("@Memo"));
    query.AddNULLParameter(QStringLiteral("@When"));
    query.AddBinaryParameter(QStringLiteral("@Bytes"), std::nullopt);
    // Missing bytes keep the binary kind and get size 1, unlike the size of actual bytes, which is
    // their count.
    EXPECT_EQ(query.Parameters().last().kind, QueryParameter::Kind::Binary);
    EXPECT_EQ(query.Parameters().last().size, 1);
    const std::shared_ptr<RecordSet> row = query.OpenQuery();
    ASSERT_TRUE(row && !row->AtEnd());
    for (const char* name : {"Number", "Flag", "Text", "Memo", "WhenValue"})
        EXPECT_TRUE(row->Field(QString::fromLatin1(name)).IsNull()) << name;
    // A null column gives no value at all, which a caller can tell from an empty byte array.
    EXPECT_EQ(row->Binary(QStringLiteral("Bytes")), std::nullopt);

    // Only the recorded size matters here; this query is never run.
    DBQuery large = Db().CreateQuery(QStringLiteral("test_Echo"));
    large.AddBinaryParameter(QStringLiteral("@Bytes"), QByteArray(5000, '\x7f'));
    EXPECT_EQ(large.Parameters().first().size, 5000);
}

TEST_P(DBQueryTest, ValuesNeverBecomeSql)
{
    // Quotes, semicolons, comment marks and @names inside a value are stored as typed.
    const QString hostile = QStringLiteral("O'Brien'); DROP TABLE Visitor; -- @Id \\ \" ?");
    DBQuery query = Db().CreateQuery(QStringLiteral("CreateLocation"));
    // The limit of 32 ends the text in the middle of the comment mark, so the quote, the bracket
    // and the whole DROP statement are still part of what is sent.
    query.AddStringParameter(QStringLiteral("@Name"), hostile, 32);
    query.ExecuteQuery();
    // The location just created has the highest Id, so this reads back the row written above.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Locations WHERE Id = (SELECT MAX(Id) FROM Locations)")).ToText(),
              hostile.left(32));
    EXPECT_TRUE(Connection().TableExists(QStringLiteral("Visitor")));

    // A parameter used twice is bound twice; "@Id" inside a literal or comment is left alone.
    const std::shared_ptr<RecordSet> row = Db().CreateQueryLong(QStringLiteral("test_Twice"), 20);
    ASSERT_TRUE(row);
    // With 20 as @Id the row must be 21 and 40. The quoted '@Id' stays text, which a plain search
    // and replace over the procedure's body would have spoiled.
    EXPECT_EQ(row->Field(QStringLiteral("Next")).ToLong(), 21);
    EXPECT_EQ(row->Field(QStringLiteral("Doubled")).ToLong(), 40);
    EXPECT_EQ(row->Field(QStringLiteral("Literal")).ToText(), QStringLiteral("@Id"));
}

TEST_P(DBQueryTest, ExecCommandsRunTheProcedureWithConstantArguments)
{
    struct Case
    {
        const char* command;
        std::optional<qint32> expected; // the first column; nothing when the command must fail
    };
    // The first column of test_Twice is @Id + 1, so 4 gives 5 and -3 gives -2. Brackets and the
    // owner dbo are accepted around a name. Arguments must be constants: a second statement or a
    // subquery makes the whole command fail.
    const Case cases[] = {
        {"EXEC test_Twice 4", 5},
        {"exec test_Twice 4", 5}, // the prefix ignores letter case
        {"Exec [dbo].[test_Twice] -3", -2},
        {"EXEC test_Zero", 0},
        {"test_Zero", 0},                // a bare name is a procedure
        {"EXECtest_Zero", std::nullopt}, // no blank after EXEC: a procedure of that whole name
        {"EXEC test_Twice 4; DELETE FROM Locations", std::nullopt},
        {"EXEC test_Twice (SELECT 4)", std::nullopt},
        {"EXEC test_Twice 'x', 5", std::nullopt}, // too many arguments
    };
    for (const Case& c : cases) {
        m_notifier.Clear();
        const QString command = QString::fromLatin1(c.command);
        const std::shared_ptr<RecordSet> row = Db().CreateQueryNoArgs(command);
        if (!c.expected) {
            EXPECT_FALSE(row) << c.command;
            // The location repeats the command as it was given, prefix and arguments included, and
            // not just the procedure's name.
            EXPECT_EQ(LastLocation(), QStringLiteral("CreateQueryNoArgs ") + command) << c.command;
        } else {
            ASSERT_TRUE(row && !row->AtEnd()) << c.command;
            EXPECT_EQ(row->Field(0).ToLong(), *c.expected) << c.command;
            EXPECT_TRUE(m_notifier.Messages().empty()) << c.command;
        }
    }
    // The N prefix is accepted and the doubled quote becomes one. The semicolon and the dashes lie
    // inside the constant, so they must not be taken for a second statement or a comment.
    const std::shared_ptr<RecordSet> text =
        Db().CreateQueryNoArgs(QStringLiteral("EXEC test_EchoText N'it''s; -- fine'"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Field(QStringLiteral("Text")).ToText(), QStringLiteral("it's; -- fine"));
}

TEST_P(DBQueryTest, FailuresAreLoggedWithTheirLocationAndReturnNothing)
{
    struct Case
    {
        std::function<bool(LbxDatabase&)> call; // true when it returned nothing
        QString location;
    };
    const QString missing = QStringLiteral("NoSuchProcedure");
    // Calls without a result use the comma operator to yield true, so for them only the note is
    // checked. A number argument is part of the location, as in "NoSuchProcedure,42", while a text
    // argument is left out because it may be confidential.
    const Case cases[] = {
        {[&](LbxDatabase& db) { return !db.CreateQueryLong(missing, 42); }, "CreateQueryLong NoSuchProcedure,42"},
        {[&](LbxDatabase& db) { return !db.CreateQueryString(missing, QStringLiteral("secret"), 10); },
         "CreateQueryString NoSuchProcedure"},
        {[&](LbxDatabase& db) { return !db.CreateQueryNoArgs(missing); }, "CreateQueryNoArgs NoSuchProcedure"},
        {[&](LbxDatabase& db) { return db.RunQueryNoArgs(missing), true; }, "RunQueryNoArgs NoSuchProcedure"},
        {[&](LbxDatabase& db) { return db.RunQueryLong(missing, -7), true; }, "RunQueryLong NoSuchProcedure,-7"},
        {[&](LbxDatabase& db) { return db.RunQueryString(missing, QStringLiteral("x"), 5), true; },
         "RunQueryString NoSuchProcedure"},
        {[&](LbxDatabase& db) { return !db.CreateQuery(missing).OpenQuery(); }, "OpenQuery NoSuchProcedure"},
        {[&](LbxDatabase& db) { return db.CreateQuery(missing).OpenQueryReturnLong() == 0; },
         "OpenQueryReturnLong NoSuchProcedure"},
        {[&](LbxDatabase& db) { return db.CreateQuery(missing).ExecuteQuery(), true; }, "ExecuteQuery NoSuchProcedure"},
    };
    for (const Case& c : cases) {
        m_notifier.Clear();
        EXPECT_TRUE(c.call(Db())) << c.location.toStdString();
        // Exactly one note per call: a failure must not be logged again by an outer method on its
        // way to the caller.
        ASSERT_EQ(Notes().size(), 1) << c.location.toStdString();
        EXPECT_EQ(LastLocation(), c.location);
        EXPECT_TRUE(Notes().first().contains(QStringLiteral("Could not find stored procedure")));
        // The text value of a one-text call is not logged.
        EXPECT_FALSE(Notes().first().contains(QStringLiteral("secret")));
    }
    // The error record went into the database with the same location.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ErrorLog WHERE Info = ?"),
                     {QStringLiteral("CreateQueryLong NoSuchProcedure,42")})
                  .ToLong(),
              1);
}

TEST_P(DBQueryTest, AVisitorLookUpOnALostConnectionNamesTheCallAndReturnsNothing)
{
    // Without a connection (the object not yet given one) every call fails the same way.
    Db().Shutdown();
    // OpenVisitorRecord runs the procedure OpenVisitor through CreateQueryLong, which is why the
    // location carries that method's name. The missing connection must not cause a crash, and the
    // note is still made.
    EXPECT_FALSE(Db().OpenVisitorRecord(42));
    ASSERT_EQ(Notes().size(), 1);
    EXPECT_EQ(LastLocation(), QStringLiteral("CreateQueryLong OpenVisitor,42"));
    EXPECT_TRUE(Notes().first().contains(QString::number(DatabaseErrors::NoConnection)));
}

TEST_P(DBQueryTest, OpenQueryReturnLongTellsNoRowFromZero)
{
    struct Case
    {
        const char* procedure;
        std::optional<qint32> value;
        bool logged;
    };
    // A stored 0 is a proper answer and leaves no note. No row and a null value both count as no
    // answer and are logged.
    for (const Case c : {Case{"test_Zero", 0, false}, Case{"test_NoRows", std::nullopt, true},
                         Case{"test_NullValue", std::nullopt, true}}) {
        m_notifier.Clear();
        DBQuery query = Db().CreateQuery(QString::fromLatin1(c.procedure));
        EXPECT_EQ(query.OpenQueryReturnOptionalLong(), c.value) << c.procedure;
        // The plain form returns 0 in all three cases, so a caller that must tell "nothing" from
        // zero needs the optional form above.
        EXPECT_EQ(query.OpenQueryReturnLong(), 0) << c.procedure;
        EXPECT_EQ(!Notes().isEmpty(), c.logged) << c.procedure;
        if (c.logged) {
            EXPECT_EQ(LastLocation(), QStringLiteral("OpenQueryReturnLong ") + QString::fromLatin1(c.procedure));
        }
    }
}

TEST_P(DBQueryTest, EveryRowReturningStatementGivesAResultSet)
{
    DBQuery query = Db().CreateQuery(QStringLiteral("test_Three"));
    const QList<std::shared_ptr<RecordSet>> results = query.OpenQueryResultSets();
    ASSERT_EQ(results.size(), 3);
    // PostgreSQL folds unquoted column names to lower case, so the name is compared in upper case
    // to suit both engines.
    EXPECT_EQ(results.at(0)->FieldName(0).toUpper(), QStringLiteral("A"));
    EXPECT_EQ(results.at(2)->Field(0).ToLong(), 3);
    // OpenQuery gives the last one.
    EXPECT_EQ(query.OpenQuery()->Field(QStringLiteral("c")).ToLong(), 3);
}

TEST_P(DBQueryTest, AProcedureIsNeverHalfDone)
{
    const qint32 before = Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations")).ToLong();
    // The first INSERT of the procedure succeeds and the second names a table that does not exist.
    // An unchanged count therefore proves that the first one was rolled back.
    Db().RunQueryString(QStringLiteral("test_HalfDone"), QStringLiteral("Half"), 32);
    EXPECT_EQ(Notes().size(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations")).ToLong(), before);
    // The connection is usable afterwards.
    Db().RunQueryString(QStringLiteral("CreateLocation"), QStringLiteral("Whole"), 32);
    // PostgreSQL refuses further statements in a failed transaction until it is rolled back, so
    // this call would fail too if the transaction were still open. One more row than before shows
    // that it was ended.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations")).ToLong(), before + 1);
}

TEST_P(DBQueryTest, AnEnginesOwnVariantReplacesThePlainProcedure)
{
    // The script defines this procedure three times: once plain and once for each engine. The
    // variant for the running engine must win over the plain one, which comes first in the script.
    const std::shared_ptr<RecordSet> row = Db().CreateQueryNoArgs(QStringLiteral("test_Engine"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Field(0).ToText(), IsPostgres() ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
}

TEST_P(DBQueryTest, TrailingParametersWithADefaultMayBeLeftOut)
{
    const struct
    {
        int given;
        qint32 type;
        const char* name;
    } cases[] = {{1, -1, "none"}, {2, 7, "none"}, {3, 7, "x"}};
    // The number given counts parameters from the left. With one, @Type and @Name are null and the
    // procedure turns them into -1 and "none"; with two, only the name falls back; with three,
    // nothing does.
    for (const auto& c : cases) {
        DBQuery query = Db().CreateQuery(QStringLiteral("test_Defaults"));
        query.AddIntParameter(QStringLiteral("@Id"), 5);
        if (c.given > 1)
            query.AddIntParameter(QStringLiteral("@Type"), 7);
        if (c.given > 2)
            query.AddStringParameter(QStringLiteral("@Name"), QStringLiteral("x"), 10);
        const std::shared_ptr<RecordSet> row = query.OpenQuery();
        ASSERT_TRUE(row) << c.given << Messages().toStdString();
        EXPECT_EQ(row->Field(QStringLiteral("Id")).ToLong(), 5);
        EXPECT_EQ(row->Field(QStringLiteral("Type")).ToLong(), c.type) << c.given;
        EXPECT_EQ(row->Field(QStringLiteral("Name")).ToText(), QString::fromLatin1(c.name)) << c.given;
    }
    // A parameter without a default still has to come, whatever comes before it.
    DBQuery none = Db().CreateQuery(QStringLiteral("test_Defaults"));
    EXPECT_FALSE(none.OpenQuery());
    EXPECT_TRUE(Notes().last().contains(QStringLiteral("expects parameter '@Id'")));
    DBQuery first = Db().CreateQuery(QStringLiteral("test_DefaultFirst"));
    // Here the parameter with the default comes first and nothing is passed. The message must name
    // @Id, the one that is required, and not @Type.
    EXPECT_FALSE(first.OpenQuery());
    EXPECT_TRUE(Notes().last().contains(QStringLiteral("expects parameter '@Id'")));
}

TEST_P(DBQueryTest, WrongArgumentCountsAreRefused)
{
    DBQuery tooFew = Db().CreateQuery(QStringLiteral("test_Twice"));
    // One missing argument gives one note that names the parameter, and no row.
    EXPECT_FALSE(tooFew.OpenQuery());
    ASSERT_EQ(Notes().size(), 1);
    EXPECT_TRUE(Notes().last().contains(QStringLiteral("expects parameter '@Id'")));

    DBQuery tooMany = Db().CreateQuery(QStringLiteral("test_Zero"));
    tooMany.AddIntParameter(QStringLiteral("@X"), 1);
    EXPECT_FALSE(tooMany.OpenQuery());
    EXPECT_TRUE(Notes().last().contains(QStringLiteral("too many arguments")));
}

// Fields read by name, in any order and letter case, row after row; where two columns share a
// name, the name finds the first of them on every row.
TEST_P(DBQueryTest, FieldsAreFoundByNameOnEveryRow)
{
    const std::shared_ptr<RecordSet> rows = Connection().ExecuteText(
        QStringLiteral("SELECT n AS Id, 'Name' || n AS Name, n * 10 AS Total FROM (SELECT 1 AS n UNION ALL "
                       "SELECT 2 UNION ALL SELECT 3) t ORDER BY n"));
    ASSERT_TRUE(rows);
    // The names are asked for out of column order, in other letter cases, and Id again at the end.
    // A lookup that remembers the previous position must still find each column, on the first row
    // and on those after it.
    for (int n = 1; n <= 3; ++n, rows->MoveNext()) {
        ASSERT_FALSE(rows->AtEnd());
        EXPECT_EQ(rows->Field(QStringLiteral("Id")).ToLong(), n);
        EXPECT_EQ(rows->Field(QStringLiteral("Total")).ToLong(), n * 10);
        EXPECT_EQ(rows->Field(QStringLiteral("name")).ToText(), QStringLiteral("Name%1").arg(n));
        EXPECT_EQ(rows->Field(QStringLiteral("TOTAL")).ToLong(), n * 10);
        EXPECT_EQ(rows->Field(QStringLiteral("Id")).ToLong(), n);
    }
    const std::shared_ptr<RecordSet> twice =
        Connection().ExecuteText(QStringLiteral("SELECT 1 AS Code, 2 AS Other, 3 AS code UNION ALL SELECT 4, 5, 6"));
    ASSERT_TRUE(twice);
    // The rows are 1, 2, 3 and 4, 5, 6, so first is the value of the first column and Other is one
    // more. Finding the second column named code would give 3 or 6 instead.
    for (const int first : {1, 4}) {
        EXPECT_EQ(twice->Field(QStringLiteral("Other")).ToLong(), first + 1);
        EXPECT_EQ(twice->Field(QStringLiteral("Code")).ToLong(), first);
        EXPECT_EQ(twice->Field(QStringLiteral("CODE")).ToLong(), first);
        twice->MoveNext();
    }
}

// A reader that keeps the first field of each row it is given, and may act on a row (its number
// from 1) as a window's handler would: answering False stops the reading.
class KeepingReader : public RowReader
{
public:
    // May be left empty, in which case every row is accepted.
    std::function<bool(int)> onRow;
    // Counts the calls of Begin over the reader's whole life; it is not reset, so a second start
    // would show.
    int begun = 0;
    QList<qint32> firsts;

    // Clears the rows kept so far, so a reader used for another query holds only that query's
    // rows.
    void Begin(RecordSet&, qsizetype) override
    {
        ++begun;
        firsts.clear();
    }
    bool Row(RecordSet& rows) override
    {
        // The row is kept before the handler is asked, so the row at which the reading stops, or
        // at which the handler throws, is in the list as well.
        firsts.append(rows.Field(0).ToLong());
        return onRow ? onRow(int(firsts.size())) : true;
    }
};

TEST_P(DBQueryTest, ReadQueryHandsTheRowsOfTheLastResultOneByOne)
{
    // Builds a new query at each call. The procedure yields the rows 1 to upto, so the expected
    // lists can be written down directly.
    const auto count = [&](int upto) {
        DBQuery query = Db().CreateQuery(QStringLiteral("test_Count"));
        query.AddIntParameter(QStringLiteral("@Upto"), upto);
        return query;
    };
    QList<qint32> inner;
    struct Case
    {
        const char* what;
        DBQuery query;
        std::function<bool(int)> onRow;
        bool read;
        int begun;
        QList<qint32> firsts;
    };
    // Stopping early still counts as a successful read, and so does a result without rows, for
    // which Begin is called once all the same. Of several statements only the last result is
    // handed over. A call that fails returns false and never reaches Begin.
    const Case cases[] = {
        {"every row", count(5), nullptr, true, 1, {1, 2, 3, 4, 5}},
        {"the reader stops", count(5), [](int row) { return row < 2; }, true, 1, {1, 2}},
        {"the same call made while reading",
         count(5),
         [&](int row) {
             // On the second row the same procedure is run to its end with another argument. The
             // outer reading must then go on with its own rows 3 to 5, so the two calls cannot
             // share one position or one set of bound values.
             if (row == 2) {
                 inner.clear();
                 DBQuery again = count(3);
                 for (const std::shared_ptr<RecordSet> rs = again.OpenQuery(); rs && !rs->AtEnd(); rs->MoveNext())
                     inner.append(rs->Field(0).ToLong());
             }
             return true;
         },
         true,
         1,
         {1, 2, 3, 4, 5}},
        {"no rows", Db().CreateQuery(QStringLiteral("test_NoRows")), nullptr, true, 1, {}},
        {"several statements", Db().CreateQuery(QStringLiteral("test_Three")), nullptr, true, 1, {3}},
        {"no such procedure", Db().CreateQuery(QStringLiteral("NoSuchProcedure")), nullptr, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_notifier.Clear();
        KeepingReader reader;
        reader.onRow = c.onRow;
        DBQuery query = c.query;
        EXPECT_EQ(query.ReadQuery(reader), c.read);
        EXPECT_EQ(reader.begun, c.begun);
        EXPECT_EQ(reader.firsts, c.firsts);
        if (c.read) {
            EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
        } else {
            // The location names OpenQuery although ReadQuery was called.
            EXPECT_EQ(LastLocation(), QStringLiteral("OpenQuery NoSuchProcedure"));
        }
        // The call runs whole again afterwards.
        const std::shared_ptr<RecordSet> after = count(4).OpenQuery();
        ASSERT_TRUE(after);
        // All four rows arrive even after a reading that was stopped half-way, so nothing of it
        // stays behind on the connection.
        EXPECT_EQ(after->RowCount(), 4);
    }
    // The inner call got its own three rows, unaffected by the five being read around it.
    EXPECT_EQ(inner, (QList<qint32>{1, 2, 3}));

    // The reader's own failure reaches the caller as it was thrown, unlogged, and the rows are let go.
    m_notifier.Clear();
    KeepingReader failing;
    failing.onRow = [](int row) -> bool {
        if (row == 3)
            throw LbxError(LbxError::TypeMismatch);
        return true;
    };
    DBQuery query = count(5);
    // An error of the reader is not an error of the database: it passes through ReadQuery, while a
    // missing procedure above only makes it return false.
    EXPECT_THROW(query.ReadQuery(failing), LbxError);
    EXPECT_EQ(failing.firsts, (QList<qint32>{1, 2, 3}));
    EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
    KeepingReader again;
    // The very query whose reading was broken off on row 3 is used again, which works only if its
    // rows were released when the exception passed through.
    EXPECT_TRUE(query.ReadQuery(again));
    EXPECT_EQ(again.firsts, (QList<qint32>{1, 2, 3, 4, 5}));
}

// A reader's handler may change data (a sign-in made while a report loads) after another desk has
// changed it since the reading began: the change is made, and the reading keeps every row it had.
TEST_P(DBQueryTest, AChangeMadeWhileRowsAreReadIsMadeAndTheReadingStaysWhole)
{
    // At least six rows are needed so that the reading still has some ahead of it when the changes
    // are made at the second.
    for (int i = 0; i < 6; ++i)
        Db().RunQueryString(QStringLiteral("CreateLocation"), QStringLiteral("Before %1").arg(i), 32);
    QList<qint32> ids;
    // The expected list is read first with a plain OpenQuery, before either change, because the
    // table may hold other locations as well.
    for (const std::shared_ptr<RecordSet> rs = Db().CreateQuery(QStringLiteral("test_LocationIds")).OpenQuery();
         rs && !rs->AtEnd(); rs->MoveNext())
        ids.append(rs->Field(0).ToLong());
    ASSERT_GE(ids.size(), 6);
    m_notifier.Clear();

    // A separate connection to the same database plays the other desk, so its insert is not part
    // of anything this desk has open.
    DatabaseConnection otherDesk(m_database->ConnectionString());
    KeepingReader reader;
    reader.onRow = [&](int row) {
        // The order matters: the other desk writes first, then this desk writes on the connection
        // whose rows are being read. On SQLite a read begun before another connection's change can
        // block a write on the same connection, so the rows must not hold such a read open.
        if (row == 2) {
            otherDesk.ExecuteText(QStringLiteral("INSERT INTO Locations (Name) VALUES ('Other desk')"));
            Db().RunQueryString(QStringLiteral("CreateLocation"), QStringLiteral("This desk"), 32);
        }
        return true;
    };
    DBQuery query = Db().CreateQuery(QStringLiteral("test_LocationIds"));
    EXPECT_TRUE(query.ReadQuery(reader));
    // The list equals the one from before the changes: no row is lost, and the two new locations
    // do not appear in the middle of the reading.
    EXPECT_EQ(reader.firsts, ids);
    EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations WHERE Name IN ('Other desk', 'This desk')")).ToLong(), 2);
}

// Every row of a result, not only the first, holds the values exactly as the driver reads them:
// the same kinds, nulls, texts (empty and beyond the Basic Multilingual Plane), whole numbers past
// 32 bits, fractions and bytes.
TEST_P(DBQueryTest, EveryRowReadsAsTheDriverReadsIt)
{
    // The engines write byte constants differently, but both give the same three bytes, beginning
    // with a zero, which would end a C string.
    const QString blob = IsPostgres() ? QStringLiteral("decode('00ff41', 'hex')") : QStringLiteral("x'00ff41'");
    const QString noBytes = IsPostgres() ? QStringLiteral("decode('', 'hex')") : QStringLiteral("x''");
    const char32_t smile = U'\U0001F600';
    // The last character lies beyond the Basic Multilingual Plane and takes two UTF-16 units, so a
    // length counted in characters would be one short.
    const QString text = QStringLiteral("Zo") + QChar(0xeb) + u' ' + QString::fromUcs4(&smile, 1);
    const QString row = QStringLiteral("SELECT %1 AS n, '%2 %1' AS Text, '' AS Empty, NULL AS NoValue, "
                                       "%1 * 3000000000 AS Big, %1 + 0.25 AS Fraction, %3 AS Bytes, %4 AS NoBytes");
    QStringList rows;
    // The row number is filled in first, at every %1. The other three follow in a single call, so
    // a percent sign inside one of them would not be taken for a placeholder. Row 2, for example,
    // has 6000000000 as Big and 2.25 as Fraction.
    for (int n = 1; n <= 4; ++n)
        rows.append(row.arg(n).arg(text, blob, noBytes));
    const QString sql = rows.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY n");

    const std::shared_ptr<RecordSet> read = Connection().ExecuteText(sql);
    ASSERT_TRUE(read);
    // Runs the same statement a second time directly through Qt on the same connection, as the
    // yardstick for the rows held by the RecordSet.
    QSqlQuery driver(Connection().Database());
    // Has to be set before exec to take effect.
    driver.setForwardOnly(true);
    ASSERT_TRUE(driver.exec(sql)) << driver.lastError().text().toStdString();
    int count = 0;
    // Both results advance together, so each comparison is between the same row of the two; the
    // ORDER BY makes that order certain.
    for (; driver.next(); ++count, read->MoveNext()) {
        ASSERT_FALSE(read->AtEnd()) << "row " << count + 1;
        for (int field = 0; field < read->FieldCount(); ++field) {
            const QVariant expected = driver.value(field);
            const QVariant actual = read->DriverValue(field);
            SCOPED_TRACE("row " + std::to_string(count + 1) + ", " + read->FieldName(field).toStdString());
            // Compared on its own because QVariant's equality converts between number types, so an
            // int and a 64-bit integer of the same value would pass as equal.
            EXPECT_EQ(actual.typeId(), expected.typeId());
            EXPECT_EQ(actual.isNull(), expected.isNull());
            EXPECT_EQ(actual, expected);
            if (expected.typeId() == QMetaType::QString) {
                // A null QString equals an empty one in Qt, so the comparison above cannot tell
                // them apart; the Empty column needs this check.
                EXPECT_EQ(actual.toString().isNull(), expected.toString().isNull());
            }
        }
    }
    // Guards against a loop that ended early and so compared fewer rows than it should.
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(read->AtEnd());
}

// EngineName turns the parameter into the name of the test instance, so a failure shows on which
// engine it happened.
INSTANTIATE_TEST_SUITE_P(Engines, DBQueryTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
