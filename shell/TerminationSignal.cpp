#include "shell/TerminationSignal.h"

#include "foundation/LbxError.h"

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::array<int, 2> g_pipe{-1, -1};
constexpr std::array<int, 2> Signals{SIGTERM, SIGINT};
std::array<struct sigaction, Signals.size()> g_previous{};

void OnSignal(int)
{
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a pending request.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

} // namespace

TerminationSignal::TerminationSignal(QWidget& mainWindow) : m_mainWindow(&mainWindow)
{
    if (::pipe2(g_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("No pipe for the termination signals"));
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    m_notifier->setEnabled(false);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::Received);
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
}

void TerminationSignal::Listen()
{
    m_notifier->setEnabled(true);
}

void TerminationSignal::Received()
{
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (m_mainWindow)
        m_mainWindow->close();
}
