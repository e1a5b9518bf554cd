// Several reception PCs signing visitors in at the same moment, each on its own connection:
// nothing is lost, no id is given twice, and a visitor signed in from two PCs at once is signed
// in once.
#include "DatabaseFixture.h"

#include "database/SqlDialect.h"
#include "foundation/LbxError.h"

#include <QMutex>
#include <QSet>
#include <atomic>
#include <thread>

namespace {

// Runs one thread per desk against the same database and compares what the threads were told with
// what the tables hold. Staff and visitors are added before the threads start, and the results are
// read once all of them have been joined. With 6 desks of 25 sign-ins, 150 visits come from the
// desks' own visitors and one more from the visitor they all share.
constexpr int Desks = 6;
constexpr int SignInsPerDesk = 25;

class ConcurrencyTest : public DatabaseTest
{
protected:
    QueryParameter Whole(qint32 value) { return {QString(), QueryParameter::Kind::Integer, 0, value}; }

    QList<QueryParameter> SignInOf(qint32 visitor, qint32 host)
    {
        return {Whole(visitor),
                Whole(host),
                {QString(), QueryParameter::Kind::Date, 0, QueryParameter::DateSerial{50000.5}},
                Whole(1),
                Whole(1),
                {QString(), QueryParameter::Kind::VarWChar, 1, QString()}};
    }
};

TEST_P(ConcurrencyTest, DesksSigningInAtOnceLoseNothingAndShareNoId)
{
    const qint32 host = AddStaff(QStringLiteral("Hope!Ann"));
    QList<QList<qint32>> visitors(Desks);
    for (int desk = 0; desk < Desks; ++desk) {
        for (int i = 0; i < SignInsPerDesk; ++i)
            visitors[desk].append(AddVisitor(QStringLiteral("Desk%1!Visitor%2").arg(desk).arg(i)));
    }
    const qint32 sharedVisitor = AddVisitor(QStringLiteral("Everyone!Wants"));

    // Guards visitIds and failures, which all threads append to; the two counters are atomic and
    // need no lock.
    QMutex lock;
    QList<qint32> visitIds;
    QStringList failures;
    std::atomic<int> sharedSignIns{0};
    std::atomic<int> ready{0};
    std::vector<std::thread> desks;
    for (int desk = 0; desk < Desks; ++desk) {
        desks.emplace_back([&, desk] {
            try {
                DatabaseConnection connection(m_database->ConnectionString());
                ++ready;
                // Waits until every desk has its connection open, so that the time taken to
                // connect does not spread the sign-ins out.
                while (ready < Desks)
                    std::this_thread::yield();
                for (int i = 0; i < SignInsPerDesk; ++i) {
                    const auto results =
                        connection.RunProcedure(QStringLiteral("LoginVisitor"), SignInOf(visitors[desk][i], host));
                    const qint32 id = results.last()->Field(0).ToLong();
                    // Taken only after the procedure has returned, since holding it during the
                    // call would make the desks take turns.
                    QMutexLocker locked(&lock);
                    visitIds.append(id);
                    // True once per desk, at i = 12. The lock is released first so that the shared
                    // sign-ins can overlap. A refusal is expected for all desks but one, so it is
                    // swallowed and not recorded as a failure.
                    if (i == SignInsPerDesk / 2) {
                        // Every desk tries the same visitor at about the same moment.
                        locked.unlock();
                        try {
                            connection.RunProcedure(QStringLiteral("LoginVisitor"), SignInOf(sharedVisitor, host));
                            ++sharedSignIns;
                        } catch (const LbxError&) {
                        }
                    }
                }
            } catch (const LbxError& error) {
                // An exception leaving a thread's function would end the whole program, so the
                // error is kept as text for the check after the joins.
                QMutexLocker locked(&lock);
                failures.append(error.Description());
            }
        });
    }
    for (std::thread& desk : desks)
        desk.join();

    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(visitIds.size(), Desks * SignInsPerDesk);
    // A set drops duplicates, so equal sizes mean that no id was given twice.
    EXPECT_EQ(QSet<qint32>(visitIds.begin(), visitIds.end()).size(), visitIds.size());
    EXPECT_EQ(sharedSignIns.load(), 1);
    // Every visit the desks were told of is in the database, with its own visitor.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Visit")).ToLong(), Desks * SignInsPerDesk + 1);
    // 151 visits with 151 different visitors leave no room for a visitor signed in twice.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT VisitorId) FROM Visit")).ToLong(),
              Desks * SignInsPerDesk + 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Visit WHERE VisitorId = ?"), {sharedVisitor}).ToLong(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConcurrencyTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
