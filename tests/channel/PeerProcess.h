// The test peer program run in a second process by the channel's tests: started with its
// arguments until it says it listens, and ended by closing its input.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace PeerProcess {

inline QString Program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qor-channel-peer");
}

// Starts the peer and waits for its "ready" line; False, with its error output, when it did not start.
inline bool Start(QProcess& peer, const QStringList& arguments, QString* error = nullptr)
{
    peer.setProgram(Program());
    peer.setArguments(arguments);
    peer.start();
    bool started = peer.waitForStarted(5000);
    while (started && !peer.canReadLine())
        started = peer.waitForReadyRead(5000);
    if (started && peer.readLine().startsWith("ready "))
        return true;
    if (error)
        *error = QString::fromUtf8(peer.readAllStandardError());
    return false;
}

// Ends a peer that was started with --stdin.
inline void Stop(QProcess& peer)
{
    if (peer.state() == QProcess::NotRunning)
        return;
    peer.closeWriteChannel();
    if (!peer.waitForFinished(5000))
        peer.kill();
    peer.waitForFinished(1000);
}

} // namespace PeerProcess
