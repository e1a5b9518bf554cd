// Reading the body behind a web address for the shop: https only, with the platform's certificate
// checks (never ignored), redirects followed only to https, no proxy and no cache. Only a 200
// answer counts, a body above the caller's size cap is refused, and a transfer that stays silent,
// or takes too long in all, is ended. While it waits the program's message loop runs without user
// input, so timers tick and windows repaint but no click can start anything.
#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QUrl>
#include <optional>

class Internet
{
public:
    static constexpr int SilentTimeout = 15000;
    static constexpr int TotalTimeout = 60000;

    // The program's instance.
    static Internet& Program();

    // The body, or nothing when the address is refused or cannot be read whole.
    std::optional<QByteArray> DownloadUrlText(const QUrl& address, qint64 maxBytes);

    // Test seams: shorter timeouts, and certificates that this instance alone trusts besides the
    // system's authorities.
    void SetTimeouts(int silentMilliseconds, int totalMilliseconds);
    void SetExtraCaCertificates(const QList<QSslCertificate>& certificates) { m_extraCertificates = certificates; }

private:
    QNetworkAccessManager& Manager();

    std::unique_ptr<QNetworkAccessManager> m_manager;
    QList<QSslCertificate> m_extraCertificates;
    int m_silentTimeout = SilentTimeout;
    int m_totalTimeout = TotalTimeout;
};
