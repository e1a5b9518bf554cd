// A procedure run again and again through RepeatedCall on both engines: what it stores is what
// the plain call stores (values by position, texts cut, empty texts), in groups of runs or one by
// one, GETDATE() is one time for the whole series, a failure reads as the plain call's, names its
// run and ends the series, only a plain INSERT of one row is stored in groups on SQLite (any call
// of one statement on PostgreSQL), and a call that the plain road must shape (too few or too many
// values, several statements outside a transaction) behaves as the plain call does.
#include "DatabaseFixture.h"

#include "database/DBQuery.h"
#include "database/DatabaseErrors.h"
#include "database/DatabaseTransaction.h"
#include "database/RepeatedCall.h"
#include "foundation/DateSerial.h"

#include <QDateTime>
#include <array>
#include <functional>

namespace {

const QString Procedures = QStringLiteral(R"(
CREATE TABLE test_Kept (
    Id SERIAL PRIMARY KEY,
    Short VARCHAR(20) NULL,
    Long TEXT NULL,
    Other VARCHAR(20) NULL CHECK (Other <> 'bad'),
    Again VARCHAR(20) NULL,
    Stamp TIMESTAMP NULL
)
GO
CREATE PROCEDURE test_KeepOutOfOrder @Short nvarchar(5), @Long ntext, @Other nvarchar(3) AS
INSERT INTO test_Kept (Other, Long, Short, Again, Stamp) VALUES (@Other, @Long, @Short, @Short, GETDATE())
RETURNING Id AS id
GO
CREATE PROCEDURE test_KeepReturningAValue @Short nvarchar(5), @Long ntext, @Other nvarchar(3) AS
INSERT INTO test_Kept (Short, Long, Other, Stamp) VALUES (@Short, @Long, @Other, GETDATE())
RETURNING @Other AS Other, Id AS id
GO
CREATE PROCEDURE test_KeepPlain @Short nvarchar(5), @Long ntext, @Other nvarchar(3) = NULL AS
INSERT INTO test_Kept (Short, Long, Other) VALUES (@Short, @Long, @Other)
GO
CREATE PROCEDURE test_KeepTwice @Short nvarchar(5), @Long ntext, @Other nvarchar(3) AS
INSERT INTO test_Kept (Short, Long) VALUES (@Short, @Long);
INSERT INTO test_Kept (Short, Other) VALUES (@Short, @Other)
GO
CREATE PROCEDURE test_KeepThroughSelect @Short nvarchar(5), @Long ntext, @Other nvarchar(3) AS
INSERT INTO test_Kept (Short, Long, Other) SELECT @Short, @Long, @Other
GO
CREATE PROCEDURE test_KeepUnlessThere @Short nvarchar(5), @Long ntext, @Other nvarchar(3) AS
INSERT INTO test_Kept (Short, Long, Other) VALUES (@Short, @Long, @Other) ON CONFLICT DO NOTHING
GO
CREATE PROCEDURE test_KeepTwoRows @Short nvarchar(5), @Long ntext, @Other nvarchar(3) AS
INSERT INTO test_Kept (Short, Long, Other) VALUES (@Short, @Long, @Other), (@Short, @Long, NULL)
GO
CREATE PROCEDURE test_KeepTheCount @Short nvarchar(5), @Long ntext, @Other nvarchar(3) AS
INSERT INTO test_Kept (Short, Long, Other) VALUES (@Short, (SELECT COUNT(*) FROM test_Kept), @Other)
GO
CREATE PROCEDURE test_KeepWithQuotes @Short nvarchar(5), @Long ntext, @Other nvarchar(3) AS
-- a row whose texts hold what ends a row
INSERT INTO test_Kept (Short, Long, Other, Again)
VALUES (@Short, @Long, @Other, 'it''s ), (') /* done */
GO
CREATE PROCEDURE test_Lengthen @Short nvarchar(5), @Long ntext, @Other nvarchar(3) AS
UPDATE test_Kept SET Long = Long || @Long
GO
)");

using Texts = std::array<QString, 3>;

class RepeatedCallTest : public DatabaseTest
{
protected:
    // The runs that go to the engine together.
    int Group() const { return IsPostgres() ? RepeatedCall::RunsPerRoundTrip : RepeatedCall::RunsPerStep; }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (!HasFatalFailure())
            RunScript(Procedures);
    }

