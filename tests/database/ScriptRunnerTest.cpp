// The SQL script runner on both engines: where batches end, what runs, the progress it shows
// and the error box of a failing batch.
#include "DatabaseFixture.h"

#include "database/CreatingDatabase.h"
#include "database/ScriptRunner.h"

#include <QLabel>
#include <QProgressBar>

namespace {

class ScriptRunnerTest : public DatabaseTest
{
protected:
    QStringList LocationNames()
    {
        QStringList names;
        const std::shared_ptr<RecordSet> rows =
            Connection().ExecuteText(QStringLiteral("SELECT Name FROM Locations ORDER BY Id"));
        for (; !rows->AtEnd(); rows->MoveNext())
            names.append(rows->Field(0).ToText());
        return names;
    }

    bool Run(const QString& text, bool showProgress = false)
    {
        return ScriptRunner().ExecuteScript(Connection(), LinesOf(text), showProgress);
    }
};

TEST_P(ScriptRunnerTest, BatchesEndAtLinesThatHoldOnlyGo)
{
    struct Case
    {
        const char* script;
        QStringList names;
    };
    const Case cases[] = {
        {"INSERT INTO Locations (Name) VALUES ('a')\nGO\nINSERT INTO Locations (Name) VALUES ('b')\nGO", {"a", "b"}},
        // GO in any letter case and with blanks around it ends a batch.
        {"INSERT INTO Locations (Name) VALUES ('a')\n  go  \nINSERT INTO Locations (Name) VALUES ('b')", {"a", "b"}},
        // The text after the last GO runs too.
        {"INSERT INTO Locations (Name) VALUES ('a')\nGO\nINSERT INTO Locations (Name) VALUES ('tail')", {"a", "tail"}},
        // A line that begins with GOTO is part of the batch, not its end.
        {"INSERT INTO Locations (Name) VALUES ('a');\nGOTO_IS_NOT_A_SEPARATOR\nGO", {}},
        // Several statements in one batch, and empty batches between GO lines.
        {"INSERT INTO Locations (Name) VALUES ('x');\nINSERT INTO Locations (Name) VALUES ('y;z')\nGO\nGO\n\nGO",
         {"x", "y;z"}},
    };
    for (const Case& c : cases) {
        Connection().ExecuteText(QStringLiteral("DELETE FROM Locations"));
        m_notifier.Clear();
        const bool ok = Run(QString::fromUtf8(c.script));
        EXPECT_EQ(ok, !c.names.isEmpty()) << c.script;
        EXPECT_EQ(LocationNames(), c.names) << c.script;
    }
}

TEST_P(ScriptRunnerTest, AnEmptyScriptRunsNothingAndSaysDatabaseCreated)
{
    EXPECT_TRUE(ScriptRunner().ExecuteScript(Connection(), StringList(), false));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Note"));
    EXPECT_EQ(m_notifier.Messages().front().text, QStringLiteral("Database Created"));
}

TEST_P(ScriptRunnerTest, AFailingBatchStopsTheRunAndIsShownWithItsNumber)
{
    const QString script = QStringLiteral("INSERT INTO Locations (Name) VALUES ('first')\nGO\n"
                                          "INSERT INTO Locations (Name) VALUES ('second');\n"
                                          "INSERT INTO NoSuchTable VALUES (1 || 2)\nGO\n"
                                          "INSERT INTO Locations (Name) VALUES ('third')\nGO");
    EXPECT_FALSE(Run(script));
    // The first batch stays done; the failing one is undone as a whole; the third never runs.
    EXPECT_EQ(LocationNames(), QStringList{QStringLiteral("first")});
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    const RecordingNotifier::Message& box = m_notifier.Messages().front();
    EXPECT_EQ(box.title, QStringLiteral("Error"));
    EXPECT_EQ(box.kind, Notifier::Kind::Error);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Error (-2147217900): "))) << box.text.toStdString();
    // The batch text is shown as written, "||" included.
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("\r\n\r\nThis error happened doing query 2:\r\n"
                                                 "INSERT INTO Locations (Name) VALUES ('second');\r\n"
                                                 "INSERT INTO NoSuchTable VALUES (1 || 2)\r\n")))
        << box.text.toStdString();
}

TEST_P(ScriptRunnerTest, ProgressShowsTheBatchCountAndThePercentage)
{
    QLabel itemsDone(QStringLiteral("Executing Queries"));
    ScriptRunner runner;
    runner.SetItemsDoneLabel(&itemsDone);
    itemsDone.show();
    ASSERT_TRUE(
        runner.ExecuteScript(Connection(), LinesOf(QStringLiteral("SELECT 1\nGO\nSELECT 2\nGO\nSELECT 3")), true));
    EXPECT_EQ(itemsDone.text(), QStringLiteral("Queries: 3"));
    EXPECT_FALSE(itemsDone.isVisible());

    CreatingDatabase window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Creating Database"));
    window.FloodPercent(57);
    EXPECT_EQ(window.Percent()->value(), 57);
    EXPECT_EQ(window.PercentLabel()->text(), QStringLiteral("57%"));
}

TEST_P(ScriptRunnerTest, ProceduresAreStoredReplacedAndDropped)
{
    ASSERT_TRUE(Run(QStringLiteral("CREATE PROCEDURE test_Value AS\nSELECT 1 AS V\nGO")));
    EXPECT_EQ(Db().CreateQueryNoArgs(QStringLiteral("test_Value"))->Field(0).ToLong(), 1);
    // A second CREATE replaces the first, also on a connection that has run the old one.
    ASSERT_TRUE(Run(QStringLiteral("CREATE PROCEDURE test_Value AS\nSELECT 2 AS V\nGO")));
    EXPECT_EQ(Db().CreateQueryNoArgs(QStringLiteral("TEST_VALUE"))->Field(0).ToLong(), 2);
    ASSERT_TRUE(Run(QStringLiteral("DROP PROCEDURE test_Value\nGO")));
    EXPECT_FALSE(Connection().ProcedureExists(QStringLiteral("test_Value")));
    // A procedure that uses a parameter it does not declare stops the script.
    EXPECT_FALSE(Run(QStringLiteral("CREATE PROCEDURE test_Bad @A int AS\nSELECT @B\nGO")));
    EXPECT_FALSE(Connection().ProcedureExists(QStringLiteral("test_Bad")));
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptRunnerTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
