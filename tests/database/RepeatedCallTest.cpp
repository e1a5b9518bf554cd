// A procedure run again and again through RepeatedCall on both engines: what it stores is what
// the plain call stores (values by position, texts cut, empty texts), GETDATE() is one time for
// the whole series, failures read as the plain call's and leave the call usable, and a call that
// the plain road must shape (too few or too many values, several statements outside a
// transaction) behaves as the plain call does.
#include "DatabaseFixture.h"

#include "database/DBQuery.h"
#include "database/DatabaseErrors.h"
#include "database/DatabaseTransaction.h"
#include "database/RepeatedCall.h"
#include "foundation/DateSerial.h"

#include <QDateTime>
#include <array>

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
)");

using Texts = std::array<QString, 3>;

class RepeatedCallTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (!HasFatalFailure())
            RunScript(Procedures);
    }

    // The kept rows as "Short|Long|Other|Again" (NULL as "<null>"), in the order they were made,
    // one a line.
    std::string KeptRows()
    {
        QStringList rows;
        const std::shared_ptr<RecordSet> rs =
            Connection().ExecuteText(QStringLiteral("SELECT Short, Long, Other, Again FROM test_Kept ORDER BY Id"));
        for (; rs && !rs->AtEnd(); rs->MoveNext()) {
            QStringList values;
            for (int k = 0; k < 4; ++k)
                values << (rs->Field(k).IsNull() ? QStringLiteral("<null>") : rs->Field(k).ToText());
            rows << values.join(u'|');
        }
        return rows.join(u'\n').toStdString();
    }
    qint32 KeptCount() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM test_Kept")).ToLong(); }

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
            transaction.Commit();
        }
        EXPECT_EQ(KeptRows(), plain);
    }
}

TEST_P(RepeatedCallTest, GetDateIsOneLocalTimeForTheSeries)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    {
        DatabaseTransaction transaction(Db().dbConn());
        RepeatedCall call(Connection(), QStringLiteral("test_KeepOutOfOrder"));
        for (int k = 0; k < 300; ++k)
            call.Run(Texts{QString::number(k), QStringLiteral("x"), QStringLiteral("y")});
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

TEST_P(RepeatedCallTest, AFailureReadsAsThePlainCallsAndTheCallGoesOn)
{
    const Texts refused{QStringLiteral("bad"), QStringLiteral("x"), QStringLiteral("bad")};
    QString plainReason;
    try {
        PlainCall(QStringLiteral("test_KeepOutOfOrder"), refused);
        ADD_FAILURE() << "the plain call was not refused";
    } catch (const LbxError& error) {
        plainReason = error.Description();
    }
    DatabaseTransaction transaction(Db().dbConn());
    RepeatedCall call(Connection(), QStringLiteral("test_KeepOutOfOrder"));
    call.Run(Texts{QStringLiteral("one"), QStringLiteral("x"), QStringLiteral("y")});
    try {
        call.Run(refused);
        ADD_FAILURE() << "the repeated call was not refused";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), DatabaseErrors::CommandFailed);
        EXPECT_EQ(error.Description(), plainReason);
    }
    if (!IsPostgres()) {
        // A refused statement ends only itself on SQLite: the series goes on in its transaction.
        call.Run(Texts{QStringLiteral("two"), QStringLiteral("x"), QStringLiteral("y")});
        transaction.Commit();
        EXPECT_EQ(KeptRows(), "one|x|y|one\ntwo|x|y|two");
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