    // The rows that the query reads, their values joined by "|" (NULL as "<null>"), one a line.
    std::string Rows(const QString& query)
    {
        QStringList rows;
        const std::shared_ptr<RecordSet> rs = Connection().ExecuteText(query);
        for (; rs && !rs->AtEnd(); rs->MoveNext()) {
            QStringList values;
            for (int k = 0; k < rs->FieldCount(); ++k)
                values << (rs->Field(k).IsNull() ? QStringLiteral("<null>") : rs->Field(k).ToText());
            rows << values.join(u'|');
        }
        return rows.join(u'\n').toStdString();
    }
    // The kept rows as "Short|Long|Other|Again", in the order they were made.
    std::string KeptRows()
    {
        return Rows(QStringLiteral("SELECT Short, Long, Other, Again FROM test_Kept ORDER BY Id"));
    }
    qint32 KeptCount() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM test_Kept")).ToLong(); }
    // The kept rows as "Id|Short|Long|Other|Again", the ids counted from the first row's.
    std::string KeptRowsWithIds()
    {
        return Rows(QStringLiteral(
            "SELECT Id - (SELECT MIN(Id) FROM test_Kept), Short, Long, Other, Again FROM test_Kept ORDER BY Id"));
    }

    // The values of run k of a long series: each run's own, texts to cut among them, some empty,
    // some with the characters that end a field or a row of a copied table.
    static Texts SeriesValues(int k)
    {
        return {QString::number(k) + QStringLiteral("\U0001F600xyz"),
                k % 3 == 0 ? QString()
                           : QStringLiteral("\u00e9%1 ").arg(k).repeated(k % 5) +
                                 (k % 7 == 1 ? QStringLiteral("\t\\N\r\n\\") : QString()),
                k % 4 == 0 ? QString() : QString::number(k * 7)};
    }
    // What runs 0 to count - 1 of the series store through the plain call (undone again).
    std::string PlainSeriesRows(const QString& procedure, int count)
    {
        DatabaseTransaction transaction(Db().dbConn());
        for (int k = 0; k < count; ++k)
            PlainCall(procedure, SeriesValues(k));
        return KeptRowsWithIds();
    }

    // On SQLite, a kept row of Other "end" is refused with "ended" and ends the whole transaction.
    void EndTheTransactionOnRefusal()
    {
        Connection().ExecuteText(QStringLiteral("CREATE TRIGGER test_EndOnRefusal BEFORE INSERT ON test_Kept "
                                                "WHEN NEW.Other = 'end' BEGIN SELECT RAISE(ROLLBACK, 'ended'); END"));
    }

    // The same values through the plain call, as text parameters.
    void PlainCall(const QString& procedure, const Texts& texts)
    {
        QList<QueryParameter> parameters;
        for (const QString& text : texts)
            parameters.append(QueryParameter{QString(), QueryParameter::Kind::VarWChar, 0, text});
        Connection().RunProcedure(procedure, parameters, false);
    }
};

