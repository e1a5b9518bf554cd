// Reading the body behind a web address for the shop: https only, with the platform's certificate
// checks (never ignored), redirects followed only to https, no proxy and no cache. Only a 200
// answer counts, a body above the caller's size cap is refused, and a transfer that stays silent,
// or takes too long in all, is ended. A failed read says whether the server could not be reached
// (no route, no such host, refused, no answer in time), whether its certificate was not trusted,
// or whether it answered with something that is not taken. While it waits the program's message loop runs without user
// input, so timers tick and windows repaint but no click can start anything.
#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>
#include <optional>

class Internet
{
public:
    static constexpr int SilentTimeout = 15000;
    static constexpr int TotalTimeout = 60000;

    enum class Failure
    {
        None,
        Unreachable,
        Untrusted,
        Refused,
    };

    struct Download
    {
        std::optional<QByteArray> body;
        Failure failure = Failure::None;
    };

    // The program's instance.
    static Internet& Program();

    // The body, or nothing and why: the address is refused, or it cannot be read whole.
    Download Fetch(const QUrl& address, qint64 maxBytes);
    std::optional<QByteArray> DownloadUrlText(const QUrl& address, qint64 maxBytes)
    {
        return Fetch(address, maxBytes).body;
    }

    // Test seams: shorter timeouts, and certificates that this instance alone trusts besides the
    // system's authorities.
    void SetTimeouts(int silentMilliseconds, int totalMilliseconds);
    void SetExtraCaCertificates(const QList<QSslCertificate>& certificates) { m_extraCertificates = certificates; }

private:
    QNetworkAccessManager& Manager();

    // Owned by the application (this instance outlives it).
    QPointer<QNetworkAccessManager> m_manager;
    QList<QSslCertificate> m_extraCertificates;
    int m_silentTimeout = SilentTimeout;
    int m_totalTimeout = TotalTimeout;
};
