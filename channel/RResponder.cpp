/*
 * Carries requests between processes of one user over local sockets, as both the answering and the
 * asking end. SetParent opens the listening socket; from there frames pass through Accept,
 * ReadIncoming and HandleIncoming to HandlePacket, which raises the signals and sends any reply.
 * The sending methods call FindPeer, which keeps or searches for a peer, and then wait in Exchange
 * for the answer. A reply packet is left in m_replyText for the sender to collect. Waiting runs a
 * nested event loop, so sockets can go away during a call and are watched through QPointer.
 */
#include "channel/RResponder.h"

#include "channel/ChannelFolder.h"
#include "channel/ChannelWire.h"
#include "foundation/LbxError.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using ChannelWire::FrameType;

namespace {

// The one-character reply with which a string packet's handler starts.
const QString UnchangedReply = QString(QChar(0xFF));

// Asks the kernel who is at the other end, so the user number does not depend on anything the peer
// sends. None when the query fails, which SameUser treats as a refusal.
std::optional<uid_t> SocketPeerUid(qintptr descriptor)
{
    struct ucred credentials
    {
    };
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return std::nullopt;
    return credentials.uid;
}

// Uses lstat, so a symbolic link that points to a socket does not count as one.
bool IsSocket(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// True when the socket file at the path was left by an end whose process has gone: the process
// that its name gives ("end-<identity>-<process>-<number>") no longer runs, and nothing listens
// on it. Both are asked, so that an end of a live process is never taken for one (a process
// number seen from another process namespace, a number already reused).
bool IsLeftByAGoneProcess(const QString& path)
{
    // For "end-7-4242-3" the four parts give process 4242. A name of another shape leaves numeric
    // false, and the file is then kept.
    const QStringList parts = QFileInfo(path).fileName().split(QLatin1Char('-'));
    bool numeric = false;
    const pid_t owner = parts.size() == 4 && parts.at(0) == QLatin1String("end") ? parts.at(2).toInt(&numeric) : 0;
    // Signal 0 delivers nothing and only tests for the process. ESRCH alone means that it is gone;
    // a permission error means that it runs. Zero and negative numbers are excluded because kill
    // takes them as process groups.
    if (!numeric || owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH)
        return false;
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    // The path must leave room for the terminating zero, which the zeroed address supplies.
    if (native.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    // A refused connection means that the socket file is there but nobody listens on it; another
    // error proves nothing, so the file stays.
    const bool refused =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == ECONNREFUSED;
    ::close(probe);
    return refused;
}

QByteArray PacketOf(quint8 kind, const QByteArray& text)
{
    return QByteArray(1, static_cast<char>(kind)) + text;
}

// Counts up from 1 within the process, so ends with the same identity in one process still get
// different socket names.
int NextSocketNumber()
{
    static int number = 0;
    return ++number;
}

} // namespace

RResponder::RResponder(QObject* parent)
    : QObject(parent), m_folder(ChannelFolder::DefaultPath()), m_peerUid(SocketPeerUid)
{}

RResponder::~RResponder()
{
    SetParent(nullptr);
    DropPeer();
}

void RResponder::Log(const QString& text) const
{
    if (m_log)
        m_log(text);
    else
        qWarning().noquote() << "message channel:" << text;
}

// Closes the present listening end first, whatever the argument. A null form stops there and
// counts as success; otherwise False means that no end is listening.
bool RResponder::SetParent(QObject* form)
{
    if (m_server) {
        for (const std::shared_ptr<Connection>& connection : std::as_const(m_incoming)) {
            // Abort emits disconnected, whose handler removes the entry from m_incoming;
            // disconnecting first keeps the map unchanged while it is walked.
            connection->socket->disconnect(this);
            connection->socket->abort();
            connection->socket->deleteLater();
        }
        m_incoming.clear();
        m_server->close();
        // Qt makes accepted sockets children of the server, so they are destroyed here as well.
        // This can happen inside a packet handler, hence the QPointers in the reading methods.
        delete m_server;
        m_server = nullptr;
        m_socketPath.clear();
    }
    m_form = form;
    if (!form)
        return true;
    QString reason;
    if (!ChannelFolder::Prepare(m_folder, &reason)) {
        Log(QStringLiteral("not listening: %1").arg(reason));
        return false;
    }
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Identity 7 in process 4242 with number 3 gives "end-7-4242-3". IsLeftByAGoneProcess takes
    // the process from the third part, so the two must change together.
    const QString path = QDir(m_folder).filePath(
        QStringLiteral("end-%1-%2-%3").arg(m_responseId).arg(::getpid()).arg(NextSocketNumber()));
    // Process numbers are reused, so a file of this very name may remain from an earlier process
    // and would make listen fail.
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
        Log(QStringLiteral("cannot listen on %1: %2").arg(path, server->errorString()));
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &RResponder::Accept);
    // Stored only once listening has succeeded, so a non-null m_server means an open end with a
    // valid m_socketPath.
    m_server = server;
    m_socketPath = path;
    return true;
}

// Compares with the effective user of this process. A peer whose user cannot be found out is
// refused like a stranger, and the refusal is logged with the place given in where.
bool RResponder::SameUser(QLocalSocket& socket, const QString& where)
{
    const std::optional<uid_t> uid = m_peerUid(socket.socketDescriptor());
    if (uid && *uid == ::geteuid())
        return true;
    Log(QStringLiteral("refused %1 of %2")
            .arg(where, uid ? QStringLiteral("user %1").arg(*uid) : QStringLiteral("an unknown user")));
    return false;
}

void RResponder::Accept()
{
    // m_server is looked at again on each pass, because a handler run by ReadIncoming may call
    // SetParent and delete the server.
    while (QLocalSocket* socket = m_server ? m_server->nextPendingConnection() : nullptr) {
        if (!SameUser(*socket, QStringLiteral("a connection"))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(ChannelWire::MaxBufferedBytes);
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        m_incoming.insert(socket, connection);
        // The lambda shares ownership of the connection, so its buffer and flags outlive its
        // removal from m_incoming while a read is under way.
        connect(socket, &QLocalSocket::readyRead, this, [this, connection] { ReadIncoming(connection); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_incoming.remove(socket);
            socket->deleteLater();
        });
        // Bytes that came before readyRead was connected raise no further signal by themselves, so
        // they are read at once.
        if (socket->bytesAvailable() > 0)
            ReadIncoming(connection);
    }
}

void RResponder::ReadIncoming(const std::shared_ptr<Connection>& connection)
{
    // A handler that asks in its turn runs the event loop; frames arriving meanwhile wait in the
    // buffer until this call has answered the one in hand.
    if (connection->busy)
        return;
    connection->busy = true;
    QPointer<QLocalSocket> socket = connection->socket;
    bool keep = true;
    while (keep && socket && socket->isOpen()) {
        // Reading again on each pass also collects bytes whose own readyRead call returned early
        // because the connection was busy.
        connection->buffer += socket->readAll();
        ChannelWire::Frame frame;
        const ChannelWire::ReadResult result = ChannelWire::TakeFrame(connection->buffer, frame);
        if (result == ChannelWire::ReadResult::NeedMore)
            break;
        if (result == ChannelWire::ReadResult::Malformed) {
            Log(QStringLiteral("closed a connection that sent an unreadable frame"));
            keep = false;
            break;
        }
        keep = HandleIncoming(*connection, frame.body, static_cast<int>(frame.type));
    }
    connection->busy = false;
    // Unlike abort, this lets answers already written go out before the connection closes.
    if (!keep && socket)
        socket->disconnectFromServer();
}

// Handles one frame and returns whether to keep the connection. A message too short for its
// argument, a packet before any handshake and an unknown type end it; an unasked answer is only
// logged.
bool RResponder::HandleIncoming(Connection& connection, const QByteArray& body, int frameType)
{
    switch (static_cast<FrameType>(frameType)) {
    case FrameType::Message: {
        const std::optional<quint32> argument = ChannelWire::ValueOf(body);
        if (!argument)
            return false;
        if (*argument == Handshake) {
            connection.handshaken = true;
            WriteTo(connection.socket, ChannelWire::EncodeValue(FrameType::Answer, HandshakeValue));
        } else if (*argument == Identify) {
            // Identify counts as a handshake too, so packets are accepted after either message.
            connection.handshaken = true;
            const QString title = m_form ? m_form->property("windowTitle").toString() : QString();
            // The identity is sign-extended to 32 bits: -2 travels as 0xFFFFFFFE, and the cast to
            // 16 bits in FindPeer gives -2 back. Without a form the title is empty.
            WriteTo(connection.socket,
                    ChannelWire::EncodeValue(FrameType::Answer, static_cast<quint32>(static_cast<qint32>(m_responseId)),
                                             title.toUtf8()));
        } else {
            WriteTo(connection.socket, ChannelWire::EncodeValue(FrameType::Answer, 0));
        }
        return true;
    }
    case FrameType::Packet: {
        if (!connection.handshaken) {
            Log(QStringLiteral("refused a packet on a connection that has not handshaken"));
            return false;
        }
        QPointer<QLocalSocket> socket = connection.socket;
        // A reply packet is written inside this call, before the answer below. The order matters
        // because the asking end stops reading at the answer and would miss a reply sent after it.
        const quint32 answer = HandlePacket(connection, body);
        if (socket)
            WriteTo(socket, ChannelWire::EncodeValue(FrameType::Answer, answer));
        return true;
    }
    case FrameType::Answer:
        Log(QStringLiteral("ignored an answer that nobody asked for"));
        return true;
    }
    return false;
}

// Turns one packet into its 32-bit answer. The first byte is the kind and the rest its text; an
// empty packet means no data and answers 0. For kinds 2 and 3 the signal's handler may change the
// answer, which starts as HandshakeValue.
quint32 RResponder::HandlePacket(Connection& connection, const QByteArray& packet)
{
    if (packet.isEmpty())
        return 0;
    const quint8 kind = static_cast<quint8>(packet.at(0));
    const QByteArray text = packet.mid(1);
    QPointer<QLocalSocket> socket = connection.socket;
    quint32 answer = HandshakeValue;
    switch (kind) {
    case 1:
        return KindOneAnswer;
    case 2: {
        QString data = QString::fromUtf8(text);
        // The reply starts as a marker, so a handler that sets an empty text still has it sent,
        // while one that leaves the reply alone sends nothing.
        QString reply = UnchangedReply;
        emit GotStringData(data, reply, answer);
        if (reply != UnchangedReply && socket)
            return SendReply(socket, reply.toUtf8(), answer);
        return answer;
    }
    case 3: {
        TagList request;
        try {
            request = ChannelWire::TagListFromBytes(text);
        } catch (const LbxError& error) {
            Log(QStringLiteral("ignored an unreadable request: %1").arg(error.Description()));
            // The signal is not raised for a request that does not parse, so handlers see only
            // complete lists.
            return OtherKindValue;
        }
        TagList reply;
        emit GotTaggedData(request, reply, answer);
        if (reply.Count() > 0 && socket) {
            try {
                return SendReply(socket, ChannelWire::TagListBytes(reply), answer);
            } catch (const LbxError& error) {
                // A reply that cannot be put into bytes is logged and left out; the asking end
                // still gets the answer and does not wait for the time-out.
                Log(QStringLiteral("could not send a reply: %1").arg(error.Description()));
            }
        }
        return answer;
    }
    case 4:
        m_replyText = text;
        return answer;
    default:
        return OtherKindValue;
    }
}

quint32 RResponder::SendReply(QLocalSocket* socket, const QByteArray& text, quint32 answer)
{
    // The frame type and the packet kind take one byte each, so of the 4194304 bytes in a frame at
    // most 4194302 can be text.
    if (text.size() + 2 > ChannelWire::MaxFrameLength) {
        Log(QStringLiteral("did not send a reply of %1 bytes, more than a frame holds").arg(text.size()));
        return TooLargeValue;
    }
    WriteTo(socket, ChannelWire::Encode(FrameType::Packet, PacketOf(4, text)));
    return answer;
}

bool RResponder::WriteTo(QLocalSocket* socket, const QByteArray& frame)
{
    if (socket->state() != QLocalSocket::ConnectedState)
        return false;
    if (frame.size() > ChannelWire::MaxFrameBytes) {
        Log(QStringLiteral("did not send a frame of %1 bytes, over the limit").arg(frame.size()));
        return false;
    }
    // Counts what is still unsent together with the new frame. The bound is twice the largest
    // frame, so two such frames may wait and a third drops the connection.
    if (socket->bytesToWrite() + frame.size() > ChannelWire::MaxBufferedBytes) {
        Log(QStringLiteral("dropped a connection that leaves what it is sent unread"));
        socket->abort();
        return false;
    }
    socket->write(frame);
    // Pushes out what the system accepts now, without waiting for a return to the event loop.
    socket->flush();
    return true;
}

// Sends one frame and waits for its answer, returning the answer's body, or none on a failed
// write, an unreadable frame, a lost connection or a time-out. Bytes read beyond the answer stay
// in buffer for the next exchange, so the caller must keep one buffer per connection.
std::optional<QByteArray> RResponder::Exchange(QLocalSocket& socket, QByteArray& buffer, const QByteArray& frame)
{
    // Code run by the event loop below may delete the socket, so the reference is used again only
    // while this guard is set.
    QPointer<QLocalSocket> guard = &socket;
    if (!WriteTo(&socket, frame))
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    while (guard) {
        // Reading comes before the checks of time and state, so an answer that has already arrived
        // counts even when the time is just up.
        if (socket.isOpen())
            buffer += socket.readAll();
        ChannelWire::Frame incoming;
        const ChannelWire::ReadResult result = ChannelWire::TakeFrame(buffer, incoming);
        if (result == ChannelWire::ReadResult::Malformed) {
            Log(QStringLiteral("the peer sent an unreadable frame"));
            return std::nullopt;
        }
        if (result == ChannelWire::ReadResult::Frame) {
            if (incoming.type == FrameType::Answer)
                return incoming.body;
            // Only packets of kind 4 are replies; a later one replaces an earlier one, and other
            // packets are passed over.
            if (incoming.type == FrameType::Packet && !incoming.body.isEmpty() && incoming.body.at(0) == 4)
                m_replyText = incoming.body.mid(1);
            // A peer that keeps sending other frames still has only the time-out to answer.
            if (clock.elapsed() >= m_timeoutMs)
                return std::nullopt;
            continue;
        }
        // Each wait gets only the time that remains: with a limit of 1000 ms and 300 ms gone, the
        // timer runs for 700 ms.
        const qint64 left = m_timeoutMs - clock.elapsed();
        if (socket.state() != QLocalSocket::ConnectedState || left <= 0)
            return std::nullopt;
        // The answering end may live in this very thread (or ask back), so the event loop runs
        // while this end waits.
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(&socket, &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
        // The abort in DropPeer raises this signal on a connected socket, so a peer dropped during
        // the wait ends the loop at once instead of at the time-out.
        connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
        timer.start(static_cast<int>(left));
        loop.exec();
    }
    return std::nullopt;
}

void RResponder::DropPeer()
{
    if (!m_peer)
        return;
    m_peer->abort();
    delete m_peer;
    m_peer = nullptr;
    // A partial frame from the old peer would otherwise be read as the start of the next peer's
    // first frame.
    m_peerBuffer.clear();
}

// Repeats the handshake on the connection in hand to learn whether the peer still responds.
// ConnectionFail is emitted only when there was a peer and it failed; dropping it is left to the
// caller.
bool RResponder::PeerAnswers()
{
    if (!m_peer)
        return false;
    const std::optional<QByteArray> answer =
        Exchange(*m_peer, m_peerBuffer, ChannelWire::EncodeValue(FrameType::Message, Handshake));
    if (answer && ChannelWire::ValueOf(*answer) == HandshakeValue)
        return true;
    emit ConnectionFail();
    return false;
}

// Keeps the present peer if it still answers, and otherwise searches the channel folder in name
// order for the first suitable end. In that search -1 accepts any identity other than this end's
// own.
bool RResponder::FindPeer(int wanted)
{
    if (m_peer) {
        if (PeerAnswers())
            return true;
        DropPeer();
    }
    QString reason;
    if (!ChannelFolder::Prepare(m_folder, &reason)) {
        Log(QStringLiteral("no peer search: %1").arg(reason));
        return false;
    }
    // Qt lists sockets as system entries, so without the System flag the search would find none.
    const QFileInfoList entries =
        QDir(m_folder).entryInfoList(QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    int tried = 0;
    for (const QFileInfo& entry : entries) {
        if (tried >= m_searchLimit)
            break;
        const QString path = entry.absoluteFilePath();
        // Skips this object's own listening end and anything that is not a socket; neither counts
        // towards the search limit.
        if (path == m_socketPath || !IsSocket(path))
            continue;
        // An end that a crashed or killed process left behind is never tried, and goes.
        if (IsLeftByAGoneProcess(path)) {
            QFile::remove(path);
            continue;
        }
        ++tried;
        // The socket has no parent, so each way out of this pass must either delete it or hand it
        // to m_peer.
        auto* socket = new QLocalSocket;
        socket->setReadBufferSize(ChannelWire::MaxBufferedBytes);
        socket->connectToServer(path);
        // The user at the other end is checked before anything is sent to it.
        if (!socket->waitForConnected(m_timeoutMs) || !SameUser(*socket, QStringLiteral("the end at %1").arg(path))) {
            delete socket;
            continue;
        }
        QByteArray buffer;
        const std::optional<QByteArray> handshake =
            Exchange(*socket, buffer, ChannelWire::EncodeValue(FrameType::Message, Handshake));
        std::optional<QByteArray> identify;
        // The end is asked for its identity only after it has given the expected handshake value.
        if (handshake && ChannelWire::ValueOf(*handshake) == HandshakeValue)
            identify = Exchange(*socket, buffer, ChannelWire::EncodeValue(FrameType::Message, Identify));
        const std::optional<quint32> value = identify ? ChannelWire::ValueOf(*identify) : std::nullopt;
        if (value) {
            const qint16 identity = static_cast<qint16>(*value);
            // The first four bytes hold the identity; the title follows them.
            const QString title = QString::fromUtf8(identify->mid(4));
            if (identity != m_responseId && (wanted == -1 || wanted == identity) &&
                (!m_titleFilter || m_titleFilter(title))) {
                m_peer = socket;
                // Bytes already read past the identify answer move along with the socket, so the
                // next exchange starts at the right place.
                m_peerBuffer = buffer;
                emit ConnectionStart(identity);
                return true;
            }
        }
        socket->abort();
        delete socket;
    }
    return false;
}

// Sends one packet to the peer that FindPeer left in place, after a fresh handshake. The old reply
// text is cleared first, so whatever m_replyText holds afterwards came during this call. The
// answer pointer may be null.
bool RResponder::SendToPeer(quint8 kind, const QByteArray& text, quint32* answer)
{
    m_replyText.clear();
    if (!PeerAnswers())
        return false;
    const std::optional<QByteArray> result =
        Exchange(*m_peer, m_peerBuffer, ChannelWire::Encode(FrameType::Packet, PacketOf(kind, text)));
    const std::optional<quint32> value = result ? ChannelWire::ValueOf(*result) : std::nullopt;
    if (!value) {
        // A peer silent past the time-out counts as gone; a late answer must not meet a later request.
        DropPeer();
        return false;
    }
    if (answer)
        *answer = *value;
    return true;
}

bool RResponder::SendTagListToIdentity(int wanted, const TagList& request, TagList* reply)
{
    // Converted before the search, so a list that cannot be serialised throws before any peer is
    // contacted.
    const QByteArray text = ChannelWire::TagListBytes(request);
    // The result can be ignored: without a peer, PeerAnswers makes SendToPeer return false.
    FindPeer(wanted);
    const bool delivered = SendToPeer(3, text, nullptr);
    if (reply) {
        // Cleared even when delivery failed, so the caller does not take old entries for a reply.
        reply->Clear();
        if (!m_replyText.isEmpty()) {
            try {
                *reply = ChannelWire::TagListFromBytes(m_replyText);
            } catch (const LbxError& error) {
                Log(QStringLiteral("ignored an unreadable reply: %1").arg(error.Description()));
            }
        }
    }
    return delivered;
}

bool RResponder::SendTagList(const TagList& request, TagList* reply)
{
    return SendTagListToIdentity(-1, request, reply);
}

bool RResponder::SendTagListTo(qint32 identity, const TagList& request, TagList* reply)
{
    return SendTagListToIdentity(static_cast<qint16>(identity), request, reply);
}

bool RResponder::SendData(const QString& data, QString& reply)
{
    FindPeer(-1);
    const bool delivered = SendToPeer(2, data.toUtf8(), nullptr);
    // With no reply the text is empty, which looks the same as an empty reply; the return value
    // tells only whether the packet was answered.
    reply = QString::fromUtf8(m_replyText);
    return delivered;
}

// Sends the bytes as given, kind byte included, so an empty packet is possible too. Returns the
// peer's answer value, or none without a peer or a usable answer.
std::optional<quint32> RResponder::SendRawPacket(const QByteArray& packet)
{
    FindPeer(-1);
    m_replyText.clear();
    if (!PeerAnswers())
        return std::nullopt;
    const std::optional<QByteArray> result =
        Exchange(*m_peer, m_peerBuffer, ChannelWire::Encode(FrameType::Packet, packet));
    return result ? ChannelWire::ValueOf(*result) : std::nullopt;
}

// Needs no PeerAnswers call of its own, since FindPeer has just completed a handshake with the
// peer it leaves in m_peer.
std::optional<quint32> RResponder::SendRawMessage(quint32 argument)
{
    FindPeer(-1);
    if (!m_peer)
        return std::nullopt;
    const std::optional<QByteArray> result =
        Exchange(*m_peer, m_peerBuffer, ChannelWire::EncodeValue(FrameType::Message, argument));
    return result ? ChannelWire::ValueOf(*result) : std::nullopt;
}