TEST_P(RepeatedCallTest, StoresWhatThePlainCallStores)
{
    const Texts values[] = {
        {QStringLiteral("abc"), QStringLiteral("long text"), QStringLiteral("xyz")},
        // Cut to the declared lengths; a character outside the BMP is never split.
        {QStringLiteral("abcdefgh"), QString(200, u'L'), QStringLiteral("wxyz")},
        {QStringLiteral("abcd\U0001F600"), QStringLiteral("\u00e9t\u00e9 \u4e2d\u6587"),
         QStringLiteral("\u00fc\u00fc\u00fc\u00fc")},
        // A null text is stored as an empty one, never as NULL.
        {QString(), QStringLiteral(""), QString()},
    };
    for (const char* procedure : {"test_KeepOutOfOrder", "test_KeepReturningAValue", "test_KeepPlain"}) {
        SCOPED_TRACE(procedure);
        Connection().ExecuteText(QStringLiteral("DELETE FROM test_Kept"));
        for (const Texts& texts : values)
            PlainCall(QString::fromLatin1(procedure), texts);
        const std::string plain = KeptRows();
        ASSERT_EQ(KeptCount(), qint32(std::size(values)));

        Connection().ExecuteText(QStringLiteral("DELETE FROM test_Kept"));
        {
            DatabaseTransaction transaction(Db().dbConn());
            RepeatedCall call(Connection(), QString::fromLatin1(procedure));
            for (const Texts& texts : values)
                call.Run(texts);
            call.Flush();
            transaction.Commit();
        }
        EXPECT_EQ(KeptRows(), plain);
    }
}

TEST_P(RepeatedCallTest, RunsStoredInGroupsAreThoseThePlainCallStores)
{
    const int counts[] = {0, 1, Group() - 1, Group(), Group() + 1, 2 * Group() + 3};
    for (const char* procedure : {"test_KeepOutOfOrder", "test_KeepPlain"}) {
        for (const int count : counts) {
            SCOPED_TRACE(testing::Message() << procedure << ", " << count << " runs");
            const QString name = QString::fromLatin1(procedure);
            const std::string plain = PlainSeriesRows(name, count);
            {
                DatabaseTransaction transaction(Db().dbConn());
                RepeatedCall call(Connection(), name);
                for (int k = 0; k < count; ++k)
                    call.Run(SeriesValues(k));
                call.Flush();
                // A second Flush has nothing left to store.
                call.Flush();
                transaction.Commit();
            }
            EXPECT_EQ(KeptRowsWithIds(), plain);
            EXPECT_EQ(KeptCount(), count);
            if (count > 0 && name == QStringLiteral("test_KeepOutOfOrder")) {
                EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT Stamp) FROM test_Kept")).ToLong(), 1);
                EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM test_Kept WHERE Stamp IS NULL")).ToLong(), 0);
            }
            Connection().ExecuteText(QStringLiteral("DELETE FROM test_Kept"));
        }
    }
}

TEST_P(RepeatedCallTest, RunsNeverFlushedAreNotStored)
{
    {
        DatabaseTransaction transaction(Db().dbConn());
        RepeatedCall call(Connection(), QStringLiteral("test_KeepOutOfOrder"));
        for (int k = 0; k < Group() + 5; ++k)
            call.Run(SeriesValues(k));
        transaction.Commit();
    }
    // The last runs waited for a group.
    EXPECT_EQ(KeptCount(), Group());
}

TEST_P(RepeatedCallTest, GetDateIsOneLocalTimeForTheSeries)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    {
        DatabaseTransaction transaction(Db().dbConn());
        RepeatedCall call(Connection(), QStringLiteral("test_KeepOutOfOrder"));
        for (int k = 0; k < 300; ++k)
            call.Run(Texts{QString::number(k), QStringLiteral("x"), QStringLiteral("y")});
        call.Flush();
        transaction.Commit();
    }
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT Stamp) FROM test_Kept")).ToLong(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM test_Kept WHERE Stamp IS NULL")).ToLong(), 0);
    const Variant stamp = Scalar(QStringLiteral("SELECT MIN(Stamp) FROM test_Kept"));
    const double serial = stamp.ToDate();
    EXPECT_GE(serial, DateSerial::FromDateAndTime(before.date(), before.time())) << stamp.ToText().toStdString();
    EXPECT_LE(serial, DateSerial::FromDateAndTime(after.date(), after.time())) << stamp.ToText().toStdString();
}

