/*
 * Makes an asynchronous network reply into a blocking call: Fetch starts the request and runs a
 * local event loop until the reply finishes. Handlers connected to the reply run inside that loop
 * and record what they see in Fetch's local variables. A refusal or a time-out aborts the reply,
 * which ends the loop just as a normal finish does, and the recorded flags then decide the reason
 * given. The network manager is made at the first read and kept for later ones.
 */
#include "platform/Internet.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace {

bool IsHttps(const QUrl& address)
{
    return address.isValid() && address.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0 &&
           !address.host().isEmpty();
}

// A reply's error as the reason the read failed. Qt numbers the errors of the connection itself
// (refused, closed, no host, time-out, network down) below 100.
Internet::Failure FailureOf(QNetworkReply::NetworkError error, bool certificateRejected)
{
    // Tested before the range below, because SslHandshakeFailedError is 6 and would otherwise
    // count as Unreachable.
    if (certificateRejected || error == QNetworkReply::SslHandshakeFailedError)
        return Internet::Failure::Untrusted;
    if (error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError)
        return Internet::Failure::Unreachable;
    return Internet::Failure::Refused;
}

} // namespace

Internet& Internet::Program()
{
    static Internet internet;
    return internet;
}

void Internet::SetTimeouts(int silentMilliseconds, int totalMilliseconds)
{
    m_silentTimeout = silentMilliseconds;
    m_totalTimeout = totalMilliseconds;
}

QNetworkAccessManager& Internet::Manager()
{
    if (!m_manager) {
        // The application deletes the manager as its child, and the QPointer then turns null by
        // itself.
        m_manager = new QNetworkAccessManager(QCoreApplication::instance());
        m_manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        // The connections it keeps open for the next read are closed while the application,
        // and with it the secure-socket back end, is still there; at the program's exit they
        // would be closed without one.
        qAddPostRoutine([] {
            if (QNetworkAccessManager* manager = Program().m_manager)
                manager->clearConnectionCache();
        });
    }
    return *m_manager;
}

Internet::Download Internet::Fetch(const QUrl& address, qint64 maxBytes)
{
    if (!IsHttps(address))
        return {std::nullopt, Failure::Refused};

    QNetworkRequest request(address);
    // Limits silence only and starts again whenever bytes move; the single-shot timer further down
    // limits the whole read, so a slow trickle ends too.
    request.setTransferTimeout(m_silentTimeout);
    // Under this policy a redirect waits until redirectAllowed is emitted, which the redirected
    // handler does for https targets only.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (!m_extraCertificates.isEmpty()) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(m_extraCertificates);
        request.setSslConfiguration(configuration);
    }

    QNetworkReply* reply = Manager().get(request);
    QByteArray body;
    bool refused = false;
    bool timedOut = false;
    bool certificateRejected = false;
    QEventLoop loop;
    const auto refuse = [&] {
        refused = true;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl& target) {
        if (IsHttps(target))
            emit reply->redirectAllowed();
        else
            refuse();
    });
    // The errors are only recorded: they are never ignored, so the handshake fails.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&] { certificateRejected = true; });
    // Stops on the announced length before the body is taken; an answer without that header is
    // caught by the count in readyRead.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->readAll();
        // With a cap of 1000, a body of 1000 bytes passes and one of 1001 is refused.
        if (body.size() > maxBytes)
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer total;
    total.setSingleShot(true);
    QObject::connect(&total, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    total.start(m_totalTimeout);
    // A reply that finished before the loop starts does not emit finished again, so waiting for it
    // would not end.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    total.stop();

    if (reply->isOpen())
        body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // The handlers refer to this function's locals, while the reply lives on until deleteLater
    // takes effect, so they are cut off first.
    reply->disconnect();
    reply->deleteLater();
    // The flags go before the error: abort reports OperationCanceledError (5), which FailureOf
    // would call Unreachable even for a refused body.
    if (timedOut)
        return {std::nullopt, Failure::Unreachable};
    if (refused)
        return {std::nullopt, Failure::Refused};
    if (error != QNetworkReply::NoError)
        return {std::nullopt, FailureOf(error, certificateRejected)};
    if (status != 200 || body.size() > maxBytes)
        return {std::nullopt, Failure::Refused};
    return {body, Failure::None};
}
