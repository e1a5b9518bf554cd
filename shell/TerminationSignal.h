// Ends the program as File > Exit does when it is asked to terminate (SIGTERM, as a session that
// ends or another program that closes this one sends it, or SIGINT from a terminal): the main
// window is closed, so that the shut-down runs and the program returns normally. The signal
// only writes a byte to a pipe; the closing happens in the event loop, once Listen has been
// called: a request that comes during the start-up waits for its end.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

class TerminationSignal : public QObject
{
public:
    // Only one may exist at a time; the signals' earlier handling comes back when it goes.
    explicit TerminationSignal(QWidget& mainWindow);
    ~TerminationSignal() override;
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

    // From now on a request closes the main window, also one that came before.
    void Listen();

private:
    void Received();

    QPointer<QWidget> m_mainWindow;
    QSocketNotifier* m_notifier = nullptr;
};