TEST_P(RepeatedCallTest, AFailureReadsAsThePlainCallsNamesItsRunAndEndsTheSeries)
{
    const Texts refused{QStringLiteral("bad"), QStringLiteral("x"), QStringLiteral("bad")};
    QString plainReason;
    try {
        PlainCall(QStringLiteral("test_KeepOutOfOrder"), refused);
        ADD_FAILURE() << "the plain call was not refused";
    } catch (const LbxError& error) {
        plainReason = error.Description();
    }
    struct Case
    {
        const char* where;
        int failing;
    };
    const Case cases[] = {
        {"the first run", 0},
        {"inside the second group", Group() + 7},
        {"the last run of a group", 2 * Group() - 1},
        {"among the runs left for Flush", 2 * Group() + 1},
    };
    const int count = 2 * Group() + 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string before = PlainSeriesRows(QStringLiteral("test_KeepOutOfOrder"), c.failing);
        DatabaseTransaction transaction(Db().dbConn());
        RepeatedCall call(Connection(), QStringLiteral("test_KeepOutOfOrder"));
        int failures = 0;
        const auto failed = [&](const std::function<void()>& action) {
            try {
                action();
                return false;
            } catch (const LbxError& error) {
                ++failures;
                EXPECT_EQ(error.Number(), DatabaseErrors::CommandFailed);
                EXPECT_EQ(error.Description(), plainReason);
                return true;
            }
        };
        int k = 0;
        while (k < count && !failed([&] { call.Run(k == c.failing ? refused : SeriesValues(k)); }))
            ++k;
        if (k == count)
            failed([&] { call.Flush(); });
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(call.FailedRun(), c.failing);
        // The series stores nothing more.
        EXPECT_THROW(call.Run(SeriesValues(0)), LbxError);
        call.Flush();
        if (!IsPostgres()) {
            // A refused statement ends only itself on SQLite: the runs before the failing one stay
            // in the transaction, the failing one and those after it do not.
            transaction.Commit();
            EXPECT_EQ(KeptRowsWithIds(), before);
            Connection().ExecuteText(QStringLiteral("DELETE FROM test_Kept"));
        }
    }
}

TEST_P(RepeatedCallTest, ARefusalThatEndsTheTransactionStillNamesItsRun)
{
    if (IsPostgres())
        GTEST_SKIP() << "a table's rule that ends the transaction is SQLite's own";
    EndTheTransactionOnRefusal();
    DatabaseTransaction transaction(Db().dbConn());
    RepeatedCall call(Connection(), QStringLiteral("test_KeepOutOfOrder"));
    const int failing = Group() + 7;
    try {
        for (int k = 0; k < 2 * Group(); ++k)
            call.Run(k == failing ? Texts{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("end")}
                                  : SeriesValues(k));
        call.Flush();
        ADD_FAILURE() << "the run was not refused";
    } catch (const LbxError& error) {
        EXPECT_TRUE(error.Description().startsWith(QStringLiteral("ended"))) << error.Description().toStdString();
    }
    EXPECT_EQ(call.FailedRun(), failing);
    EXPECT_EQ(KeptCount(), 0) << "the engine ended the transaction";
}

