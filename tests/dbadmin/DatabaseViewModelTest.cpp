// The database window's model on a desk database: the tree, what a click shows, the columns,
// indexes and script of a table, a routine's definition, and the records under a condition that
// can neither write nor run a second statement.
#include "AdminFixture.h"

#include "dbadmin/SQLServerConnection.h"

#include <QSet>
#include <algorithm>

namespace {

// Checks DatabaseViewModel against a desk database, on SQLite and PostgreSQL. A test typically
// makes its own tables or routines, has a model read the tree with DoView, clicks a node by its
// key and reads what the model then shows. The tree is a snapshot, so an object created after
// DoView needs a new model or a Refresh before it can be clicked. The suites share m_view and
// m_database from AdminTest, and the lookups by node text follow whichever model m_view holds.
// Errors arrive as notes, which is why several tests end by expecting no messages.
class DatabaseViewTree : public AdminTest
{
};

TEST_P(DatabaseViewTree, ListsUserTablesViewsAndCatalogRoutines)
{
    const QStringList tables = TextsUnder(QStringLiteral("Tables"));
    EXPECT_TRUE(tables.contains(QStringLiteral("visitor"), Qt::CaseInsensitive)) << tables.join(u',').toStdString();
    for (const QString& table : tables) {
        EXPECT_FALSE(table.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive)) << table.toStdString();
        EXPECT_FALSE(table.startsWith(QStringLiteral("pg_"), Qt::CaseInsensitive)) << table.toStdString();
        EXPECT_FALSE(table.startsWith(QStringLiteral("information_schema"))) << table.toStdString();
    }
    const QStringList routines = TextsUnder(QStringLiteral("Routines"));
    EXPECT_TRUE(routines.contains(QStringLiteral("openvisitorfast"), Qt::CaseInsensitive));
    EXPECT_EQ(routines.size(), QSet<QString>(routines.cbegin(), routines.cend()).size()) << "each name once";
    EXPECT_TRUE(m_view->Nodes().front().text.startsWith(m_view->Caption() + u' '));

    Run({QStringLiteral("CREATE VIEW recent_visitors AS SELECT Id, Name FROM Visitor")});
    // A second model is needed because m_view read its tree before the view was created. The view
    // is looked for among all nodes, whatever node it hangs under.
    DatabaseViewModel reopened;
    ASSERT_TRUE(reopened.DoView(m_database->ConnectionString()));
    bool listed = false;
    for (const DatabaseViewModel::Node& node : reopened.Nodes())
        listed = listed || node.text == QStringLiteral("recent_visitors");
    EXPECT_TRUE(listed);
}

