/*
 * Answers HTTP or HTTPS requests on a local port from a table of prepared responses and keeps a
 * record of what was asked. The constructor starts a thread that builds the socket server and
 * returns only when the port is known; from then on all socket work runs in that thread's event
 * loop. Tests fill the table and read the record from their own thread, so both are guarded by one
 * mutex. The destructor stops the thread before the shared members go.
 */
#include "UpdateServer.h"

#include <QPointer>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

class UpdateServerThread : public QThread
{
public:
    UpdateServerThread(UpdateServer& owner, const QByteArray& certificate, const QByteArray& key)
        : m_owner(owner), m_certificate(certificate), m_key(key)
    {}

    QSemaphore ready;

protected:
    void run() override
    {
        // Made here and not in the constructor, so that the server and its sockets belong to this
        // thread and its event loop. They are also destroyed here, once exec() returns.
        std::unique_ptr<QTcpServer> server;
        if (m_certificate.isEmpty()) {
            server = std::make_unique<QTcpServer>();
        } else {
            auto secure = std::make_unique<QSslServer>();
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setLocalCertificate(QSslCertificate(m_certificate, QSsl::Pem));
            configuration.setPrivateKey(QSslKey(m_key, QSsl::Rsa, QSsl::Pem));
            secure->setSslConfiguration(configuration);
            server = std::move(secure);
        }
        // Port 0 lets the system choose a free one, so the number can be read only after listening
        // has begun.
        server->listen(QHostAddress::LocalHost, 0);
        m_owner.m_port = server->serverPort();
        QObject::connect(server.get(), &QTcpServer::pendingConnectionAvailable, server.get(), [this, &server] {
            while (QTcpSocket* socket = server->nextPendingConnection())
                Serve(socket);
        });
        ready.release();
        exec();
    }

private:
    void Serve(QTcpSocket* socket)
    {
        auto* received = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [received] { delete received; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            received->append(socket->readAll());
            // A request may arrive in pieces, so nothing is answered until the blank line that
            // ends its headers.
            if (!received->contains("\r\n\r\n") || received->isEmpty())
                return;
            const QList<QByteArray> requestLine = received->left(received->indexOf("\r\n")).split(' ');
            received->clear();
            const QUrl url(QString::fromLatin1(requestLine.value(1)));
            UpdateServer::Request request;
            request.path = url.path();
            QString query = url.query(QUrl::FullyEncoded);
            // Done while the query is still encoded: "a+b%2Bc" becomes "a b+c". After decoding, a
            // real plus could no longer be told from a blank.
            query.replace(u'+', QStringLiteral("%20"));
            for (const auto& item : QUrlQuery(query).queryItems(QUrl::FullyDecoded))
                request.values.insert(item.first, item.second);
            // Recorded before any answer is sent, so a client that has its answer finds the
            // request in the record. Unknown paths and silent responses are recorded too.
            m_owner.Record(request);
            UpdateServer::Response response;
            if (!m_owner.Lookup(request.path, response))
                response = {404, "Not here"};
            if (response.silent)
                return;
            QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) +
                              (response.status < 300 ? " OK" : " Not Found") + "\r\nConnection: close\r\n";
            // Without this header the client learns the end of the body only from the closing of
            // the connection.
            if (response.contentLength)
                head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
            socket->write(head + "\r\n");
            if (response.trickleMs > 0) {
                Trickle(socket, response.body, response.trickleMs);
                return;
            }
            socket->write(response.body);
            socket->disconnectFromHost();
        });
    }

    // One byte of the body now and the rest later, as long as the client stays.
    static void Trickle(QTcpSocket* socket, const QByteArray& body, int intervalMs)
    {
        // With "abc" and 50 ms, the bytes leave at about 0, 50 and 100 ms, and the empty rest
        // closes the connection at 150. The timer keeps the event loop free for other requests
        // meanwhile.
        if (body.isEmpty() || socket->state() != QAbstractSocket::ConnectedState) {
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.left(1));
        QPointer<QTcpSocket> alive = socket;
        QTimer::singleShot(intervalMs, socket, [alive, rest = body.mid(1), intervalMs] {
            if (alive)
                Trickle(alive, rest, intervalMs);
        });
    }

    UpdateServer& m_owner;
    QByteArray m_certificate;
    QByteArray m_key;
};

UpdateServer::UpdateServer(const QByteArray& certificate, const QByteArray& key) : m_secure(!certificate.isEmpty())
{
    auto* thread = new UpdateServerThread(*this, certificate, key);
    m_thread = thread;
    thread->start();
    thread->ready.acquire();
}

UpdateServer::~UpdateServer()
{
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

QString UpdateServer::Origin() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_secure ? "https" : "http").arg(m_port.load());
}

QString UpdateServer::BaseUrl() const
{
    return Origin() + QStringLiteral("/Updates/");
}

void UpdateServer::Set(const QString& path, const Response& response)
{
    SetFromRoot(QStringLiteral("/Updates/") + path, response);
}

void UpdateServer::SetFromRoot(const QString& path, const Response& response)
{
    QMutexLocker lock(&m_mutex);
    m_responses.insert(path, response);
}

bool UpdateServer::Lookup(const QString& path, Response& response) const
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_responses.constFind(path);
    if (found == m_responses.cend())
        return false;
    response = *found;
    return true;
}

void UpdateServer::Record(const Request& request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
}

QList<UpdateServer::Request> UpdateServer::Requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<UpdateServer::Request> UpdateServer::RequestsFor(const QString& name) const
{
    QList<Request> found;
    // Walks over a copy, and without holding the lock: Requests() takes the mutex itself, and it
    // is not recursive.
    for (const Request& request : Requests()) {
        if (request.path.endsWith(name))
            found.append(request);
    }
    return found;
}
