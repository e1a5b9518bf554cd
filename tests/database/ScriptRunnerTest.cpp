// The SQL script runner on both engines: where batches end, what runs, the progress it shows
// and the error box of a failing batch.
#include "DatabaseFixture.h"

#include "database/ScriptRunner.h"
#include "foundation/StatusSink.h"

#include <memory>

namespace {

// Keeps what a run reports to its items-done status.
class RecordingStatus final : public StatusSink
{
public:
    void SetStatus(const QString& text) override { m_texts << text; }
    void SetStatusPercent(double) override {}
    void SetVisible(bool visible) override { m_visible = visible; }
    void Unload() override { m_visible = false; }

    QStringList m_texts;
    bool m_visible = false;
};

// What the progress window was told, kept beyond the window's end.
struct ProgressRecord
{
    QList<double> percentages;
    bool shown = false;
    bool ended = false;
};

// Stands in for the program's progress window.
class ProgressWindow final : public StatusSink
{
public:
    explicit ProgressWindow(ProgressRecord& record) : m_record(record) {}
    ~ProgressWindow() override { m_record.ended = true; }
    void SetStatus(const QString&) override {}
    void SetStatusPercent(double percent) override { m_record.percentages << percent; }
    void SetVisible(bool visible) override { m_record.shown = visible; }
    void Unload() override { m_record.shown = false; }

private:
    ProgressRecord& m_record;
};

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

// The count of batches goes to the items-done status, the percentage of lines read to the
// progress window that the program installed; the status is hidden and the window ended after
// the run, and without an installed window a run that shows progress shows none.
TEST_P(ScriptRunnerTest, ProgressShowsTheBatchCountAndThePercentage)
{
    const StringList script = LinesOf(QStringLiteral("SELECT 1\nGO\nSELECT 2\nGO\nSELECT 3"));
    RecordingStatus itemsDone;
    ProgressRecord window;
    ScriptRunner::SetProgressWindow([&] { return std::make_unique<ProgressWindow>(window); });
    ScriptRunner runner;
    runner.SetItemsDone(&itemsDone);
    const bool ok = runner.ExecuteScript(Connection(), script, true);
    ScriptRunner::SetProgressWindow(nullptr);
    ASSERT_TRUE(ok);
    EXPECT_EQ(itemsDone.m_texts, (QStringList{"Queries: 1", "Queries: 2", "Queries: 3"}));
    EXPECT_FALSE(itemsDone.m_visible);
    EXPECT_TRUE(window.shown);
    EXPECT_TRUE(window.ended);
    EXPECT_EQ(window.percentages, (QList<double>{40, 80, 100}));

    EXPECT_TRUE(runner.ExecuteScript(Connection(), script, true));
    EXPECT_EQ(itemsDone.m_texts.size(), 6);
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