TEST_P(DatabaseViewTree, FixedNodesShowNothingAndATableShowsItsRecordsCaption)
{
    // These keys stand for the database and its groups, not for an object, so clicking them must
    // leave nothing shown and no script.
    for (const QString& key : {QStringLiteral("_db_"), QStringLiteral("Tables"), QStringLiteral("Routines")})
        m_view->NodeClicked(key);
    EXPECT_EQ(m_view->CurrentlyShown(), DatabaseViewModel::Shown::Nothing);
    EXPECT_TRUE(m_view->CurrentScript().isEmpty());

    AddVisitor(QStringLiteral("Ann Example"));
    m_view->NodeClicked(KeyOf(QStringLiteral("Visitor")));
    EXPECT_EQ(m_view->CurrentlyShown(), DatabaseViewModel::Shown::Table);
    // PostgreSQL folds unquoted names to lower case while SQLite keeps them as written, so the
    // caption is compared without regard to case.
    EXPECT_EQ(m_view->RecordsCaption().compare(QStringLiteral("Records:Visitor"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(m_view->Records().rowCount(), 1);
    EXPECT_TRUE(m_view->CurrentScript().startsWith(QStringLiteral("CREATE TABLE ")));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

TEST_P(DatabaseViewTree, ARoutineShowsItsDefinitionAndParameters)
{
    RunScript(QStringLiteral("CREATE PROCEDURE lbx_TwoOf @First int, @Second nvarchar(20) AS\n"
                             "SELECT @First AS a, @Second AS b\nGO\n"
                             "CREATE PROCEDURE lbx_NoneOf AS\nSELECT 1\nGO"));
    DatabaseViewModel view;
    ASSERT_TRUE(view.DoView(m_database->ConnectionString()));
    view.NodeClicked(QStringLiteral("_sp_lbx_twoof"));
    EXPECT_EQ(view.CurrentlyShown(), DatabaseViewModel::Shown::Routine);
    EXPECT_EQ(view.Routine().Info(), QStringLiteral("@First, @Second"));
    // The definition comes back with the routine's name in lower case, with CR LF line ends and
    // without the GO line, although the script had lbx_TwoOf and plain line feeds.
    EXPECT_EQ(view.Routine().Text(), QStringLiteral("CREATE PROCEDURE lbx_twoof @First int, @Second nvarchar(20) AS\r\n"
                                                    "SELECT @First AS a, @Second AS b"));
    EXPECT_EQ(view.CurrentScript(), view.Routine().Text());
    EXPECT_FALSE(view.Routine().Caption().contains(QStringLiteral("created")));
    view.NodeClicked(QStringLiteral("_sp_lbx_noneof"));
    EXPECT_EQ(view.Routine().Info(), QStringLiteral("No parameters"));
}

TEST_P(DatabaseViewTree, ARoutineGoneSinceTheTreeWasReadIsReported)
{
    RunScript(QStringLiteral("CREATE PROCEDURE lbx_Brief AS\nSELECT 1\nGO"));
    DatabaseViewModel view;
    ASSERT_TRUE(view.DoView(m_database->ConnectionString()));
    // The drop comes after DoView, so the node is still in this model's tree while the routine
    // behind it is gone. The click must then end in exactly one error note.
    RunScript(QStringLiteral("DROP PROCEDURE lbx_Brief\nGO"));
    view.NodeClicked(QStringLiteral("_sp_lbx_brief"));
    ASSERT_EQ(Notes().size(), 1) << Messages().toStdString();
    EXPECT_TRUE(Notes().front().startsWith(QStringLiteral("Error: Could not find stored procedure")));
}

TEST_P(DatabaseViewTree, ARefreshShowsTablesMadeAndDroppedSince)
{
    Run({QStringLiteral("CREATE TABLE made_later (id int PRIMARY KEY)")});
    EXPECT_FALSE(TextsUnder(QStringLiteral("Tables")).contains(QStringLiteral("made_later")));
    m_view->Refresh();
    ASSERT_TRUE(TextsUnder(QStringLiteral("Tables")).contains(QStringLiteral("made_later")));
    m_view->NodeClicked(KeyOf(QStringLiteral("made_later")));
    ASSERT_EQ(m_view->CurrentlyShown(), DatabaseViewModel::Shown::Table);
    // The table is dropped while it is the one shown. Refresh must take away both its node and the
    // shown table, and without a message, since a vanished table is no error here.
    Run({QStringLiteral("DROP TABLE made_later")});
    m_view->Refresh();
    EXPECT_FALSE(TextsUnder(QStringLiteral("Tables")).contains(QStringLiteral("made_later")));
    EXPECT_EQ(m_view->CurrentlyShown(), DatabaseViewModel::Shown::Nothing) << "a table gone is shown no more";
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

// The database's own functions, procedures and triggers are listed beside the desk's catalogue;
// each shows the statement that makes it, which runs as it is.
TEST_P(DatabaseViewTree, TheDatabasesOwnRoutinesAreListedAndTheirDefinitionsRun)
{
    Run({QStringLiteral("CREATE TABLE stamped (id int PRIMARY KEY, note text)")});
    struct Expected
    {
        QString node;
        QString startsWith;
    };
    QList<Expected> expected;
    if (IsPostgres()) {
        // One of each kind: a function, a procedure whose name needs quotes, a trigger function
        // and the trigger that calls it. The order matters, as note_it must exist before the
        // trigger names it.
        Run({QStringLiteral("CREATE FUNCTION add_one(n integer) RETURNS integer LANGUAGE sql AS 'SELECT n + 1'"),
             QStringLiteral("CREATE PROCEDURE \"Tidy\"(days integer) LANGUAGE sql AS 'DELETE FROM stamped'"),
             QStringLiteral("CREATE FUNCTION note_it() RETURNS trigger LANGUAGE plpgsql AS "
                            "$$BEGIN NEW.note := 'noted'; RETURN NEW; END$$"),
             QStringLiteral(
                 "CREATE TRIGGER stamp_it BEFORE INSERT ON stamped FOR EACH ROW EXECUTE FUNCTION note_it()")});
        // The listed text carries the arguments, with the mode IN written out for the procedure
        // although the statement above left it out. PostgreSQL gives functions and procedures back
        // as CREATE OR REPLACE, but a trigger as a plain CREATE TRIGGER.
        expected = {{QStringLiteral("add_one(n integer)"), QStringLiteral("CREATE OR REPLACE FUNCTION")},
                    {QStringLiteral("Tidy(IN days integer)"), QStringLiteral("CREATE OR REPLACE PROCEDURE")},
                    {QStringLiteral("note_it()"), QStringLiteral("CREATE OR REPLACE FUNCTION")},
                    {QStringLiteral("stamp_it (trigger on stamped)"), QStringLiteral("CREATE TRIGGER stamp_it")}};
    } else {
        // SQLite has no stored functions or procedures, so a trigger is the only kind to list
        // here.
        Run({QStringLiteral("CREATE TRIGGER stamp_it AFTER INSERT ON stamped BEGIN "
                            "UPDATE stamped SET note = 'noted' WHERE id = NEW.id; END")});
        expected = {{QStringLiteral("stamp_it (trigger on stamped)"), QStringLiteral("CREATE TRIGGER stamp_it")}};
    }
    // The model in m_view is replaced, rather than a local one used, because TextsUnder and KeyOf
    // look in m_view's tree.
    m_view = std::make_unique<DatabaseViewModel>();
    ASSERT_TRUE(m_view->DoView(m_database->ConnectionString()));
    const QStringList routines = TextsUnder(QStringLiteral("Routines"));
    EXPECT_TRUE(routines.contains(QStringLiteral("openvisitorfast"), Qt::CaseInsensitive)) << "the catalogue too";
    EXPECT_FALSE(routines.contains(QStringLiteral("crypt(text, text)"))) << "an extension's functions are its own";
    for (const Expected& routine : expected) {
        SCOPED_TRACE(routine.node.toStdString());
        ASSERT_TRUE(routines.contains(routine.node)) << routines.join(u'\n').toStdString();
        m_view->NodeClicked(KeyOf(routine.node));
        ASSERT_EQ(m_view->CurrentlyShown(), DatabaseViewModel::Shown::Routine) << Messages().toStdString();
        const QString text = m_view->CurrentScript();
        EXPECT_TRUE(text.startsWith(routine.startsWith)) << text.toStdString();
        // Made again from its own text, after it is dropped.
        if (routine.startsWith.startsWith(QStringLiteral("CREATE TRIGGER")))
            Run({QStringLiteral("DROP TRIGGER stamp_it") + (IsPostgres() ? QStringLiteral(" ON stamped") : QString())});
        // A CREATE OR REPLACE text runs over the routine that still exists, while a CREATE TRIGGER
        // text would fail on the existing name. That is why only the trigger is dropped first.
        Run({text});
    }
    // The insert gives no note, so the value read back can come only from the trigger that was
    // made again from its own script.
    Run({QStringLiteral("INSERT INTO stamped (id) VALUES (1)")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT note FROM stamped")).ToText(), QStringLiteral("noted"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseViewTree, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

class TableViews : public AdminTest
{
protected:
    // Shows the table of that name (created after the tree was read, so the tree is read again).
    void Show(const QString& name)
    {
        m_view = std::make_unique<DatabaseViewModel>();
        ASSERT_TRUE(m_view->DoView(m_database->ConnectionString()));
        m_view->NodeClicked(KeyOf(name));
        ASSERT_EQ(m_view->CurrentlyShown(), DatabaseViewModel::Shown::Table) << Messages().toStdString();
    }
};

TEST_P(TableViews, ScriptWritesEachColumnWithItsNullabilityAndNoDefaults)
{
    // The default is there to show that the script leaves it out while the field list still
    // carries it.
    Run({QStringLiteral("CREATE TABLE pair (id int NOT NULL, name varchar(50) NULL DEFAULT 'none')")});
    Show(QStringLiteral("pair"));
    // SQLite reports its own type words in capitals.
    const QString intType = IsPostgres() ? QStringLiteral("integer") : QStringLiteral("INT");
    const QString textType = IsPostgres() ? QStringLiteral("character varying(50)") : QStringLiteral("varchar(50)");
    EXPECT_EQ(m_view->CurrentScript(), QStringLiteral("CREATE TABLE \"%3\".\"pair\" (\r\n   \"id\" %1 NOT NULL,\r\n"
                                                      "   \"name\" %2 NULL\r\n)\r\n")
                                           .arg(intType, textType, m_view->CurrentTable().schema));
    const QString defaultText = IsPostgres() ? QStringLiteral("'none'::character varying") : QStringLiteral("'none'");
    // A row reads name, type, nullable, default. For id the last two are empty, which gives
    // id|INT|| on SQLite.
    EXPECT_EQ(RowsOf(m_view->Fields().Detail()),
              (QStringList{QStringLiteral("id|%1||").arg(intType),
                           QStringLiteral("name|%1|Yes|%2").arg(textType, defaultText)}));
    EXPECT_EQ(m_view->Fields().Caption(), QStringLiteral("Fields: pair"));
    EXPECT_EQ(m_view->Indexes().Caption(), QStringLiteral("Indexes: pair"));
    EXPECT_EQ(m_view->Indexes().Detail().rowCount(), 0);
}

TEST_P(TableViews, KeyOfTwoColumnsIsWrittenAndListedInKeyOrder)
{
    // The key runs b, a while the columns stand a, b. Taking the key from the column order would
    // give PRIMARY KEY ("a", "b") and fail below.
    Run({QStringLiteral("CREATE TABLE twokey (a int NOT NULL, b int NOT NULL, c text, PRIMARY KEY (b, a))"),
         QStringLiteral("CREATE UNIQUE INDEX twokey_c ON twokey (c, a)")});
    Show(QStringLiteral("twokey"));
    const QString textType = IsPostgres() ? QStringLiteral("text") : QStringLiteral("TEXT");
    EXPECT_TRUE(m_view->CurrentScript().endsWith(
        QStringLiteral("   \"c\" %1 NULL,\r\n   PRIMARY KEY (\"b\", \"a\")\r\n)\r\n").arg(textType)))
        << m_view->CurrentScript().toStdString();
    const QStringList indexes = RowsOf(m_view->Indexes().Detail());
    EXPECT_TRUE(indexes.contains(QStringLiteral("twokey_c|c, a|unique"))) << indexes.join(u'\n').toStdString();
    const QString keyIndex = IsPostgres() ? QStringLiteral("twokey_pkey") : QStringLiteral("sqlite_autoindex_twokey_1");
    EXPECT_TRUE(indexes.contains(keyIndex + QStringLiteral("|b, a|unique, primary key")))
        << indexes.join(u'\n').toStdString();
}

TEST_P(TableViews, GeneratedKeyIsListedAsPrimaryKey)
{
    Show(QStringLiteral("Visitor"));
    const QStringList indexes = RowsOf(m_view->Indexes().Detail());
    const bool listed = std::any_of(indexes.cbegin(), indexes.cend(), [](const QString& row) {
        return row.endsWith(QStringLiteral("|id|unique, primary key"), Qt::CaseInsensitive);
    });
    EXPECT_TRUE(listed) << indexes.join(u'\n').toStdString();
    // The creation script's index on lower(Surname) has no column name for its key.
    const QString expressionIndex = IsPostgres() ? QStringLiteral("visitor_surname|lower(surname::text)|nonunique")
                                                 : QStringLiteral("Visitor_Surname|(expression)|nonunique");
    EXPECT_TRUE(indexes.contains(expressionIndex)) << indexes.join(u'\n').toStdString();
    // Two bars in a row mean an empty nullable cell between type and default. A nullable column
    // has Yes there, as in name|text|Yes|.
    EXPECT_TRUE(RowsOf(m_view->Fields().Detail()).front().contains(QStringLiteral("||")))
        << "the generated key is not nullable";
}

// The Script text of a table is made again from itself on its engine: the same columns with the
// same types, and the same key.
TEST_P(TableViews, TheScriptRunsOnItsEngineAndMakesTheSameTable)
{
    // The types carry what is easily lost on the way into a script: precision and scale, an array,
    // fractional seconds with a time zone, and names that must be quoted to keep their case.
    const QString types = IsPostgres() ? QStringLiteral("\"Amount\" numeric(40,20) NOT NULL, tags text[], "
                                                        "\"When\" timestamp(3) with time zone, doc jsonb")
                                       : QStringLiteral("\"Amount\" NUMERIC(40,20) NOT NULL, tags TEXT, "
                                                        "\"When\" TIMESTAMP, doc BLOB");
    // The key names part before "Key", the reverse of the column order, so a script that lost the
    // key order would show in the comparison of KeyColumns.
    Run({QStringLiteral("CREATE TABLE \"Mixed Case\" (\"Key\" int NOT NULL, part varchar(12) NOT NULL, %1, "
                        "PRIMARY KEY (part, \"Key\"))")
             .arg(types)});
    Show(QStringLiteral("Mixed Case"));
    // Script, fields and key are copied out before the drop, since Show replaces the model they
    // come from.
    const QString script = m_view->CurrentScript();
    const QStringList fieldsBefore = RowsOf(m_view->Fields().Detail());
    const QStringList keyBefore = m_view->Records().KeyColumns();
    Run({QStringLiteral("DROP TABLE \"Mixed Case\""), script});
    Show(QStringLiteral("Mixed Case"));
    EXPECT_EQ(m_view->CurrentScript(), script);
    EXPECT_EQ(RowsOf(m_view->Fields().Detail()), fieldsBefore);
    EXPECT_EQ(m_view->Records().KeyColumns(), keyBefore);
    // The comparisons above would also hold if the precision were missing both times, so one
    // column is checked against its type as written.
    EXPECT_TRUE(script.contains(IsPostgres() ? QStringLiteral("\"Amount\" numeric(40,20) NOT NULL")
                                             : QStringLiteral("\"Amount\" NUMERIC(40,20) NOT NULL")))
        << script.toStdString();
}

TEST_P(TableViews, AViewsScriptIsItsOwnStatement)
{
    Run({QStringLiteral("CREATE TABLE base (id int PRIMARY KEY, amount numeric(10,2))"),
         QStringLiteral("CREATE VIEW \"Big Ones\" AS SELECT id, amount FROM base WHERE amount > 100")});
    Show(QStringLiteral("Big Ones"));
    const QString script = m_view->CurrentScript();
    EXPECT_TRUE(script.startsWith(QStringLiteral("CREATE VIEW "))) << script.toStdString();
    // The view is dropped so that its script, a plain CREATE VIEW, can run under the same name.
    // Reading it again must give the same text, so running a script does not alter it.
    Run({QStringLiteral("DROP VIEW \"Big Ones\""), script});
    Show(QStringLiteral("Big Ones"));
    EXPECT_EQ(m_view->CurrentScript(), script);
}

INSTANTIATE_TEST_SUITE_P(Engines, TableViews, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// Holds the tests that need CREATE DOMAIN and CREATE SCHEMA, which SQLite does not have. Deriving
// from TableViews gives them Show, and a suite of its own lets them run on PostgreSQL only.
class PostgresTableViews : public TableViews
{
};

TEST_P(PostgresTableViews, UserTypeShowsItsBaseTypeInTheListOnly)
{
    Run({QStringLiteral("CREATE DOMAIN postcode AS varchar(10)"),
         QStringLiteral("CREATE TABLE address (code postcode, note text)")});
    Show(QStringLiteral("address"));
    EXPECT_EQ(
        RowsOf(m_view->Fields().Detail()),
        (QStringList{QStringLiteral("code|postcode [character varying(10)]|Yes|"), QStringLiteral("note|text|Yes|")}));
    // The script names the domain alone: the bracketed base type of the list is not valid in
    // CREATE TABLE, and the base type in its place would lose the domain.
    EXPECT_EQ(m_view->CurrentScript(),
              QStringLiteral("CREATE TABLE \"%1\".\"address\" (\r\n   \"code\" postcode NULL,\r\n"
                             "   \"note\" text NULL\r\n)\r\n")
                  .arg(m_view->CurrentTable().schema));
}

TEST_P(PostgresTableViews, OneNameInTwoSchemasGivesTwoNodesWithTheirOwnColumns)
{
    Run({QStringLiteral("CREATE TABLE twice (here int)"), QStringLiteral("CREATE SCHEMA other"),
         QStringLiteral("CREATE TABLE other.twice (there text)")});
    Show(QStringLiteral("twice"));
    EXPECT_EQ(RowsOf(m_view->Fields().Detail()), QStringList{QStringLiteral("here|integer|Yes|")});
    // Show read the tree after both tables were made, so the same model holds both nodes. The
    // schema in the second node's text keeps the two apart.
    m_view->NodeClicked(KeyOf(QStringLiteral("other.twice")));
    EXPECT_EQ(RowsOf(m_view->Fields().Detail()), QStringList{QStringLiteral("there|text|Yes|")});
    EXPECT_EQ(m_view->RecordsCaption(), QStringLiteral("Records:other.twice"));
    EXPECT_TRUE(m_view->CurrentScript().startsWith(QStringLiteral("CREATE TABLE \"other\".\"twice\" (")));
}

INSTANTIATE_TEST_SUITE_P(Engines, PostgresTableViews, testing::Values(Engine::Postgres), EngineName);

// Gives each test a table of 150 rows, already clicked, so that the limit of 100 shown records can
// be told from the full count.
class RecordCondition : public AdminTest
{
protected:
    void SetUp() override
    {
        // The base part comes first, as Run and m_database are used below. A fatal failure there
        // ends only AdminTest::SetUp, so it is asked for before going on.
        AdminTest::SetUp();
        if (HasFatalFailure())
            return;
        Run({QStringLiteral("CREATE TABLE numbers (id int NOT NULL PRIMARY KEY)")});
        // The recursion starts at 1 and adds a row while n is below 150. The last step makes 150
        // from 149, so the ids are 1 to 150.
        Run({QStringLiteral("INSERT INTO numbers (id) SELECT n FROM (WITH RECURSIVE s(n) AS "
                            "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 150) SELECT n FROM s) AS t")});
        m_view = std::make_unique<DatabaseViewModel>();
        ASSERT_TRUE(m_view->DoView(m_database->ConnectionString()));
        m_view->NodeClicked(KeyOf(QStringLiteral("numbers")));
        // Notes from the preparation are cleared, so a test can expect an exact number of its own.
        m_notifier.Clear();
    }

    int Count() { return Scalar(QStringLiteral("SELECT count(*) FROM numbers")).ToLong(); }
    int LowestShown() const
    {
        // Starts above the highest id, 150, so any shown row lowers it; with no rows the result is
        // 1000.
        int lowest = 1000;
        for (int row = 0; row < m_view->Records().rowCount(); ++row)
            lowest = std::min(lowest, m_view->Records().Cell(row, 0).toInt());
        return lowest;
    }
};

TEST_P(RecordCondition, ConditionShowsAtMostAHundredAndHeadsTheList)
{
    // The ids 6 to 150 match, 145 rows, and 100 are shown. LowestShown tells that the condition
    // was applied, as the row count would be 100 without it too.
    m_view->ConditionEntered(QStringLiteral("id > 5"));
    EXPECT_EQ(m_view->Records().rowCount(), 100);
    EXPECT_GT(LowestShown(), 5);
    ASSERT_FALSE(m_view->ConditionHistory().Entries().isEmpty());
    EXPECT_EQ(m_view->ConditionHistory().Item(1), QStringLiteral("id > 5"));

    m_view->ConditionEntered(QStringLiteral("id > 140"));
    EXPECT_EQ(m_view->Records().rowCount(), 10);
    EXPECT_EQ(m_view->ConditionHistory().Entries().mid(0, 2), (QStringList{"id > 140", "id > 5"}));
}

TEST_P(RecordCondition, BlankConditionShowsTheFirstHundredAndIsNotRemembered)
{
    m_view->ConditionEntered(QStringLiteral("id > 140"));
    // The first condition leaves 10 rows, so 100 afterwards proves that the blank one lifted it.
    m_view->ConditionEntered(QStringLiteral("   "));
    EXPECT_EQ(m_view->Records().rowCount(), 100);
    EXPECT_EQ(m_view->ConditionHistory().Entries(), QStringList{QStringLiteral("id > 140")});
}

TEST_P(RecordCondition, ACommentCannotReachTheLimit)
{
    // All 150 rows match. If the limit followed the condition on the same line, the comment would
    // swallow it and 150 rows would show; 100 means the limit still counts.
    m_view->ConditionEntered(QStringLiteral("1=1 --"));
    EXPECT_EQ(m_view->Records().rowCount(), 100) << Messages().toStdString();
}

TEST_P(RecordCondition, StackedStatementsAreRefusedAndChangeNothing)
{
    // The text would close a parenthesis around the condition, end the transaction, delete the
    // rows and leave a last statement to take the remaining closing parenthesis. Count must still
    // find 150 afterwards.
    const QString stacked = QStringLiteral("1=1); COMMIT; DELETE FROM numbers; SELECT (1");
    m_view->ConditionEntered(stacked);
    EXPECT_EQ(Count(), 150);
    ASSERT_EQ(Notes().size(), 1) << Messages().toStdString();
    EXPECT_TRUE(Notes().front().startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(m_view->Records().rowCount(), 100) << "the records shown before stay";
    // Unlike a blank condition, a refused one goes into the history.
    EXPECT_EQ(m_view->ConditionHistory().Entries(), QStringList{stacked}) << "remembered as typed";
    // The connection is usable afterwards and outside the read-only transaction.
    Run({QStringLiteral("DELETE FROM numbers WHERE id = 1")});
    EXPECT_EQ(Count(), 149);
}

TEST_P(RecordCondition, EnterBeforeAnyTableDoesNothing)
{
    // A model of its own is used, since SetUp has already clicked a table in m_view. With no table
    // chosen the condition is passed over without a note.
    DatabaseViewModel view;
    ASSERT_TRUE(view.DoView(m_database->ConnectionString()));
    view.ConditionEntered(QStringLiteral("id > 5"));
    EXPECT_EQ(view.Records().rowCount(), 0);
    EXPECT_TRUE(Messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordCondition, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

class PostgresRecordCondition : public RecordCondition
{
};

TEST_P(PostgresRecordCondition, AConditionThatWouldWriteIsRefused)
{
    Run({QStringLiteral("CREATE SEQUENCE counter")});
    // The condition is a single valid expression, yet calling nextval moves the sequence. The
    // refusal therefore has to come from the read-only transaction, not from the shape of the
    // text.
    m_view->ConditionEntered(QStringLiteral("nextval('counter') > 0"));
    ASSERT_EQ(Notes().size(), 1);
    EXPECT_TRUE(Notes().front().contains(QStringLiteral("read-only"))) << Notes().front().toStdString();
    // A sequence's step is not undone by a rollback, so 1 here proves that the refused call took
    // no number.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nextval('counter')")).ToLong(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, PostgresRecordCondition, testing::Values(Engine::Postgres), EngineName);

} // namespace
