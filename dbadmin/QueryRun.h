// One run of the query window's SQL, away from the window: on a connection of its own, in a
// thread of its own, handing its rows over a page at a time, so that a large result neither
// freezes the window nor is held past the row limit; it can be cancelled while it runs.
#pragma once

#include "foundation/Variant.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QueryRun : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        // Empty when the run went through.
        QString failure;
        bool returnedRows = false;
        int rowsAffected = 0;
        // The rows stopped at the row limit.
        bool cut = false;
    };

    ~QueryRun() override;

    // Starts the text on a connection of its own; a run still going is cancelled first.
    void Start(const QString& connectionString, const QString& text, qsizetype rowLimit);
    void Cancel();
    bool Running() const { return m_running; }
    // Handles the run's reports until it has ended.
    void Wait();

signals:
    // A result begins: its columns, no rows yet.
    void Begun(const QStringList& columns);
    // Rows of the result, row after row of as many fields as it has columns (NULL kept, bytes as
    // "(binary)").
    void Page(const std::shared_ptr<std::vector<Variant>>& fields);
    void Ended(const QueryRun::Outcome& outcome);

private:
    void Join();

    std::thread m_thread;
    bool m_running = false;
    // Guards the interrupter, which the run sets while its connection is open.
    std::shared_ptr<std::mutex> m_lock = std::make_shared<std::mutex>();
    std::shared_ptr<std::function<void()>> m_interrupt = std::make_shared<std::function<void()>>();
    // The run of this generation reports; an older one that a new start replaced does not.
    std::shared_ptr<int> m_generation = std::make_shared<int>(0);
};
