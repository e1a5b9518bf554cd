// An update server of the tests' own on 127.0.0.1, in a thread of its own so that it answers while
// the code under test blocks its thread. Each path (without query) has a response; every request
// is recorded with its query values decoded as a web server decodes them ("+" is a blank).
// With a certificate and key it speaks HTTPS.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QUrlQuery>
#include <atomic>

class UpdateServer
{
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        bool contentLength = true;
        bool silent = false; // accepts the connection and never answers
        int trickleMs = 0;   // sends the body one byte at a time, this far apart
    };

    struct Request
    {
        QString path;
        QHash<QString, QString> values;
    };

    // HTTPS with the PEM certificate and key when both are given.
    explicit UpdateServer(const QByteArray& certificate = {}, const QByteArray& key = {});
    ~UpdateServer();
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // "http://127.0.0.1:<port>/Updates/" (https for a secure server).
    QString BaseUrl() const;
    void Set(const QString& path, const Response& response);
    // A response for a path from the server's root ("/images/logo.gif").
    void SetFromRoot(const QString& path, const Response& response);
    // "https://127.0.0.1:<port>" (http for a plain server).
    QString Origin() const;
    QList<Request> Requests() const;
    // The requests whose path ends with the name.
    QList<Request> RequestsFor(const QString& name) const;

private:
    friend class UpdateServerThread;
    bool Lookup(const QString& path, Response& response) const;
    void Record(const Request& request);

    mutable QMutex m_mutex;
    QHash<QString, Response> m_responses;
    QList<Request> m_requests;
    QThread* m_thread = nullptr;
    std::atomic<quint16> m_port = 0;
    bool m_secure;
};
