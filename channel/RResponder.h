// One end of the message channel between the programs of the system (the main program asks and
// answers, the designer asks). Each attached end listens on a local socket in the user's channel
// folder; an asking end finds its peer by trying the sockets there (handshake, then identify) and
// keeps the connection for later requests. Every exchange is synchronous: the asker sends a frame
// and waits, with its event loop running, for the answer (and a reply packet before it) on the
// same connection, up to a time-out after which the peer counts as gone. docs/message-channel.md
// describes the protocol for the programs on both sides.
#pragma once

#include "layout/TagList.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

class QLocalServer;
class QLocalSocket;

class RResponder : public QObject
{
    Q_OBJECT

public:
    // The answer to a handshake and to an accepted packet; it proves that a socket is an end.
    static constexpr quint32 HandshakeValue = 0x51C0A7E5u;
    // The answer to a packet of a kind that no end knows.
    static constexpr quint32 OtherKindValue = 0x51C0A7E6u;
    // The answer to a request whose reply would not fit in one frame; no reply is sent.
    static constexpr quint32 TooLargeValue = 0x51C0A7E7u;
    // The answer to a packet of kind 1.
    static constexpr quint32 KindOneAnswer = 180;
    // The channel message arguments.
    static constexpr quint32 Handshake = 0;
    static constexpr quint32 Identify = 5;
    // How many sockets a peer search tries: the main program's; the designer sets 2500.
    static constexpr int DefaultSearchLimit = 250;
    static constexpr int DefaultTimeoutMs = 2000;

    using PeerUidProbe = std::function<std::optional<uid_t>(qintptr descriptor)>;
    using Logger = std::function<void(const QString&)>;
    using TitleFilter = std::function<bool(const QString&)>;

    explicit RResponder(QObject* parent = nullptr);
    ~RResponder() override;

    // Where the ends listen and search: ChannelFolder::DefaultPath() unless set (tests use their own).
    void SetFolder(const QString& folder) { m_folder = folder; }
    QString Folder() const { return m_folder; }
    void SetSearchLimit(int limit) { m_searchLimit = limit; }
    // How long one exchange waits for its answer.
    void SetTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    // A found end is taken as the peer only when the filter accepts its title (the designer's search).
    void SetTitleFilter(TitleFilter filter) { m_titleFilter = std::move(filter); }
    // The user id behind a connected socket; SO_PEERCRED unless replaced (tests).
    void SetPeerUidProbe(PeerUidProbe probe) { m_peerUid = std::move(probe); }
    // Where refusals and unreadable payloads are reported; qWarning unless replaced.
    void SetLogger(Logger logger) { m_log = std::move(logger); }

    // Attaches the end to a form, whose "windowTitle" property is the title this end names when
    // identified, and starts listening; with nullptr detaches and stops listening. False (and
    // logged) when the channel folder is unsound or the socket cannot be made.
    bool SetParent(QObject* form);
    bool IsAttached() const { return m_server != nullptr; }
    // The socket this end listens on; empty while detached.
    QString SocketPath() const { return m_socketPath; }

    // Sends the request to the peer (found when none answers) and fills the reply, which stays
    // empty when no reply came; true when the request was delivered and answered in time.
    bool SendTagList(const TagList& request, TagList* reply);
    // The same to a peer of the identity; a stored peer that still answers is used whatever its identity.
    bool SendTagListTo(qint32 identity, const TagList& request, TagList* reply);
    // Sends a string to the peer; reply receives the reply text (empty when none came).
    bool SendData(const QString& data, QString& reply);

    // A raw packet (kind byte and text, or empty for no data) or channel message to any peer;
    // the answer, or none when no peer answered. For the test peer and diagnostics.
    std::optional<quint32> SendRawPacket(const QByteArray& packet);
    std::optional<quint32> SendRawMessage(quint32 argument);

    qint16 ResponseId() const { return m_responseId; }
    void SetResponseId(qint16 id) { m_responseId = id; }

signals:
    // A string packet arrived; reply comes in as the one character U+00FF, and a handler that
    // replaces it has the new text sent back. answer is preset to HandshakeValue.
    void GotStringData(QString& data, QString& reply, quint32& answer);
    // A tag-list request arrived; entries added to reply are sent back in one reply packet.
    void GotTaggedData(TagList& request, TagList& reply, quint32& answer);
    // A peer search found a peer of this identity.
    void ConnectionStart(qint16 identity);
    // The stored peer no longer answers the handshake.
    void ConnectionFail();

private:
    struct Connection
    {
        QLocalSocket* socket = nullptr;
        QByteArray buffer;
        bool handshaken = false;
        bool busy = false;
    };

    void Accept();
    void ReadIncoming(const std::shared_ptr<Connection>& connection);
    // Handles one frame from an asker; false when the connection is to be closed.
    bool HandleIncoming(Connection& connection, const QByteArray& frameBody, int frameType);
    quint32 HandlePacket(Connection& connection, const QByteArray& packet);
    // Writes one whole frame; false (and logged) when it is not written: the connection is not
    // open, the frame is over the limit, or the peer has left too much unread and is dropped.
    bool WriteTo(QLocalSocket* socket, const QByteArray& frame);
    // Sends a reply packet (kind 4) before the answer; the answer to give.
    quint32 SendReply(QLocalSocket* socket, const QByteArray& text, quint32 answer);

    bool SameUser(QLocalSocket& socket, const QString& where);
    bool FindPeer(int wanted);
    bool PeerAnswers();
    void DropPeer();
    // Sends a frame to the peer and waits for its answer, storing a reply packet met on the way.
    std::optional<QByteArray> Exchange(QLocalSocket& socket, QByteArray& buffer, const QByteArray& frame);
    bool SendToPeer(quint8 kind, const QByteArray& text, quint32* answer);
    bool SendTagListToIdentity(int wanted, const TagList& request, TagList* reply);
    void Log(const QString& text) const;

    QString m_folder;
    int m_searchLimit = DefaultSearchLimit;
    int m_timeoutMs = DefaultTimeoutMs;
    TitleFilter m_titleFilter;
    PeerUidProbe m_peerUid;
    Logger m_log;

    QPointer<QObject> m_form;
    QLocalServer* m_server = nullptr;
    QString m_socketPath;
    QHash<QLocalSocket*, std::shared_ptr<Connection>> m_incoming;

    QLocalSocket* m_peer = nullptr;
    QByteArray m_peerBuffer;
    QByteArray m_replyText;
    qint16 m_responseId = 0;
};
