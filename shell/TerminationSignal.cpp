#include "shell/TerminationSignal.h"

#include "foundation/LbxError.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::array<int, 2> g_pipe{-1, -1};
volatile std::sig_atomic_t g_requested = 0;
constexpr std::array<int, 2> Signals{SIGTERM, SIGINT};
std::array<struct sigaction, Signals.size()> g_previous{};

// How often the closing looks again for a modal window that the last one opened or left below.
constexpr int ClosingIntervalMs = 50;

void OnSignal(int)
{
    g_requested = 1;
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a pending request.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

} // namespace

TerminationSignal::TerminationSignal(QWidget& mainWindow) : m_mainWindow(&mainWindow)
{
    if (::pipe2(g_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("No pipe for the termination signals"));
    g_requested = 0;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::Received);
    m_closing.setInterval(ClosingIntervalMs);
    connect(&m_closing, &QTimer::timeout, this, &TerminationSignal::CloseNext);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &action, &g_previous[i]);
}

TerminationSignal::~TerminationSignal()
{
    for (std::size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &g_previous[i], nullptr);
    delete m_notifier;
    for (int& end : g_pipe) {
        ::close(end);
        end = -1;
    }
    g_requested = 0;
}

bool TerminationSignal::Requested()
{
    return g_requested != 0;
}

void TerminationSignal::Listen()
{
    m_listening = true;
    if (Requested())
        Received();
}

void TerminationSignal::Received()
{
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (!m_closing.isActive())
        m_closing.start();
    CloseNext();
}

void TerminationSignal::CloseNext()
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // A modal window ends as its Cancel ends it; its caller goes on from there, and the next
        // round takes whatever window that opens or leaves below.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    if (m_listening && !m_mainWindowClosed && m_mainWindow) {
        m_mainWindowClosed = true;
        m_mainWindow->close();
    }
}
