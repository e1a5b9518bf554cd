/*
 * Fetches one address at a time into a local file and reports progress through signals. Get starts
 * the request, OnMetaData applies the limits, OnReadyRead writes the body, and OnFinished or Fail
 * ends the transfer with Completed or Failed. A null m_reply means that nothing is running. Slots
 * may cancel during a signal, so the handlers test m_reply again after emitting. Cancel and Fail
 * remove the partial file, but Cancel emits nothing.
 */
#include "launcher/HttpTransfer.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <limits>

namespace {

const QString LateAnswer = QStringLiteral("The server did not answer in time");

} // namespace

HttpTransfer::HttpTransfer(QObject* parent) : QObject(parent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (!m_reply.isNull())
            Fail(LateAnswer);
    });
}

// Zero switches a limit off: no deadline, no extra time for the announced size, or no maximum
// size.
void HttpTransfer::SetLimits(int baseMs, qint64 bytesPerSecond, qint64 maximumBytes)
{
    m_deadlineMs = baseMs;
    m_bytesPerSecond = bytesPerSecond;
    m_maximumBytes = maximumBytes;
}

HttpTransfer::~HttpTransfer()
{
    Cancel();
}

// An empty answer means the address may be used. Get asks this for the first address and again for
// each redirect target.
QString HttpTransfer::RefusalOf(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return QStringLiteral("Not a valid address: ") + address.toDisplayString();
    const QString scheme = address.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return QString();
    if (scheme == QStringLiteral("http")) {
        const QString host = address.host().toLower();
        // The host text is only parsed as an IP address, not looked up, so a name other than
        // localhost does not count as loopback.
        if (host == QStringLiteral("localhost") || QHostAddress(host).isLoopback())
            return QString();
        return QStringLiteral("Plain http is only used on this computer: ") + address.toDisplayString();
    }
    return QStringLiteral("Not an http or https address: ") + address.toDisplayString();
}

bool HttpTransfer::Get(const QUrl& address, const QString& localFile)
{
    Cancel();
    m_contentLength = 0;
    m_written = 0;
    m_receiving = false;
    m_responseInfo.clear();
    // A false return comes without any signal, so the caller has to handle it itself. A refused
    // address leaves an existing local file alone.
    if (!RefusalOf(address).isEmpty())
        return false;
    m_file.setFileName(localFile);
    QFile::remove(localFile);
    if (!m_file.open(QIODevice::WriteOnly))
        return false;

    QNetworkRequest request(address);
    // This timeout covers silence on the connection, while m_deadline bounds the transfer even
    // when data keeps trickling in.
    request.setTransferTimeout(m_transferTimeout);
    // Holds a redirect until redirectAllowed is emitted, so its target is checked before it is
    // requested.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // A proxy would see plain http to this computer as an address of its own.
    m_manager.setProxy(address.scheme().toLower() == QStringLiteral("http")
                           ? QNetworkProxy(QNetworkProxy::NoProxy)
                           : QNetworkProxy(QNetworkProxy::DefaultProxy));
    m_reply = m_manager.get(request);
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        if (RefusalOf(target).isEmpty())
            emit reply->redirectAllowed();
        else
            Fail(RefusalOf(target));
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::OnMetaData);
    connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::OnReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpTransfer::OnFinished);
    if (m_deadlineMs > 0)
        m_deadline.start(m_deadlineMs);
    // Slots run before Get returns, so true says that the transfer started, not that it is still
    // running.
    emit StateChanged(RequestSent);
    return true;
}

void HttpTransfer::Cancel()
{
    if (m_reply.isNull())
        return;
    Release();
    m_file.remove();
}

bool HttpTransfer::IsSuccess() const
{
    // Needs a live reply. A missing status reads as 0 and so is no success.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

void HttpTransfer::OnMetaData()
{
    bool isNumber = false;
    const qint64 length = m_reply->rawHeader("Content-length").toLongLong(&isNumber);
    m_contentLength = isNumber && length > 0 ? length : 0;
    if (!IsSuccess())
        return;
    if (m_maximumBytes > 0 && m_contentLength > m_maximumBytes) {
        Fail(TooLarge());
        return;
    }
    if (m_deadline.isActive() && m_bytesPerSecond > 0 && m_contentLength > 0) {
        // The time starts anew when the headers arrive. With a base of 60000 ms and 32768 bytes
        // per second, 6553600 bytes add 200000 ms, giving 260000 ms. The sum is capped because the
        // timer takes an int.
        const qint64 more = m_contentLength * 1000 / m_bytesPerSecond;
        m_deadline.start(int(std::min<qint64>(m_deadlineMs + more, std::numeric_limits<int>::max())));
    }
}

QString HttpTransfer::TooLarge() const
{
    return QStringLiteral("The file is larger than %1 bytes").arg(m_maximumBytes);
}

void HttpTransfer::OnReadyRead()
{
    // A body that is not the reply asked for (an error page, a redirect's text) is not kept.
    if (!IsSuccess())
        return;
    // OnFinished also comes through here, so even an empty body reports Receiving once before
    // Completed.
    if (!m_receiving) {
        m_receiving = true;
        emit StateChanged(Receiving);
        if (m_reply.isNull())
            return;
    }
    char chunk[ChunkSize];
    while (!m_reply.isNull() && m_reply->bytesAvailable() > 0) {
        const qint64 read = m_reply->read(chunk, ChunkSize);
        if (read <= 0)
            break;
        // Counts the bytes that really arrive, since the announced length may be missing or wrong.
        // A file of exactly the maximum size passes.
        if (m_maximumBytes > 0 && m_written + read > m_maximumBytes) {
            Fail(TooLarge());
            return;
        }
        if (m_file.write(chunk, read) != read) {
            Fail(QStringLiteral("Connection Error"));
            return;
        }
        m_written += read;
        emit ChunkWritten(m_written);
    }
}

void HttpTransfer::OnFinished()
{
    if (m_reply.isNull())
        return;
    if (m_reply->error() == QNetworkReply::NoError && IsSuccess()) {
        // Writes what is still waiting in the reply; this can itself fail or be cancelled.
        OnReadyRead();
        if (m_reply.isNull())
            return;
        // Flushed before Release closes the file, so that a late write error is still noticed.
        // Completed goes out only after the close, when the receiver can open the file.
        const bool flushed = m_file.flush();
        Release();
        if (!flushed) {
            m_file.remove();
            m_responseInfo = QStringLiteral("Connection Error");
            emit StateChanged(Failed);
            return;
        }
        emit StateChanged(Completed);
        return;
    }
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Release disconnects the reply before aborting it, so a cancellation seen here comes from the
    // transfer timeout.
    if (m_reply->error() == QNetworkReply::OperationCanceledError)
        Fail(LateAnswer);
    else if (m_reply->error() == QNetworkReply::NoError || status != 0)
        Fail(QStringLiteral("HTTP %1 %2")
                 .arg(status)
                 .arg(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    else
        Fail(m_reply->errorString());
}

void HttpTransfer::Fail(const QString& responseInfo)
{
    // Everything is put away and the message set before the signal, so a slot can read the reason
    // or start another Get.
    Release();
    m_file.remove();
    m_responseInfo = responseInfo.trimmed();
    emit StateChanged(Failed);
}

void HttpTransfer::Release()
{
    QNetworkReply* reply = m_reply;
    m_reply.clear();
    m_deadline.stop();
    m_file.close();
    if (reply == nullptr)
        return;
    // Disconnected first, because abort emits finished at once and would lead back into
    // OnFinished. The reply is deleted later, as this often runs inside one of its own signals.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}
