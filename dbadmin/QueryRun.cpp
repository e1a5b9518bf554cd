/*
 * Runs one SQL text on a worker thread with its own connection and reports back through signals on
 * the object's thread. Start stops and joins the previous run, the worker posts each report as a
 * queued call, and the receiving side drops those whose generation is out of date. Worker and
 * object share the lock, the interrupter and the generation counter through shared pointers.
 * Reports arrive only while the object's thread handles events, as it does inside Wait.
 */
#include "dbadmin/QueryRun.h"

#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "foundation/LbxError.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>

QueryRun::~QueryRun()
{
    // Cancelling first keeps the join short; a std::thread destroyed while still joinable would
    // end the program.
    Cancel();
    Join();
}

void QueryRun::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void QueryRun::Cancel()
{
    // The lock is held through the call, so the run cannot clear the interrupter and close its
    // connection in the middle of it.
    const std::lock_guard<std::mutex> hold(*m_lock);
    if (*m_interrupt)
        (*m_interrupt)();
}

void QueryRun::Start(const QString& connectionString, const QString& text, qsizetype rowLimit)
{
    Cancel();
    Join();
    m_running = true;
    // Reports of the old run may still be queued here: one posted under generation 1 finds the
    // counter at 2 and is dropped.
    const int generation = ++*m_generation;
    QPointer<QueryRun> self(this);
    // Reports reach the object on its own thread, and only while it and this run are current.
    const auto report = [self, generation, counter = m_generation](std::function<void(QueryRun&)> what) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, counter, what = std::move(what)] {
                if (self && *counter == generation)
                    what(*self);
            },
            Qt::QueuedConnection);
    };
    m_thread = std::thread([connectionString, text, rowLimit, report, lock = m_lock, interrupt = m_interrupt] {
        Outcome outcome;
        try {
            DatabaseConnection connection(connectionString);
            const SqlDialect& dialect = connection.Dialect();
            // The interrupter goes before the connection closes, also when the run fails.
            struct Interruptible
            {
                Interruptible(std::shared_ptr<std::mutex> lock, std::shared_ptr<std::function<void()>> interrupt,
                              std::function<void()> how)
                    : lock(std::move(lock)), interrupt(std::move(interrupt))
                {
                    // this-> is needed: the parameter of the same name was moved from and is null
                    // by now.
                    const std::lock_guard<std::mutex> hold(*this->lock);
                    *this->interrupt = std::move(how);
                }
                ~Interruptible()
                {
                    const std::lock_guard<std::mutex> hold(*lock);
                    *interrupt = {};
                }
                std::shared_ptr<std::mutex> lock;
                std::shared_ptr<std::function<void()>> interrupt;
            } interruptible(lock, interrupt, dialect.Interrupter(connection.Database()));
            const auto pages = [&](const QStringList& columns, QList<QList<QVariant>>& page) {
                // An empty page announces a result, so the columns are reported without any rows.
                if (page.isEmpty()) {
                    report([columns](QueryRun& run) { emit run.Begun(columns); });
                    return true;
                }
                auto fields = std::make_shared<std::vector<Variant>>();
                // The page is flattened: 100 rows of 3 columns become 300 fields.
                fields->reserve(size_t(page.size()) * size_t(columns.size()));
                for (const QList<QVariant>& row : page) {
                    for (const QVariant& value : row)
                        fields->push_back(value.typeId() == QMetaType::QByteArray && !value.isNull()
                                              ? Variant(QStringLiteral("(binary)"))
                                              : dialect.ReadValue(value));
                }
                report([fields](QueryRun& run) { emit run.Page(fields); });
                return true;
            };
            const SqlDialect::WrittenRun written = dialect.RunAsWritten(connection.Database(), text, rowLimit, pages);
            outcome.returnedRows = written.returnedRows;
            outcome.rowsAffected = written.rowsAffected;
            outcome.cut = written.cut;
        } catch (const LbxError& error) {
            outcome.failure = error.Description();
        }
        report([outcome](QueryRun& run) {
            // Cleared before the signal, so a handler of Ended already sees Running() as false.
            run.m_running = false;
            emit run.Ended(outcome);
        });
    });
}

void QueryRun::Wait()
{
    if (!m_running)
        return;
    QEventLoop loop;
    const QMetaObject::Connection ended = connect(this, &QueryRun::Ended, &loop, &QEventLoop::quit);
    if (m_running)
        loop.exec();
    disconnect(ended);
}
