// The query window's model: free SQL on a connection of its own, its rows or the rows it
// affected, errors that leave the grid as it was, and script files run batch by batch.
#include "AdminFixture.h"

#include "database/ScriptBatches.h"
#include "dbadmin/QueryViewModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace {

// A line separates batches when, ignoring letter case and the blanks around it, it is GO alone or
// GO with one number; anything else stays text. The separator is dropped and each kept line gets a
// CR LF.
TEST(ScriptBatchesSplit, BatchesEndOnlyAtGoLines)
{
    struct Case
    {
        const char* what;
        QStringList lines;
        QStringList batches;
    };
    // Each separator closes one batch, and what follows the last one is a batch too, even when
    // empty, so n separators give n + 1 batches: a, GO, GO gives a's batch, the empty one between
    // the two GO lines and the empty rest. A count after GO does not repeat the batch.
    const Case cases[] = {
        {"GoInAnyCase", {"a", "GO", "b", "go", "c", "  Go  "}, {"a\r\n", "b\r\n", "c\r\n", ""}},
        {"GoWithACount", {"a", "GO 2", "b"}, {"a\r\n", "b\r\n"}},
        {"NoFinalGo", {"a", "b"}, {"a\r\nb\r\n"}},
        {"GotoAndGoodAreText", {"GOTO x", "Good morning", "GO"}, {"GOTO x\r\nGood morning\r\n", ""}},
        {"GoWithOtherWords", {"GO now", "GO 2 3", "GO2"}, {"GO now\r\nGO 2 3\r\nGO2\r\n"}},
        {"TwoGoInARow", {"a", "GO", "GO"}, {"a\r\n", "", ""}},
    };
    for (const Case& c : cases) {
        StringList lines;
        for (const QString& line : c.lines)
            lines.Add(line);
        EXPECT_EQ(ScriptBatches::Split(lines), c.batches) << c.what;
    }
}

class QueryViewModelTest : public AdminTest
{
protected:
    // A fatal assertion in the base SetUp returns from that function only. Without the check for
    // it, m_view would be used here although it may not have been made.
    void SetUp() override
    {
        AdminTest::SetUp();
        if (HasFatalFailure())
            return;
        m_query.DoModeless(m_view->Db());
    }

