// One HTTP GET at a time whose body streams into a local file, reporting its progress as numbered
// states: 6 request sent, 7 first bytes of the body, 12 completed (the whole body is in the file),
// 11 failed. Only https addresses (with Qt's certificate checks, never ignored) and http addresses
// of a loopback host are fetched, also after a redirect; any other address fails. Only a 2xx
// response completes; a transfer that stays silent for the transfer timeout fails, and so does one
// that passes its deadline (however slowly it trickles on) or its largest size.
#pragma once

#include <QFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

class HttpTransfer : public QObject
{
    Q_OBJECT

public:
    static constexpr int ChunkSize = 1024;
    enum State
    {
        RequestSent = 6,
        Receiving = 7,
        Failed = 11,
        Completed = 12
    };

    explicit HttpTransfer(QObject* parent = nullptr);
    ~HttpTransfer() override;

    // Why the address may not be fetched, or empty when it may.
    static QString RefusalOf(const QUrl& address);

    // Issues the GET; False when it could not be issued (a refused address, an unwritable file).
    // The file is replaced; after a failure or a cancel it is removed.
    bool Get(const QUrl& address, const QString& localFile);
    bool StillExecuting() const { return !m_reply.isNull(); }
    // Ends the transfer at once; it reports nothing more.
    void Cancel();

    // The "Content-length" of the response, 0 when missing or not a number.
    qint64 ContentLength() const { return m_contentLength; }
    qint64 BytesWritten() const { return m_written; }
    // What went wrong, after state 11.
    QString ResponseInfo() const { return m_responseInfo; }

    void SetTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }
    // The limits of the next transfers: the whole transfer ends by baseMs, plus the time the
    // reply's "Content-length" takes at bytesPerSecond when that is not 0; a body of more than
    // maximumBytes (when not 0) fails as soon as it is announced or passed.
    void SetLimits(int baseMs, qint64 bytesPerSecond, qint64 maximumBytes);

signals:
    void StateChanged(int state);
    void ChunkWritten(qint64 bytesWritten);

private:
    void OnMetaData();
    void OnReadyRead();
    void OnFinished();
    bool IsSuccess() const;
    void Fail(const QString& responseInfo);
    void Release();
    QString TooLarge() const;

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    qint64 m_contentLength = 0;
    qint64 m_written = 0;
    bool m_receiving = false;
    QString m_responseInfo;
    int m_transferTimeout = 30000;
    int m_deadlineMs = 0;
    qint64 m_bytesPerSecond = 0;
    qint64 m_maximumBytes = 0;
    QTimer m_deadline;
};
