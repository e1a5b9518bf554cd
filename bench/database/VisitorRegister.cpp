/*
 * Builds one list of random but repeatable visitors in memory and writes it to two databases, so
 * that a benchmark reads the same register from SQLite and PostgreSQL. VisitorRegister drives it
 * on its first call: SeedRows draws the rows, CreateDatabase runs the creation script, and
 * SeedSqlite or SeedPostgres then fills the Visitor table. SQLite comes first and is ready even
 * where no PostgreSQL server is configured. A failed script or seeding statement ends the process
 * through qFatal, so no half-filled register is handed out.
 */
#include "bench/database/VisitorRegister.h"

#include "bench/BenchDeskDatabase.h"

#include "database/DatabaseConnection.h"
#include "database/ScriptRunner.h"
#include "foundation/StringList.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <random>
#include <vector>

namespace {

// Surnames with their share per 100,000 people in a British register; the rest of the register
// is a long tail of rare names made from the syllables below.
const struct
{
    const char* name;
    int share;
} CommonSurnames[] = {
    {"Smith", 1260},   {"Jones", 930},    {"Williams", 630}, {"Taylor", 580},   {"Brown", 560},    {"Davies", 510},
    {"Evans", 410},    {"Wilson", 380},   {"Thomas", 370},   {"Roberts", 360},  {"Johnson", 350},  {"Lewis", 320},
    {"Walker", 300},   {"Robinson", 290}, {"Wood", 280},     {"Thompson", 270}, {"White", 260},    {"Watson", 250},
    {"Jackson", 245},  {"Wright", 240},   {"Green", 235},    {"Harris", 230},   {"Cooper", 225},   {"King", 220},
    {"Lee", 215},      {"Martin", 210},   {"Clarke", 205},   {"James", 200},    {"Morgan", 195},   {"Hughes", 190},
    {"Edwards", 185},  {"Hill", 180},     {"Moore", 175},    {"Clark", 170},    {"Harrison", 165}, {"Scott", 160},
    {"Young", 155},    {"Morris", 150},   {"Hall", 145},     {"Ward", 140},     {"Turner", 135},   {"Carter", 130},
    {"Phillips", 125}, {"Mitchell", 120}, {"Patel", 118},    {"Adams", 115},    {"Campbell", 110}, {"Anderson", 108},
    {"Allen", 105},    {"Cook", 100},     {"Bailey", 98},    {"Parker", 95},    {"Miller", 93},    {"Davis", 90},
    {"Murphy", 88},    {"Price", 85},     {"Bell", 83},      {"Baker", 80},     {"Griffiths", 78}, {"Kelly", 75},
    {"Simpson", 73},   {"Marshall", 70},  {"Collins", 68},   {"Bennett", 66},   {"Cox", 64},       {"Richardson", 62},
    {"Fox", 60},       {"Gray", 58},      {"Rose", 56},      {"Chapman", 54},   {"Hunt", 52},      {"Robertson", 50},
    {"Shaw", 48},      {"Reynolds", 46},  {"Lloyd", 44},     {"Ellis", 42},     {"Richards", 40},  {"Russell", 38},
    {"Wilkinson", 36}, {"Khan", 34},      {"Graham", 32},    {"Stewart", 30},   {"Reid", 28},      {"Murray", 26},
    {"Powell", 24},    {"O'Brien", 22},   {"Smithers", 12},  {"Smithson", 10},  {"Smyth", 8},      {"Smart", 20},
    {"Small", 16},     {"Smalley", 6},    {"Smedley", 6},    {"Sims", 18},      {"Simmons", 22},
};
const char* const TailStarts[] = {"Ash", "Bar",  "Cal", "Dun", "Elm", "Fen", "Gar",  "Hal", "Ing", "Jar",
                                  "Kil", "Lan",  "Mar", "Nor", "Oak", "Pen", "Quin", "Ros", "Sal", "Sam",
                                  "Sel", "Shel", "Sta", "Sum", "Swi", "Tal", "Ux",   "Ver", "Wal", "Yar"};
const char* const TailEnds[] = {"by",  "combe", "den",  "ford", "gate",  "ham",   "hurst", "ington", "kin", "ley",
                                "low", "mer",   "more", "ney",  "ridge", "shaw",  "stead", "ston",   "ter", "thorpe",
                                "ton", "well",  "wick", "win",  "worth", "yates", "field", "land",   "man", "wood"};
const char* const Forenames[] = {
    "John",   "Joan",   "Joanne", "Joseph",   "Josephine", "Joshua",   "Joe",    "Jon",    "Jonathan", "Jordan",
    "James",  "Jack",   "Jane",   "Jennifer", "Jessica",   "Julie",    "Julian", "Mary",   "Margaret", "Michael",
    "David",  "Sarah",  "Susan",  "Peter",    "Paul",      "Patricia", "Robert", "Rachel", "Richard",  "Ruth",
    "Andrew", "Anne",   "Alan",   "Alice",    "Amy",       "Helen",    "Henry",  "Emma",   "Edward",   "Elizabeth",
    "Chris",  "Claire", "Daniel", "Diane",    "George",    "Grace",    "Ian",    "Karen",  "Kevin",    "Laura",
    "Linda",  "Mark",   "Nicola", "Oliver",   "Rebecca",   "Simon",    "Sophie", "Thomas", "William",  "Zoe"};

// One visitor as the seeding writes it.
struct SeedRow
{
    QString surname;
    QString forename;
    QString company;
    bool photo = false;
};

std::vector<SeedRow> SeedRows()
{
    std::vector<QString> surnames;
    std::vector<double> weights;
    double common = 0;
    for (const auto& surname : CommonSurnames) {
        surnames.push_back(QString::fromLatin1(surname.name));
        weights.push_back(surname.share);
        common += surname.share;
    }
    // The tail shares what the common names leave of 100,000, evenly.
    const int tailNames = int(std::size(TailStarts) * std::size(TailEnds));
    for (const char* start : TailStarts)
        for (const char* end : TailEnds) {
            surnames.push_back(QString::fromLatin1(start) + QString::fromLatin1(end));
            // The common shares add up to 15,917, which leaves 84,083 for 30 x 30 = 900 tail
            // names, or about 93.4 each: some 930 visitors per tail name in the million, against
            // about 12,600 called Smith.
            weights.push_back((100000 - common) / tailNames);
        }
    // A fixed seed gives the same register in each run with the same standard library; the
    // engine's sequence is laid down by the C++ standard, the distributions' use of it is not.
    std::mt19937 random(20261217);
    // Draws an index into surnames, so surnames and weights must stay in step.
    std::discrete_distribution<int> pickSurname(weights.begin(), weights.end());
    std::uniform_int_distribution<int> pickForename(0, int(std::size(Forenames)) - 1);
    std::uniform_int_distribution<int> pickCompany(1, 5000);
    std::vector<SeedRow> rows(RegisterVisitors);
    for (int i = 0; i < RegisterVisitors; ++i) {
        // The braces evaluate from left to right, which fixes the order of the three draws;
        // another order would give another register. Rows 0, 10, 20 and so on get the photo,
        // 100,000 in all.
        rows[i] = {surnames[pickSurname(random)], QString::fromLatin1(Forenames[pickForename(random)]),
                   QStringLiteral("Company %1").arg(pickCompany(random)), i % 10 == 0};
    }
    return rows;
}

// The query comes by reference, so lastError is read after the exec or prepare in the same call
// has run. qFatal does not return, so callers go on only after success.
void Check(bool ok, const QSqlQuery& query, const char* what)
{
    if (!ok)
        qFatal("Seeding the visitors failed (%s): %s", what, qPrintable(query.lastError().text()));
}

// A stored photo's worth of bytes for every tenth visitor.
const QByteArray Photo(1500, '\xff');

// SQLite: one transaction of prepared inserts.
void SeedSqlite(DatabaseConnection& connection, const std::vector<SeedRow>& rows)
{
    QSqlQuery query(connection.Database());
    // A negative size counts in KiB, here about 400 MB for this connection, so that pages touched
    // by the long transaction can stay in memory.
    Check(query.exec(QStringLiteral("PRAGMA cache_size = -400000")), query, "cache");
    Check(query.exec(QStringLiteral("BEGIN")), query, "begin");
    Check(query.prepare(QStringLiteral("INSERT INTO Visitor (Name, Surname, Forename, Company, Image) "
                                       "VALUES (?, ?, ?, ?, ?)")),
          query, "prepare");
    for (const SeedRow& row : rows) {
        // Name joins the two parts, as in Smith!John; SeedPostgres builds the same text in SQL and
        // has to follow a change here.
        query.bindValue(0, row.surname + u'!' + row.forename);
        query.bindValue(1, row.surname);
        query.bindValue(2, row.forename);
        query.bindValue(3, row.company);
        query.bindValue(4, row.photo ? QVariant(Photo) : QVariant(QMetaType(QMetaType::QByteArray)));
        Check(query.exec(), query, "insert");
    }
    Check(query.exec(QStringLiteral("COMMIT")), query, "commit");
}

// An array literal of texts, every element quoted.
QString TextArray(const std::vector<SeedRow>& rows, size_t from, size_t to, QString SeedRow::*field)
{
    // Smith and O'Brien become {"Smith","O'Brien"}; the apostrophe needs no escape because the
    // literal is bound, not pasted into the statement. An empty range gives {}.
    QString array = QStringLiteral("{");
    for (size_t i = from; i < to; ++i) {
        if (i > from)
            array += u',';
        // Backslashes are doubled before quotes are escaped; the other way round, the backslash
        // put before a quote would be doubled too and the quote would end the element. The outer
        // quotes keep a comma, a brace or the word NULL plain text.
        array += u'"' +
                 QString(rows[i].*field).replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")) +
                 u'"';
    }
    return array + u'}';
}

// PostgreSQL: one transaction of inserts of 100,000 rows each, the rows passed as bound arrays.
void SeedPostgres(DatabaseConnection& connection, const std::vector<SeedRow>& rows)
{
    QSqlQuery query(connection.Database());
    Check(query.exec(QStringLiteral("BEGIN")), query, "begin");
    // unnest over four arrays sets their elements side by side, one row per index. The server
    // makes the photo's 1,500 bytes itself, equal to Photo, so they are not sent; without an ELSE
    // the CASE gives NULL for the other visitors.
    Check(query.prepare(QStringLiteral(
              "INSERT INTO Visitor (Name, Surname, Forename, Company, Image) "
              "SELECT r.s || '!' || r.f, r.s, r.f, r.c, CASE WHEN r.p THEN decode(repeat('ff', 1500), 'hex') END "
              "FROM unnest(CAST(? AS text[]), CAST(? AS text[]), CAST(? AS text[]), CAST(? AS boolean[])) "
              "AS r(s, f, c, p)")),
          query, "prepare");
    // The million rows take ten runs, which bounds the size of the array texts held and sent at
    // once.
    constexpr size_t Batch = 100000;
    for (size_t from = 0; from < rows.size(); from += Batch) {
        const size_t to = std::min(rows.size(), from + Batch);
        QString photos = QStringLiteral("{");
        for (size_t i = from; i < to; ++i)
            photos += QLatin1String(i > from ? "," : "") + QLatin1String(rows[i].photo ? "t" : "f");
        // The four arrays must cover the same range, since unnest pads a shorter one with NULL.
        query.bindValue(0, TextArray(rows, from, to, &SeedRow::surname));
        query.bindValue(1, TextArray(rows, from, to, &SeedRow::forename));
        query.bindValue(2, TextArray(rows, from, to, &SeedRow::company));
        query.bindValue(3, photos + u'}');
        Check(query.exec(), query, "insert");
    }
    Check(query.exec(QStringLiteral("COMMIT")), query, "commit");
    // As autovacuum would soon after a load of this size.
    Check(query.exec(QStringLiteral("ANALYZE Visitor")), query, "analyze");
}

void CreateDatabase(const QString& connectionString)
{
    DatabaseConnection creation(connectionString);
    StringList script;
    if (!script.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/createdatabase.sql")))
        qFatal("createdatabase.sql is missing beside the benchmark");
    if (!ScriptRunner().ExecuteScript(creation, script, false))
        qFatal("The benchmark's database could not be made");
}

} // namespace

BenchDatabases& VisitorRegister()
{
    // The static runs the lambda once, and other threads calling meanwhile wait for it. The object
    // is never deleted, so the returned reference holds until the process ends.
    static BenchDatabases* databases = [] {
        auto* made = new BenchDatabases;
        Notifier::SetCurrent(&made->notifier);
        const std::vector<SeedRow> rows = SeedRows();

        made->sqlite = QStringLiteral("Driver=SQLite;Database=") +
                       ConnectionInfo::QuoteValue(made->folder.filePath(QStringLiteral("visitors.db"))) + u';';
        CreateDatabase(made->sqlite);
        {
            DatabaseConnection connection(made->sqlite);
            SeedSqlite(connection, rows);
        }

        const QString admin = BenchPostgresConnectionString(qEnvironmentVariable("LBX_TEST_PG_DATABASE"));
        // Without a server, postgres stays empty and postgresProblem tells why, while sqlite is
        // already filled and usable.
        if (admin.isEmpty() || qEnvironmentVariable("LBX_TEST_PG_DATABASE").isEmpty()) {
            made->postgresProblem = QStringLiteral("no PostgreSQL server: run under tools/with-postgres");
            return made;
        }
        {
            DatabaseConnection connection(admin);
            // Clears what an earlier run left; FORCE ends sessions still connected to it, which
            // would otherwise make the drop fail. It runs from the admin database, as PostgreSQL
            // cannot drop the one a session is connected to.
            connection.ExecuteText(QStringLiteral("DROP DATABASE IF EXISTS lbx_bench_visitors WITH (FORCE)"));
            // template0 is the pristine template, so nothing added to template1 on this server
            // gets into the benchmark's database.
            connection.ExecuteText(QStringLiteral("CREATE DATABASE lbx_bench_visitors TEMPLATE template0"));
        }
        made->postgres = BenchPostgresConnectionString(QStringLiteral("lbx_bench_visitors"));
        CreateDatabase(made->postgres);
        DatabaseConnection connection(made->postgres);
        SeedPostgres(connection, rows);
        return made;
    }();
    return *databases;
}