    // The file object closes on return, which flushes the text, so the caller can hand the path
    // straight to RunScriptFile. The name is fixed and the file truncated: a second call in a test
    // replaces the first script. The open is checked with EXPECT because a fatal assertion cannot
    // stand in a function that returns a value.
    QString WriteScript(const QString& text)
    {
        const QString path = m_folders->Path(QStringLiteral("script.sql"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return path;
    }

    // Title and text are joined in posting order, so one comparison with a list also proves that
    // no further message came.
    QStringList Shown() const
    {
        QStringList texts;
        for (const RecordingNotifier::Message& message : m_notifier.Messages())
            texts.append(message.title + u':' + message.text);
        return texts;
    }

    QueryViewModel m_query;
};

// A statement that returns rows fills the grid; one that returns none empties it, columns
// included, and puts its count in the caption. The last query goes through the fixture, so it
// checks the database and not the model's word.
TEST_P(QueryViewModelTest, RowsOfASelectAndTheRowsAffectedOfAnUpdate)
{
    AddVisitor(QStringLiteral("Ann"));
    AddVisitor(QStringLiteral("Bob"));
    EXPECT_EQ(m_query.Caption(), QStringLiteral("Query: ") + m_view->Db()->Description());
    ASSERT_TRUE(m_query.RunIt(QStringLiteral("SELECT Name FROM Visitor ORDER BY Name"))) << Messages().toStdString();
    ASSERT_EQ(m_query.Results().rowCount(), 2);
    EXPECT_EQ(m_query.Results().Cell(1, 0).toString(), QStringLiteral("Bob"));

    ASSERT_TRUE(m_query.RunIt(QStringLiteral("UPDATE Visitor SET Company = 'Acme'")));
    EXPECT_EQ(m_query.Results().rowCount(), 0);
    EXPECT_EQ(m_query.Results().columnCount(), 0);
    EXPECT_EQ(m_query.ResultsCaption(), QStringLiteral("Rows affected: 2"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM Visitor WHERE Company = 'Acme'")).ToLong(), 2);
}

TEST_P(QueryViewModelTest, NullShowsUnlikeAnEmptyTextOrTheWord)
{
    ASSERT_TRUE(m_query.RunIt(QStringLiteral("SELECT NULL AS a, '' AS b, 'NULL' AS c"))) << Messages().toStdString();
    const TextTableModel& results = m_query.Results();
    // Columns a and c show the same four letters; only NullRole tells the missing value from the
    // word. Column b shows that an empty text is neither displayed as NULL nor flagged as one.
    const struct
    {
        int column;
        const char* shown;
        bool null;
    } cells[] = {{0, "NULL", true}, {1, "", false}, {2, "NULL", false}};
    for (const auto& cell : cells) {
        const QModelIndex index = results.index(0, cell.column);
        EXPECT_EQ(results.data(index, Qt::DisplayRole).toString(), QString::fromLatin1(cell.shown));
        EXPECT_EQ(results.data(index, TextTableModel::NullRole).toBool(), cell.null) << cell.column;
    }
}

// The insert gives no rows of its own, and the select finds just the visitor it added. One row
// named Cy therefore proves both that the first statement ran before the second and that the grid
// took the last result.
TEST_P(QueryViewModelTest, SeveralStatementsRunAndTheLastOnesRowsAreShown)
{
    ASSERT_TRUE(m_query.RunIt(QStringLiteral("INSERT INTO Visitor (Name) VALUES ('Cy');\n"
                                             "SELECT Name FROM Visitor")))
        << Messages().toStdString();
    ASSERT_EQ(m_query.Results().rowCount(), 1);
    EXPECT_EQ(m_query.Results().Cell(0, 0).toString(), QStringLiteral("Cy"));
}

TEST_P(QueryViewModelTest, AnErrorIsShownAndTheGridKeepsItsRows)
{
    AddVisitor(QStringLiteral("Ann"));
    ASSERT_TRUE(m_query.RunIt(QStringLiteral("SELECT Name FROM Visitor")));
    EXPECT_FALSE(m_query.RunIt(QStringLiteral("SELECT Name FROM nowhere")));
    // One message after two runs: the successful select posted none.
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Run"));
    EXPECT_EQ(m_notifier.Messages().front().kind, Notifier::Kind::Info);
    EXPECT_TRUE(m_notifier.Messages().front().text.contains(QStringLiteral("nowhere")));
    // This is Ann's row from the first run; a failing run that emptied the grid first would leave
    // 0 here.
    EXPECT_EQ(m_query.Results().rowCount(), 1);
}

TEST_P(QueryViewModelTest, ScriptBatchesRunInOrderAndEndWithComplete)
{
    // Six batches: the table, 'one', 'two', the text of three lines, the empty one between GO and
    // GO, and 'last', which no GO follows. Four of them insert a row, so the count below is 4; if
    // GO 2 repeated its batch it would be 5.
    const QString path = WriteScript(QStringLiteral("CREATE TABLE s (t varchar(80))\nGO\n"
                                                    "INSERT INTO s (t) VALUES ('one')\ngo\n"
                                                    "INSERT INTO s (t) VALUES ('two')\nGO 2\n"
                                                    "INSERT INTO s (t) VALUES ('line\nGOTO x\nend')\n"
                                                    "GO\nGO\n"
                                                    "INSERT INTO s (t) VALUES ('last')"));
    EXPECT_TRUE(m_query.RunScriptFile(path));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Tabulon:Complete")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM s")).ToLong(), 4) << "the batch before GO 2 ran once";
    // The script has bare line feeds, yet the stored text has CR LF: a batch is put together again
    // from its lines, and that reaches inside quoted texts as well.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT t FROM s WHERE t LIKE 'line%'")).ToText(),
              QStringLiteral("line\r\nGOTO x\r\nend"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM s WHERE t = 'last'")).ToLong(), 1);
}

TEST_P(QueryViewModelTest, AFailingBatchStopsTheRunAndKeepsTheOnesBefore)
{
    const QString path = WriteScript(QStringLiteral("CREATE TABLE s (t varchar(80))\nGO\n"
                                                    "INSERT INTO nowhere VALUES (1)\nGO\n"
                                                    "INSERT INTO s (t) VALUES ('third')\nGO\n"));
    EXPECT_FALSE(m_query.RunScriptFile(path));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Tabulon"));
    EXPECT_EQ(m_notifier.Messages().front().kind, Notifier::Kind::Plain) << "a plain box, no icon";
    EXPECT_TRUE(m_notifier.Messages().front().text.contains(QStringLiteral("nowhere")));
    EXPECT_TRUE(m_notifier.Messages().front().text.startsWith(QStringLiteral("Batch 2 (lines 3 to 3) failed: ")))
        << m_notifier.Messages().front().text.toStdString();
    EXPECT_TRUE(
        m_notifier.Messages().front().text.endsWith(QStringLiteral("The 1 batches before it ran and stay done.")))
        << m_notifier.Messages().front().text.toStdString();
    // The first batch's table is there, so a failure does not undo earlier batches; it is empty,
    // so the third batch did not run.
    EXPECT_TRUE(Connection().TableExists(QStringLiteral("s")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM s")).ToLong(), 0);
}

TEST_P(QueryViewModelTest, AScriptClearsTheCountsOfTheRunBefore)
{
    // There is no visitor yet, so this changes no row, but it still sets a caption. The assertion
    // after it makes sure that the script has something to clear.
    ASSERT_TRUE(m_query.RunIt(QStringLiteral("UPDATE Visitor SET Company = 'x'")));
    ASSERT_FALSE(m_query.ResultsCaption().isEmpty());
    EXPECT_FALSE(m_query.RunScriptFile(WriteScript(QStringLiteral("INSERT INTO nowhere VALUES (1)\n"))));
    EXPECT_TRUE(m_query.ResultsCaption().isEmpty());
    // When the first batch fails, the message ends in a sentence of its own instead of a count of
    // 0.
    EXPECT_TRUE(m_notifier.Messages().back().text.endsWith(QStringLiteral("No batch ran before it.")));
}

// A large result comes in pages up to the row limit, which can be raised; a run can be
// cancelled while the window goes on answering.
TEST_P(QueryViewModelTest, ALargeResultStopsAtTheRowLimitAndARunCanBeCancelled)
{
    // Both engines give the same 50000 rows of two columns: PostgreSQL through generate_series,
    // SQLite through a recursive query that counts up.
    const QString many = IsPostgres() ? QStringLiteral("SELECT n, 'row ' || n AS t FROM generate_series(1, 50000) n")
                                      : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s "
                                                       "WHERE n < 50000) SELECT n, 'row ' || n AS t FROM s");
    EXPECT_EQ(m_query.RowLimit(), QueryViewModel::DefaultRowLimit);
    ASSERT_TRUE(m_query.RunIt(many)) << Messages().toStdString();
    EXPECT_EQ(m_query.Results().rowCount(), 10000);
    EXPECT_EQ(m_query.ResultsCaption(), QStringLiteral("The first 10000 rows: the row limit stops the rest"));
    // A limit above the 50000 rows lets the whole result in, and the caption goes back to empty
    // because nothing was held back.
    m_query.SetRowLimit(60000);
    ASSERT_TRUE(m_query.RunIt(many));
    EXPECT_EQ(m_query.Results().rowCount(), 50000);
    EXPECT_EQ(m_query.Results().Cell(49999, 1).toString(), QStringLiteral("row 50000"));
    EXPECT_TRUE(m_query.ResultsCaption().isEmpty());

    // Neither statement delivers a row early: one sleeps for 30 seconds, the other counts a
    // recursion without end. The cancel has to reach a statement that is still executing, not
    // merely stop the fetching of further pages.
    const QString endless = IsPostgres() ? QStringLiteral("SELECT pg_sleep(30)")
                                         : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                                                          "FROM s) SELECT count(*) FROM s");
    QElapsedTimer timer;
    timer.start();
    m_query.Start(endless);
    EXPECT_TRUE(m_query.Running());
    // The timer can fire only while this thread processes events, which the loop below does. The
    // loop's limit of 20 seconds keeps a cancel without effect from hanging the test here.
    QTimer::singleShot(300, [this] { m_query.Cancel(); });
    while (m_query.Running() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(m_query.Running());
    // The bound lies below both the 30 seconds of the sleep and the loop's 20, so neither a
    // statement that ran to its end nor a loop that gave up can pass.
    EXPECT_LT(timer.elapsed(), 15000);
    ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
    EXPECT_EQ(m_notifier.Messages().back().title, QStringLiteral("Run"));
}

TEST_P(QueryViewModelTest, TriggersFunctionsAndBlocksRunAsWritten)
{
    // The semicolons inside a body must not end the statement. On PostgreSQL the body stands
    // between $$ marks; the block stores twice(21), which is 42, and the select after it gives the
    // row.
    if (IsPostgres()) {
        ASSERT_TRUE(m_query.RunIt(QStringLiteral("CREATE FUNCTION twice(n integer) RETURNS integer AS $$\n"
                                                 "BEGIN\n  RETURN n * 2;\nEND;\n$$ LANGUAGE plpgsql")))
            << Messages().toStdString();
        ASSERT_TRUE(m_query.RunIt(QStringLiteral("DO $$\nBEGIN\n  CREATE TABLE made (n integer);\n"
                                                 "  INSERT INTO made VALUES (twice(21));\nEND\n$$;\n"
                                                 "SELECT n FROM made")))
            << Messages().toStdString();
    } else {
        // Here the body runs from BEGIN to END. Inserting 21 into source makes the trigger write
        // 42 into made, so both branches meet in the same checks.
        ASSERT_TRUE(m_query.RunIt(QStringLiteral("CREATE TABLE source (n integer); CREATE TABLE made (n integer);\n"
                                                 "CREATE TRIGGER twice AFTER INSERT ON source BEGIN\n"
                                                 "  INSERT INTO made VALUES (new.n * 2);\nEND;\n"
                                                 "INSERT INTO source VALUES (21);\n"
                                                 "SELECT n FROM made")))
            << Messages().toStdString();
    }
    ASSERT_EQ(m_query.Results().rowCount(), 1);
    EXPECT_EQ(m_query.Results().Cell(0, 0).toInt(), 42);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(QueryViewModelTest, AScriptWhoseSecondBatchMakesATriggerRunsItsThirdBatch)
{
    // On PostgreSQL this batch holds two statements, the function and the trigger; on SQLite it is
    // one statement with two inserts in its body. The SQLite trigger also adds a row 'again',
    // which is why the count below asks for 'third' only.
    const QString trigger =
        IsPostgres()
            ? QStringLiteral("CREATE FUNCTION keep() RETURNS trigger AS $$\n"
                             "BEGIN\n  INSERT INTO kept (t) VALUES (NEW.t);\n  RETURN NEW;\nEND;\n"
                             "$$ LANGUAGE plpgsql;\n"
                             "CREATE TRIGGER keeping AFTER INSERT ON s FOR EACH ROW EXECUTE FUNCTION keep();\n")
            : QStringLiteral("CREATE TRIGGER keeping AFTER INSERT ON s BEGIN\n"
                             "  INSERT INTO kept (t) VALUES (new.t);\n  INSERT INTO kept (t) VALUES ('again');\n"
                             "END;\n");
    const QString path =
        WriteScript(QStringLiteral("CREATE TABLE s (t varchar(80));\nCREATE TABLE kept (t varchar(80));\n"
                                   "GO\n") +
                    trigger + QStringLiteral("GO\nINSERT INTO s (t) VALUES ('third');\nGO\n"));
    EXPECT_TRUE(m_query.RunScriptFile(path)) << Messages().toStdString();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Tabulon:Complete")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM kept WHERE t = 'third'")).ToLong(), 1);
}

TEST_P(QueryViewModelTest, AFailureLaterInABatchStopsTheRun)
{
    // The second batch fails at its second statement, after an insert that works, so the error has
    // to be noticed past the first statement of a batch. A row 'third' would show that the run
    // went on.
    const QString path =
        WriteScript(QStringLiteral("CREATE TABLE s (t varchar(80));\nGO\n"
                                   "INSERT INTO s (t) VALUES ('second');\nINSERT INTO nowhere VALUES (1);\n"
                                   "GO\nINSERT INTO s (t) VALUES ('third');\nGO\n"));
    EXPECT_FALSE(m_query.RunScriptFile(path));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_TRUE(m_notifier.Messages().front().text.contains(QStringLiteral("nowhere")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM s WHERE t = 'third'")).ToLong(), 0);
}

TEST_P(QueryViewModelTest, AMissingFileIsReported)
{
    EXPECT_FALSE(m_query.RunScriptFile(m_folders->Path(QStringLiteral("absent.sql"))));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Tabulon:File does not exist")});
    EXPECT_EQ(m_notifier.Messages().front().kind, Notifier::Kind::Plain);
}

// The script has to run through on both engines from the database the fixture makes; a failing
// batch would return false and post its own message.
TEST_P(QueryViewModelTest, TheUpgradeScriptRuns)
{
    EXPECT_TRUE(m_query.RunScriptFile(ScriptFolder() + QStringLiteral("UpdateDatabase.sql")));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Tabulon:Complete")});
}

// The TEST_P cases run once for each engine, and IsPostgres picks the SQL where the dialects
// differ. The plain TEST of Split needs no database and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, QueryViewModelTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
