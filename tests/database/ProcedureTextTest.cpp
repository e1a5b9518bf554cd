// Reading procedure texts: statements split where the server would split them, parameters
// declared and found, and "EXEC " commands that carry constants only.
#include "database/ExecCommand.h"
#include "database/PostgresDialect.h"
#include "database/SqlText.h"
#include "database/SqliteDialect.h"
#include "database/StoredProcedure.h"
#include "foundation/LbxError.h"

#include <gtest/gtest.h>

namespace {

// Feeds hand-written texts to the code that reads procedures and calls, and compares the outcome
// without opening a database. StoredProcedure::Parse takes a CREATE PROCEDURE text apart, and a
// dialect's Compile turns the result into statements with ? placeholders, the order of their
// parameters and a flag for writes. ExecCommand reads calls separately. Input that breaks the
// rules is expected to raise LbxError, mostly at parsing but for an undeclared parameter only at
// compiling.
TEST(ProcedureTextTest, StatementsSplitOnlyOutsideLiteralsAndComments)
{
    struct Case
    {
        const char* sql;
        QStringList statements;
    };
    // A closing semicolon leaves no empty statement behind, and a piece that holds only a comment
    // is dropped, while a comment beside real SQL stays with it. A line that begins with EXEC
    // starts a new statement even where no semicolon ends the one before.
    const Case cases[] = {
        {"SELECT 1; SELECT 2;", {"SELECT 1", "SELECT 2"}},
        {"SELECT 'a;b'; SELECT \"x;y\" FROM t", {"SELECT 'a;b'", "SELECT \"x;y\" FROM t"}},
        {"SELECT 'it''s;' -- a; comment\n; SELECT 2 /* ; */", {"SELECT 'it''s;' -- a; comment", "SELECT 2 /* ; */"}},
        {"-- only a comment\n  ;  ", {}},
        {"INSERT INTO t VALUES (1)\nEXEC lbx_A\nexec lbx_B 1, 'x'\nSELECT 3",
         {"INSERT INTO t VALUES (1)", "EXEC lbx_A", "exec lbx_B 1, 'x'", "SELECT 3"}},
        // EXEC inside a literal does not start a call.
        {"SELECT 'x\nEXEC y'", {"SELECT 'x\nEXEC y'"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqlText::SplitStatements(QString::fromUtf8(c.sql)), c.statements) << c.sql;
}

TEST(ProcedureTextTest, ParametersAreReadAndCompiledIntoPlaceholders)
{
    // The body writes @name and @ID where the header declares @Name and @Id, so parameters must be
    // matched without regard to case. The '@Id' inside quotes is plain text and must come through
    // unchanged.
    const StoredProcedure procedure = StoredProcedure::Parse(QStringLiteral(
        "-- leading comment\nCREATE PROCEDURE [dbo].[Save] (@Id int, @Name nvarchar(60), @Notes ntext, @When datetime,"
        " @Photo varbinary(max), @Flag bit) AS\nUPDATE t SET Name = @name, Notes = '@Id', W = GETDATE() WHERE Id = "
        "@ID"));
    EXPECT_EQ(procedure.Name(), QStringLiteral("Save"));
    EXPECT_EQ(procedure.Engine(), QString());
    ASSERT_EQ(procedure.Parameters().size(), 6);
    EXPECT_EQ(procedure.Parameters().at(1).type, StoredProcedure::ParameterType::Text);
    EXPECT_EQ(procedure.Parameters().at(1).length, 60);
    // A type declared without a length reports 0.
    EXPECT_EQ(procedure.Parameters().at(2).length, 0);
    EXPECT_EQ(procedure.Parameters().at(4).type, StoredProcedure::ParameterType::Binary);

    const CompiledProcedure sqlite = SqliteDialect().Compile(procedure);
    ASSERT_EQ(sqlite.statements.size(), 1u);
    EXPECT_EQ(sqlite.statements.front().sql,
              QStringLiteral("UPDATE t SET Name = ?, Notes = '@Id', W = strftime('%Y-%m-%d %H:%M:%f', 'now', "
                             "'localtime') WHERE Id = ?"));
    // Placeholders are listed in order of use, not of declaration: the first ? is @name, at index
    // 1, and the second is @ID, at index 0.
    EXPECT_EQ(sqlite.statements.front().parameterIndexes, (QList<int>{1, 0}));
    EXPECT_TRUE(sqlite.writes);
    const CompiledProcedure postgres = PostgresDialect().Compile(procedure);
    // For PostgreSQL each placeholder is wrapped in a cast to its declared type, and GETDATE()
    // becomes a timestamp with three decimals, the same precision as the SQLite text above.
    EXPECT_EQ(postgres.statements.front().sql,
              QStringLiteral("UPDATE t SET Name = CAST(? AS TEXT), Notes = '@Id', W = LOCALTIMESTAMP(3) "
                             "WHERE Id = CAST(? AS INTEGER)"));

    const StoredProcedure variant =
        StoredProcedure::Parse(QStringLiteral("CREATE PROCEDURE Report FOR postgresql AS SELECT 1"));
    // The engine name is given in capitals however the text spells it.
    EXPECT_EQ(variant.Engine(), QStringLiteral("POSTGRESQL"));
    EXPECT_TRUE(variant.Parameters().isEmpty());
}

// A call of a procedure that only reads may be run again after a broken link; one whose query
// changes data through a part of its own must not be.
TEST(ProcedureTextTest, AQueryThatChangesDataThroughAPartOfItsOwnIsAWrite)
{
    // The flag has to follow what a statement does, not the words in it: columns called Updated
    // and Deleted are no write, and WITH alone is none either. One writing statement among several
    // is enough to mark the whole procedure.
    const struct
    {
        const char* body;
        bool writes;
    } cases[] = {
        {"SELECT Id FROM Visit WHERE Id = @Id", false},
        {"WITH Recent AS (SELECT Id FROM Visit) SELECT COUNT(*) FROM Recent WHERE Id > @Id", false},
        {"VALUES (@Id)", false},
        {"SELECT Updated, Deleted FROM Visit WHERE Id = @Id", false},
        {"WITH Done AS (UPDATE Visit SET Logout = GETDATE() WHERE Id = @Id RETURNING Id) SELECT COUNT(*) FROM Done",
         true},
        {"WITH Gone AS (DELETE FROM Visit WHERE Id = @Id RETURNING Id) SELECT Id FROM Gone", true},
        {"INSERT INTO Visit (Id) VALUES (@Id) RETURNING Id", true},
        {"SELECT Id FROM Visit WHERE Id = @Id;\nUPDATE Visit SET Logout = NULL WHERE Id = @Id", true},
    };
    for (const auto& c : cases) {
        // The header here has no brackets around its parameter, unlike the one in the test above;
        // both forms are accepted.
        const StoredProcedure procedure =
            StoredProcedure::Parse(QStringLiteral("CREATE PROCEDURE P @Id int AS\n") + QString::fromLatin1(c.body));
        // Both dialects are asked, since the answer must not depend on the engine.
        EXPECT_EQ(SqliteDialect().Compile(procedure).writes, c.writes) << c.body;
        EXPECT_EQ(PostgresDialect().Compile(procedure).writes, c.writes) << c.body;
    }
}

TEST(ProcedureTextTest, MalformedProceduresAreRefused)
{
    // Each text breaks a different rule: no body, an unknown type, a parameter without @, the same
    // parameter twice in different case, and a statement that creates something else.
    for (const char* text : {
             "CREATE PROCEDURE NoBody @Id int",
             "CREATE PROCEDURE BadType @Id widget AS SELECT 1",
             "CREATE PROCEDURE NoAt Id int AS SELECT 1",
             "CREATE PROCEDURE Twice @Id int, @id int AS SELECT 1",
             "CREATE TABLE NotAProcedure (Id int)",
         }) {
        EXPECT_THROW(StoredProcedure::Parse(QString::fromUtf8(text)), LbxError) << text;
    }
    // A body that uses a parameter it does not declare is refused when compiled.
    const StoredProcedure undeclared = StoredProcedure::Parse(QStringLiteral("CREATE PROCEDURE P @A int AS SELECT @B"));
    // Parsing lets this procedure through; @B is missed only when the body's parameters are turned
    // into placeholders.
    EXPECT_THROW(SqliteDialect().Compile(undeclared), LbxError);
}

TEST(ProcedureTextTest, ExecCommandsTakeConstantsOnly)
{
    // One call covers the accepted forms: lower-case exec, a schema prefix that is dropped, an N
    // before the literal, a doubled quote read as one, NULL, a negative number and a closing
    // semicolon.
    const ExecCommand exec = ExecCommand::Parse(QStringLiteral("exec dbo.lbx_Report 12, N'O''Neil', NULL, -3;"));
    EXPECT_EQ(exec.Procedure(), QStringLiteral("lbx_Report"));
    ASSERT_EQ(exec.Arguments().size(), 4);
    EXPECT_EQ(std::get<qint32>(exec.Arguments().at(0).value), 12);
    EXPECT_EQ(std::get<QString>(exec.Arguments().at(1).value), QStringLiteral("O'Neil"));
    EXPECT_TRUE(exec.Arguments().at(2).IsNull());
    EXPECT_EQ(std::get<qint32>(exec.Arguments().at(3).value), -3);

    // The word must be exactly EXEC, so a longer word that merely begins with it is not a call.
    EXPECT_FALSE(ExecCommand::IsExec(QStringLiteral("EXECUTE x")));
    EXPECT_FALSE(ExecCommand::IsExec(QStringLiteral("EXECx")));
    // A single closing semicolon is allowed, but anything after it is refused, so one command
    // cannot carry a second statement. 99999999999 is refused because it does not fit the 32-bit
    // integer that holds numbers.
    for (const char* text : {"EXEC ", "EXEC x y", "EXEC x 1 2", "EXEC x 'open", "EXEC x 1; DROP TABLE t", "EXEC x @v",
                             "EXEC x 99999999999", "EXEC x 1.5"}) {
        EXPECT_THROW(ExecCommand::Parse(QString::fromUtf8(text)), LbxError) << text;
    }
}

} // namespace