TEST_P(RepeatedCallTest, OnlyAPlainInsertOfOneRowIsStoredInGroups)
{
    struct Case
    {
        const char* procedure;
        // What the runs have done so far, and how much each run adds to it.
        const char* done;
        int perRun;
        bool grouped;
    };
    const Case cases[] = {
        {"test_KeepOutOfOrder", "SELECT COUNT(*) FROM test_Kept", 1, true},
        {"test_KeepWithQuotes", "SELECT COUNT(*) FROM test_Kept", 1, true},
        {"test_KeepThroughSelect", "SELECT COUNT(*) FROM test_Kept", 1, false},
        {"test_KeepUnlessThere", "SELECT COUNT(*) FROM test_Kept", 1, false},
        {"test_KeepTwoRows", "SELECT COUNT(*) FROM test_Kept", 2, false},
        {"test_KeepTheCount", "SELECT COUNT(*) FROM test_Kept", 1, false},
        // RETURNING reads a parameter, so the statement keeps it.
        {"test_KeepReturningAValue", "SELECT COUNT(*) FROM test_Kept", 1, false},
        {"test_Lengthen", "SELECT LENGTH(Long) FROM test_Kept", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const QString name = QString::fromLatin1(c.procedure);
        Connection().ExecuteText(QStringLiteral("DELETE FROM test_Kept"));
        if (name == QStringLiteral("test_Lengthen"))
            Connection().ExecuteText(QStringLiteral("INSERT INTO test_Kept (Long) VALUES ('')"));
        const Texts texts{QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("b")};
        std::string plain;
        {
            DatabaseTransaction transaction(Db().dbConn());
            for (int k = 0; k <= Group(); ++k)
                PlainCall(name, texts);
            plain = KeptRows();
        }
        DatabaseTransaction transaction(Db().dbConn());
        RepeatedCall call(Connection(), name);
        // On PostgreSQL the runs of any call of one statement go to the server together.
        const bool grouped = c.grouped || IsPostgres();
        for (int k = 0; k <= Group(); ++k) {
            call.Run(texts);
            const int runs = grouped ? (k + 1) / Group() * Group() : k + 1;
            ASSERT_EQ(Scalar(QString::fromLatin1(c.done)).ToLong(), c.perRun * runs) << "after run " << k;
        }
        call.Flush();
        EXPECT_EQ(Scalar(QString::fromLatin1(c.done)).ToLong(), c.perRun * (Group() + 1));
        EXPECT_EQ(KeptRows(), plain);
    }
    if (!IsPostgres()) {
        // A table that may end the transaction on a refused row keeps each run a statement of its own.
        Connection().ExecuteText(QStringLiteral("DELETE FROM test_Kept"));
        EndTheTransactionOnRefusal();
        DatabaseTransaction transaction(Db().dbConn());
        RepeatedCall call(Connection(), QStringLiteral("test_KeepOutOfOrder"));
        call.Run(SeriesValues(1));
        EXPECT_EQ(KeptCount(), 1);
    }
}

TEST_P(RepeatedCallTest, CallsThePlainRoadMustShapeActAsPlainCalls)
{
    // Fewer values than parameters: the rest take their defaults, or the call is refused.
    RepeatedCall plain(Connection(), QStringLiteral("test_KeepPlain"));
    const QString two[] = {QStringLiteral("a"), QStringLiteral("b")};
    plain.Run(two);
    EXPECT_EQ(KeptRows(), "a|b|<null>|<null>");
    RepeatedCall outOfOrder(Connection(), QStringLiteral("test_KeepOutOfOrder"));
    try {
        outOfOrder.Run(two);
        ADD_FAILURE() << "a missing value was not refused";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), DatabaseErrors::MissingArgument);
    }
    const QString four[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    try {
        plain.Run(four);
        ADD_FAILURE() << "a value too many was not refused";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), DatabaseErrors::TooManyArguments);
    }

    // Several statements outside a transaction: all or nothing, as a plain call.
    Connection().ExecuteText(QStringLiteral("DELETE FROM test_Kept"));
    RepeatedCall twice(Connection(), QStringLiteral("test_KeepTwice"));
    twice.Run(Texts{QStringLiteral("ok"), QStringLiteral("x"), QStringLiteral("y")});
    EXPECT_EQ(KeptCount(), 2);
    EXPECT_THROW(twice.Run(Texts{QStringLiteral("no"), QStringLiteral("x"), QStringLiteral("bad")}), LbxError);
    EXPECT_EQ(KeptRows(), "ok|x|<null>|<null>\nok|<null>|y|<null>");
}

TEST_P(RepeatedCallTest, AProcedureThatDoesNotExistIsRefused)
{
    try {
        RepeatedCall call(Connection(), QStringLiteral("test_NoSuchProcedure"));
        ADD_FAILURE() << "an unknown procedure was accepted";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), DatabaseErrors::ProcedureNotFound);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RepeatedCallTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
