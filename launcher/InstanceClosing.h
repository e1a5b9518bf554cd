// Asks every running copy of a program to close and waits, round after round, until none runs or
// the time limit has passed, without blocking: the rounds run from a timer, so the window that
// waits keeps painting and answering meanwhile. Each copy is asked once, so that one that ignores
// the request cannot keep the others from it; nothing is ended by force.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <chrono>
#include <sys/types.h>

class InstanceClosing : public QObject
{
    Q_OBJECT

public:
    struct Timing
    {
        std::chrono::milliseconds pause{250}; // between closing rounds
        std::chrono::milliseconds limit{10000};
    };

    explicit InstanceClosing(QObject* parent = nullptr);

    // Starts the rounds; the first runs once the event loop is reached. A closing still running
    // is given up for the new one.
    void Start(const QString& programFileName, const Timing& timing);
    void Stop() { m_round.stop(); }
    bool Running() const { return m_round.isActive(); }

signals:
    // None is left (stillRunning empty), or these copies still ran when the limit passed; they
    // are left running.
    void Ended(const QList<pid_t>& stillRunning);

private:
    void Round();

    QString m_programFileName;
    Timing m_timing;
    QElapsedTimer m_clock;
    QSet<pid_t> m_asked;
    QTimer m_round;
};
