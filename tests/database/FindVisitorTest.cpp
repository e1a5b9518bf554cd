// The visitor search procedure on both engines: which visitors a typed surname and forename find
// and in which order, the row limit, the photo length, and that the name-order index serves the
// search, also as the server-side prepared statement that repeated calls turn generic.
#include "DatabaseFixture.h"

#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"
#include "database/SqlDialect.h"
#include "database/StoredProcedure.h"

namespace {

// Runs the FindVisitor procedure on both engines and checks the rows it gives and the way the
// engine plans it. The tests store visitors through the fixture, call the procedure by way of Find
// or Names, and compare names, companies and photo lengths in the order they arrive. For plans,
// CompiledSearch compiles the text held in the procedure catalog and Plan has the engine explain
// that statement, so the plan belongs to the catalog's own text and not to a copy here. The tests
// share the fixture's connection, so Plan clears up the prepared statement and setting it leaves
// there.
struct Found
{
    QString name;
    QString company;
    QString imageLength;
};

class FindVisitorTest : public DatabaseTest
{
protected:
    // The two texts go in as typed, with no wildcard added or escaped here, so matching by
    // beginnings and taking % and _ literally are the work of the procedure.
    std::shared_ptr<RecordSet> Find(const QString& surname, const QString& forename)
    {
        DBQuery query = Db().CreateQuery(QStringLiteral("FindVisitor"));
        query.AddStringParameter(QStringLiteral("@Surname"), surname, 50);
        query.AddStringParameter(QStringLiteral("@Forename"), forename, 50);
        return query.OpenQuery();
    }
    // Flattens the rows to their names in the order given. A null record set yields an empty list,
    // just as a search without matches does, so a test that expects no names must also look at the
    // notifier to tell the two apart.
    QStringList Names(const QString& surname, const QString& forename)
    {
        const std::shared_ptr<RecordSet> rows = Find(surname, forename);
        QStringList names;
        for (; rows && !rows->AtEnd(); rows->MoveNext())
            names << rows->Field(QStringLiteral("Name")).ToText();
        return names;
    }
    // Writes the bytes straight into the table as a bound value, so the photo test depends on no
    // photo-saving procedure.
    void StorePhoto(qint32 visitorId, const QByteArray& bytes)
    {
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Image = ? WHERE Id = ?"), {bytes, visitorId});
    }
    // The search's statement as this engine runs it, with its placeholders.
    CompiledStatement CompiledSearch()
    {
        // More than one catalog row can match, and only the first is read below, so the ORDER BY
        // decides which text gets compiled.
        const std::shared_ptr<RecordSet> rows =
            Connection().ExecuteText(QStringLiteral("SELECT engine, parameters, body FROM lbx_procedures "
                                                    "WHERE name = 'findvisitor' AND (engine = '' OR engine = ?) "
                                                    "ORDER BY engine DESC"),
                                     {Connection().Dialect().Engine()});
        EXPECT_TRUE(rows && !rows->AtEnd());
        CompiledProcedure compiled = Connection().Dialect().Compile(StoredProcedure::FromCatalog(
            QStringLiteral("FindVisitor"), rows->Field(0).ToText(), rows->Field(1).ToText(), rows->Field(2).ToText()));
        // The search is the procedure's last statement.
        return std::move(compiled.statements.back());
    }
    // The query plan's lines for a search with these texts.
    QString Plan(const QString& surname, const QString& forename, const char* planCacheMode = nullptr)
    {
        const CompiledStatement search = CompiledSearch();
        const QList<QVariant> texts{surname, forename};
        QStringList lines;
        if (!IsPostgres()) {
            // The compiled SQL has one ? for each use of a parameter, and parameterIndexes says
            // which parameter each ? stands for. With indexes 0, 1, 0 the bound values would be
            // surname, forename, surname.
            QList<QVariant> values;
            for (int index : search.parameterIndexes)
                values << texts.at(index);
            const std::shared_ptr<RecordSet> plan =
                Connection().ExecuteText(QStringLiteral("EXPLAIN QUERY PLAN ") + search.sql, values);
            // SQLite describes each step of its plan in a row of its own, with the wording in the
            // column "detail".
            for (; plan && !plan->AtEnd(); plan->MoveNext())
                lines << plan->Field(QStringLiteral("detail")).ToText();
            return lines.join(u'\n');
        }
        // The program's calls run as server-side prepared statements, which the server may plan
        // once for any value (generic) after a few runs: the plan is read the same way.
        QString sql;
        // PREPARE wants numbered parameters counted from 1, while parameterIndexes counts from 0,
        // hence the added 1. Indexes 0, 0, 1 turn three question marks into $1, $1, $2, so two
        // arguments serve all uses. The loop takes every ? for a placeholder, so the search must
        // hold none inside a literal.
        int placeholder = 0;
        for (const QChar c : search.sql)
            sql += c == u'?' ? QStringLiteral("$%1").arg(search.parameterIndexes.at(placeholder++) + 1) : QString(c);
        // A prepared name lasts as long as the session and cannot be prepared twice, so the
        // DEALLOCATE below is what lets a test call Plan again on the same connection.
        Connection().ExecuteText(QStringLiteral("PREPARE test_find_visitor (text, text) AS ") + sql);
        // The mode has to be set before the EXPLAIN EXECUTE, because the server chooses between a
        // custom and a generic plan when the statement is executed. Without a mode the
        // connection's present setting applies.
        if (planCacheMode != nullptr)
            Connection().ExecuteText(QStringLiteral("SET plan_cache_mode = ") + QString::fromLatin1(planCacheMode));
        // The arguments of EXECUTE are written into the text as quoted literals, with inner quotes
        // doubled: O'Neil becomes 'O''Neil'. Passing both to one arg call fills the markers in a
        // single pass, so a percent sign inside a surname is not taken for a marker.
        const auto literal = [](const QString& text) { return u'\'' + QString(text).replace(u'\'', "''") + u'\''; };
        const std::shared_ptr<RecordSet> plan = Connection().ExecuteText(
            QStringLiteral("EXPLAIN EXECUTE test_find_visitor (%1, %2)").arg(literal(surname), literal(forename)));
        for (; plan && !plan->AtEnd(); plan->MoveNext())
            lines << plan->Field(0).ToText();
        Connection().ExecuteText(QStringLiteral("DEALLOCATE test_find_visitor"));
        // Ends the forced mode, so that it does not carry over to later statements on this
        // connection.
        Connection().ExecuteText(QStringLiteral("RESET plan_cache_mode"));
        return lines.join(u'\n');
    }
};

TEST_P(FindVisitorTest, FindsNameBeginningsInNameOrderWithTypedCharactersAsThemselves)
{
    // The names come in near pairs. Ajon has "jon" but not at its start, Oxbrien would match "o_b"
    // if the underscore were a wildcard, and Peter would match "pe%" if the percent sign were one.
    // They are added out of order, so a right order cannot come from insertion.
    for (const char* name :
         {"Jones!Mary", "Kemp!Jon", "Jonas!Peter", "Ajon!Al", "jones!alan", "Oxbrien!Pat", "O_brien!Sue",
          "Smithers!Ann", "Smith!John", "Smith!Jo", "Smyth!Jo", "Pe%ter!Ann", "Peter!Ann", "JONSEN!Excluded"})
        AddVisitor(QString::fromLatin1(name));
    // An excluded visitor must still be found, as the first case expects, while the deleted one in
    // the next line appears in no expected list.
    Db().RunQueryLong(QStringLiteral("VisitorExcluded"), AddVisitor(QStringLiteral("Jonsen!Shut Out")));
    Db().RunQueryLong(QStringLiteral("VisitorDeleted"), AddVisitor(QStringLiteral("Jonson!Deleted")));
    // A stored name must begin with the typed text, not the other way round: "MARY ANN" does not
    // find Mary. Case is ignored both in matching and in order, so "jones!alan" comes before
    // "Jones!Mary", and an empty surname leaves the forename alone to choose.
    const struct
    {
        const char* surname;
        const char* forename;
        QStringList found;
    } cases[] = {
        {"jon", "", {"Jonas!Peter", "jones!alan", "Jones!Mary", "JONSEN!Excluded", "Jonsen!Shut Out"}},
        {"JON", "m", {"Jones!Mary"}},
        {"jones", "MARY ANN", {}},
        {"smith", "", {"Smith!Jo", "Smith!John", "Smithers!Ann"}},
        {"smith", "jo", {"Smith!Jo", "Smith!John"}},
        {"o_b", "", {"O_brien!Sue"}},
        {"o%", "", {}},
        {"pe%", "", {"Pe%ter!Ann"}},
        {"", "ann", {"Pe%ter!Ann", "Peter!Ann", "Smithers!Ann"}},
        {"zz", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Names(QString::fromLatin1(c.surname), QString::fromLatin1(c.forename)), c.found)
            << c.surname << ", " << c.forename;
    }
    // Names gives an empty list for a failed call too, so the cases that expect nothing prove
    // something only if no message was raised.
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(FindVisitorTest, GivesAtMostTwentyOneRowsWithTheirCompanyAndPhotoLength)
{
    // Thirty names: i from 0 to 25 gives Brown!A to Brown!Z, and 26 to 29 gives Brown!Ax to
    // Brown!Dx, since i / 26 is then 1 and adds one x. With the three photo visitors below, 33
    // rows match, well over the limit.
    for (int i = 0; i < 30; ++i)
        AddVisitor(QStringLiteral("Brown!%1").arg(QChar(u'A' + i % 26)) + QString(i / 26, u'x'),
                   QStringLiteral("Acme"));
    StorePhoto(AddVisitor(QStringLiteral("Brown!AA"), QStringLiteral("Photo Ltd")), QByteArray(20000, 'j'));
    StorePhoto(AddVisitor(QStringLiteral("Brown!AB")), QByteArray(7, 'j'));
    // An empty array is stored rather than no value at all; the expected row below shows an empty
    // length for it, as for a visitor without a photo.
    StorePhoto(AddVisitor(QStringLiteral("Brown!AC")), QByteArray());

    const std::shared_ptr<RecordSet> rows = Find(QStringLiteral("brown"), QString());
    ASSERT_TRUE(rows) << Messages().toStdString();
    EXPECT_EQ(rows->RowCount(), 21);
    QList<Found> found;
    for (; !rows->AtEnd(); rows->MoveNext()) {
        found.append({rows->Field(QStringLiteral("Name")).ToText(), rows->Field(QStringLiteral("Company")).ToText(),
                      rows->Field(QStringLiteral("ImgLen")).ToText()});
        EXPECT_GT(rows->Field(QStringLiteral("Id")).ToLong(), 0);
    }
    // Stops the test here if rows are short, since found.at(i) below needs five of them.
    ASSERT_GE(found.size(), 5);
    // Only a stored photo gives a length whose text is longer than five characters.
    const Found expected[] = {{"Brown!A", "Acme", ""},
                              {"Brown!AA", "Photo Ltd", "00020000"},
                              {"Brown!AB", "", "00000007"},
                              {"Brown!AC", "", ""},
                              {"Brown!Ax", "Acme", ""}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(found.at(i).name, expected[i].name) << i;
        EXPECT_EQ(found.at(i).company, expected[i].company) << i;
        EXPECT_EQ(found.at(i).imageLength, expected[i].imageLength) << i;
    }
}

TEST_P(FindVisitorTest, TheNameOrderIndexServesTheSearch)
{
    // Enough visitors that a scan of the whole table would cost the server more than the index.
    RunScript(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                             "INSERT INTO Visitor (Name, Surname, Forename) "
                             "SELECT 'Surname' || i || '!Forename' || i, 'Surname' || i, 'Forename' || i FROM n\nGO"));
    // Gives the planner statistics on the rows just inserted; its cost estimates, and so its
    // choice of index, rest on them.
    if (IsPostgres())
        RunScript(QStringLiteral("ANALYZE Visitor\nGO"));

    // No stored surname begins with "smi" or "o_b", which does not matter, as EXPLAIN only plans
    // the statement. The pair of empty texts is the widest search: it narrows nothing, so the
    // index is of use there only for its order.
    const struct
    {
        const char* surname;
        const char* forename;
    } searches[] = {{"smi", ""}, {"smith", "jo"}, {"", ""}, {"o_b", ""}};
    for (const auto& search : searches) {
        const QString surname = QString::fromLatin1(search.surname);
        const QString forename = QString::fromLatin1(search.forename);
        if (!IsPostgres()) {
            const QString plan = Plan(surname, forename);
            // SQLite reports the index name as it was created, while PostgreSQL folds unquoted
            // names to lower case, hence the two spellings in this test.
            EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX Visitor_NameOrder"))) << plan.toStdString();
            // A temporary B-tree in the plan would mean that SQLite sorts the rows itself instead
            // of reading them in index order.
            EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
            continue;
        }
        // Planned for the typed values, the index's order serves the name order and the limit;
        // planned for any value, the server may still sort the range it read from the index.
        const QString custom = Plan(surname, forename, "force_custom_plan");
        // The full wording matters: a bitmap scan also names the index but does not return rows in
        // its order, and this text does not match it.
        EXPECT_TRUE(custom.contains(QStringLiteral("Index Scan using visitor_nameorder"))) << custom.toStdString();
        EXPECT_FALSE(custom.contains(QStringLiteral("Sort"))) << custom.toStdString();
        const QString generic = Plan(surname, forename, "force_generic_plan");
        // Here the index name alone is asked for, so a bitmap scan passes as well; only reading
        // the whole table is ruled out.
        EXPECT_TRUE(generic.contains(QStringLiteral("visitor_nameorder"))) << generic.toStdString();
        EXPECT_FALSE(generic.contains(QStringLiteral("Seq Scan"))) << generic.toStdString();
    }
}

TEST_P(FindVisitorTest, EveryCallIsPlannedForItsOwnTexts)
{
    if (!IsPostgres())
        GTEST_SKIP() << "SQLite plans every statement for its values";
    // Left to itself, PostgreSQL makes custom plans for the first five runs of a prepared
    // statement and may then turn to a generic one. Twelve runs go well past that point, with
    // surnames and forenames varied so that short and empty texts are mixed in.
    for (int i = 0; i < 12; ++i)
        Names(i % 2 ? QStringLiteral("s") : QStringLiteral("smith"), i % 3 ? QStringLiteral("jo") : QString());
    // The program's calls run as the server's prepared statements of this connection.
    const QString plans = QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM pg_prepared_statements "
                                         "WHERE statement LIKE '%FROM Visitor%' AND statement LIKE '%LIMIT 21%'");
    EXPECT_GE(Scalar(plans.arg(QStringLiteral("custom_plans"))).ToLong(), 12);
    EXPECT_EQ(Scalar(plans.arg(QStringLiteral("generic_plans"))).ToLong(), 0);
}

TEST_P(FindVisitorTest, AnOlderDatabaseGetsTheSearchAndItsIndex)
{
    // Taking away the procedure and its index makes the database look like one from before they
    // existed. The visitor is added before the upgrade, so the search must also find rows that
    // were there already.
    Connection().DropProcedure(QStringLiteral("FindVisitor"));
    RunScript(QStringLiteral("DROP INDEX Visitor_NameOrder\nGO"));
    AddVisitor(QStringLiteral("Jones!Mary"));

    // The folder must be set before the versioning runs, since the upgrade script is looked for
    // there.
    DatabaseHost::SetProgramFolder(ScriptFolder());
    DatabaseVersioning(Connection());
    EXPECT_EQ(Names(QStringLiteral("jon"), QString()), QStringList{QStringLiteral("Jones!Mary")})
        << Messages().toStdString();
    // Each engine lists its indexes in its own catalog, and the PostgreSQL name is compared in the
    // lower case it is stored in.
    const QString indexCount =
        IsPostgres()
            ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'visitor_nameorder'")
            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'Visitor_NameOrder'");
    EXPECT_EQ(Scalar(indexCount).ToLong(), 1);
}

// Runs each TEST_P above once per engine; EngineName supplies the ending of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, FindVisitorTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
