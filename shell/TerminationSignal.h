// Ends the program when it is asked to terminate (SIGTERM, as a session that ends or another
// program that closes this one sends it, or SIGINT from a terminal), whatever window is open. The
// signal handler only notes the request and writes a byte to a pipe; the event loop (also the one
// of a modal window) then closes every modal window as its Cancel would, one after the other, and,
// once the start-up is over, closes the main window, so that the shut-down of File > Exit runs and
// the program returns normally. During the start-up, the start-up asks Requested() before each of
// its steps and stops there.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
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

    // True once a request has come while one exists.
    static bool Requested();

    // The start-up is over: from now on a request closes the main window, also one that came before.
    void Listen();

private:
    void Received();
    // One round of closing: the topmost modal window, else the main window once listening.
    void CloseNext();

    QPointer<QWidget> m_mainWindow;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_closing;
    bool m_listening = false;
    bool m_mainWindowClosed = false;
};
