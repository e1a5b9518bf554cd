// Two ends of the message channel in one process: the search, the packet kinds and their
// answers, the refusals.
#include "ChannelTestFolder.h"

#include "channel/ChannelWire.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Entries keep the order given, and a code may appear more than once.
TagList Request(std::initializer_list<std::pair<qint16, Variant>> entries)
{
    TagList list;
    for (const auto& [code, value] : entries)
        list.AddTag(code, value);
    return list;
}

// Answers code 2 with the name's value in capitals; other codes get no entry.
void AnswerVariables(RResponder& end)
{
    // No receiver object is given, so the handler runs directly during the emission and the reply
    // is filled before the signal returns. GetNextTag moves to the next entry and GetValue reads
    // the one it moved to, so GetNextTag is called once for each turn of the loop.
    QObject::connect(&end, &RResponder::GotTaggedData, [](TagList& request, TagList& reply, quint32&) {
        request.StartIterator();
        while (request.MoreTags())
            if (request.GetNextTag() == 2)
                reply.AddTag(2, Variant(request.GetValue().ToText().toUpper()));
    });
}

} // namespace

TEST_F(ChannelTest, AskerGetsTheReplyOfTheOtherEnd)
{
    auto lobbrix = MakeEnd(2, true, QStringLiteral("Lobbrix"));
    AnswerVariables(*lobbrix);
    auto designer = MakeEnd(3, true);
    // ConnectionStart carries the identity of the peer that was found, and its count shows how
    // many searches succeeded.
    QSignalSpy started(designer.get(), &RResponder::ConnectionStart);

    TagList reply;
    EXPECT_TRUE(designer->SendTagList(Request({{2, Variant(QStringLiteral("zoë näme ☃"))}}), &reply));
    ASSERT_EQ(reply.Count(), 1);
    EXPECT_EQ(reply.tag(1), 2);
    // The accented letters change case while the snowman has none and stays, so the text must
    // survive the trip in both directions as Unicode.
    EXPECT_EQ(reply.Value(1).ToText(), QStringLiteral("ZOË NÄME ☃"));
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.at(0).at(0).value<qint16>(), 2);

    // The found peer is kept: no second search.
    EXPECT_TRUE(designer->SendTagList(Request({{2, Variant(QStringLiteral("b"))}}), &reply));
    EXPECT_EQ(started.count(), 1);
}

TEST_F(ChannelTest, NoEndTakesItselfOrAnEndOfItsOwnIdentity)
{
    auto alone = MakeEnd(2, true);
    auto twin = MakeEnd(2, true);
    // The twin can answer, so a failed request is due to its identity and not to a missing
    // handler.
    AnswerVariables(*twin);
    TagList reply;
    // An entry left from before shows that a failed send empties the reply, so a caller never
    // mistakes old entries for an answer.
    reply.AddTag(9, Variant(1));
    EXPECT_FALSE(alone->SendTagList(Request({{2, Variant(QStringLiteral("x"))}}), &reply));
    EXPECT_EQ(reply.Count(), 0);
    EXPECT_FALSE(alone->SendTagListTo(2, Request({{2, Variant(QStringLiteral("x"))}}), &reply));
}

TEST_F(ChannelTest, AStoredPeerIsUsedWhateverTheWantedIdentity)
{
    auto pictavo = MakeEnd(1, true);
    AnswerVariables(*pictavo);
    auto lobbrix = MakeEnd(2, true);
    TagList reply;
    // Identity 1 is the only other end here, so this call finds it and stores it as the peer.
    ASSERT_TRUE(lobbrix->SendTagList(Request({{2, Variant(QStringLiteral("a"))}}), &reply));
    // No end has identity 3. The request still succeeds because the stored peer is used without a
    // search, and the "B" below shows that the end of identity 1 answered.
    EXPECT_TRUE(lobbrix->SendTagListTo(3, Request({{2, Variant(QStringLiteral("b"))}}), &reply));
    ASSERT_EQ(reply.Count(), 1);
    EXPECT_EQ(reply.Value(1).ToText(), QStringLiteral("B"));

    // Without a stored peer the wanted identity decides.
    auto fresh = MakeEnd(3, false);
    // The failed search stores no peer, so the next call searches again and finds identity 1.
    EXPECT_FALSE(fresh->SendTagListTo(3, Request({{2, Variant(QStringLiteral("c"))}}), &reply));
    EXPECT_TRUE(fresh->SendTagListTo(1, Request({{2, Variant(QStringLiteral("c"))}}), &reply));
}

TEST_F(ChannelTest, UnansweredRequestsAreDeliveredWithAnEmptyReply)
{
    auto lobbrix = MakeEnd(2, true);
    AnswerVariables(*lobbrix);
    auto designer = MakeEnd(3, false);
    TagList reply;
    // True means the request was delivered, not that it was answered: code 77 gets no entry, so
    // callers have to check the count as well.
    EXPECT_TRUE(designer->SendTagList(Request({{77, Variant(QStringLiteral("x"))}}), &reply));
    EXPECT_EQ(reply.Count(), 0);

    // With no handler connected for strings the old text must be replaced by an empty one, not
    // left standing.
    QString text = QStringLiteral("stale");
    EXPECT_TRUE(designer->SendData(QStringLiteral("hello"), text));
    EXPECT_TRUE(text.isEmpty());

    // A handler connected after the peer was found serves the following requests, with no new
    // search needed.
    QObject::connect(lobbrix.get(), &RResponder::GotStringData,
                     [](QString& data, QString& reply, quint32&) { reply = data + QStringLiteral(" → back"); });
    EXPECT_TRUE(designer->SendData(QStringLiteral("hello"), text));
    EXPECT_EQ(text, QStringLiteral("hello → back"));
}

TEST_F(ChannelTest, PacketKindsGetThePartsAnswers)
{
    auto lobbrix = MakeEnd(2, true);
    int tagged = 0;
    int strings = 0;
    QObject::connect(lobbrix.get(), &RResponder::GotTaggedData, [&tagged](TagList&, TagList&, quint32&) { ++tagged; });
    QObject::connect(lobbrix.get(), &RResponder::GotStringData,
                     [&strings](QString&, QString&, quint32&) { ++strings; });
    auto designer = MakeEnd(3, false);
    // The first byte of a packet is its kind. Kinds 2 (text) and 3 (tag list) are left out here,
    // so neither handler may run and both counters stay at zero. The last packet is built from a
    // count and a character because a literal holding just a zero byte would give an empty array,
    // which is the first case.
    const struct
    {
        QByteArray packet;
        quint32 answer;
    } cases[] = {
        {QByteArray(), 0},
        {QByteArray("\x01 anything"), RResponder::KindOneAnswer},
        {QByteArray("\x09text"), RResponder::OtherKindValue},
        {QByteArray("\x04reply text"), RResponder::HandshakeValue},
        {QByteArray(1, '\0'), RResponder::OtherKindValue},
    };
    for (const auto& c : cases)
        EXPECT_EQ(designer->SendRawPacket(c.packet), c.answer) << c.packet.toHex().constData();
    EXPECT_EQ(designer->SendRawMessage(3), 0u);
    // Identify is answered with the identity of the other end, here 2, while the unknown message 3
    // above gets 0.
    EXPECT_EQ(designer->SendRawMessage(RResponder::Identify), 2u);
    EXPECT_EQ(tagged, 0);
    EXPECT_EQ(strings, 0);
}

TEST_F(ChannelTest, AMalformedRequestIsLoggedAndAnsweredAsAnUnknownKind)
{
    auto lobbrix = MakeEnd(2, true);
    int tagged = 0;
    QObject::connect(lobbrix.get(), &RResponder::GotTaggedData, [&tagged](TagList&, TagList&, quint32&) { ++tagged; });
    auto designer = MakeEnd(3, false);
    // The kind byte 3 announces a tag list, but the bytes after it cannot be read as one. The
    // asker still gets an answer instead of waiting for its timeout, and the handler is not
    // called.
    EXPECT_EQ(designer->SendRawPacket(QByteArray("\x03\x02Z999garbage")), RResponder::OtherKindValue);
    EXPECT_EQ(tagged, 0);
    EXPECT_TRUE(LoggedContaining(QStringLiteral("unreadable request")));
}

TEST_F(ChannelTest, APacketBeforeTheHandshakeClosesTheConnection)
{
    auto lobbrix = MakeEnd(2, true);
    int tagged = 0;
    QObject::connect(lobbrix.get(), &RResponder::GotTaggedData, [&tagged](TagList&, TagList&, quint32&) { ++tagged; });
    QLocalSocket raw;
    raw.connectToServer(lobbrix->SocketPath());
    ASSERT_TRUE(raw.waitForConnected(1000));
    // The packet is well formed, kind 3 with a readable list, so the missing handshake is the one
    // reason left to close the connection.
    raw.write(ChannelWire::Encode(ChannelWire::FrameType::Packet,
                                  QByteArray(1, 3) + ChannelWire::TagListBytes(Request({{2, Variant(1)}}))));
    raw.flush();
    QSignalSpy closed(&raw, &QLocalSocket::disconnected);
    // Waiting on the spy runs the event loop, which also lets the end in this process read the
    // bytes and close.
    EXPECT_TRUE(closed.wait(2000));
    EXPECT_EQ(tagged, 0);
    EXPECT_TRUE(LoggedContaining(QStringLiteral("not handshaken")));
}

TEST_F(ChannelTest, AnOversizedFrameClosesTheConnection)
{
    auto lobbrix = MakeEnd(2, true);
    QLocalSocket raw;
    raw.connectToServer(lobbrix->SocketPath());
    ASSERT_TRUE(raw.waitForConnected(1000));
    // The header states a length of 0x7fffffff and nothing follows. The end must refuse it from
    // the header alone; waiting for the body would keep the connection open.
    raw.write(QByteArray::fromHex("7fffffff02"));
    raw.flush();
    QSignalSpy closed(&raw, &QLocalSocket::disconnected);
    EXPECT_TRUE(closed.wait(2000));
}

TEST_F(ChannelTest, APeerOfAnotherUserIsRefusedOnEitherSide)
{
    // One more than the user running the tests is certain to be a different number.
    const uid_t stranger = ::geteuid() + 1;
    for (const bool answererRefuses : {true, false}) {
        // Both rounds log to the same list, so the line from the first round would otherwise
        // satisfy the check of the second.
        m_logged.clear();
        auto lobbrix = MakeEnd(2, true);
        AnswerVariables(*lobbrix);
        auto designer = MakeEnd(3, false);
        RResponder& refusing = answererRefuses ? *lobbrix : *designer;
        // The probe replaces the lookup on one side; the other side still sees the real user and
        // would accept. Each round thus proves that a single refusing side is enough to stop the
        // request.
        refusing.SetPeerUidProbe([stranger](qintptr) { return std::optional<uid_t>(stranger); });
        TagList reply;
        EXPECT_FALSE(designer->SendTagList(Request({{2, Variant(QStringLiteral("x"))}}), &reply));
        EXPECT_EQ(reply.Count(), 0);
        EXPECT_TRUE(LoggedContaining(QStringLiteral("user %1").arg(stranger))) << answererRefuses;
    }
}

TEST_F(ChannelTest, AnOpenOrForeignFolderIsRefused)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    // This is mode 0755: others may read and enter the folder but not write to it, and that is
    // already enough for a refusal.
    ASSERT_TRUE(QFile::setPermissions(
        Folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                      QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
    auto end = std::make_unique<RResponder>();
    end->SetFolder(Folder());
    end->SetLogger([this](const QString& line) { m_logged << line; });
    QObject form;
    EXPECT_FALSE(end->SetParent(&form));
    EXPECT_TRUE(LoggedContaining(QStringLiteral("open to other users")));

    const QString link = m_root.filePath(QStringLiteral("link"));
    const QString real = m_root.filePath(QStringLiteral("real"));
    // The target is open to its owner alone, so the link itself is the only thing left to refuse.
    // The same folder is accepted below under its real path, by the same end after two refusals.
    ASSERT_TRUE(QDir().mkdir(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(QFile::link(real, link));
    end->SetFolder(link);
    EXPECT_FALSE(end->SetParent(&form));
    end->SetFolder(real);
    EXPECT_TRUE(end->SetParent(&form));
}

TEST_F(ChannelTest, APeerThatGoesAwayOrFallsSilentCountsAsNone)
{
    auto lobbrix = MakeEnd(2, true);
    AnswerVariables(*lobbrix);
    auto designer = MakeEnd(3, false);
    QSignalSpy failed(designer.get(), &RResponder::ConnectionFail);
    TagList reply;
    ASSERT_TRUE(designer->SendTagList(Request({{2, Variant(QStringLiteral("x"))}}), &reply));
    // Detaching takes away the peer that the first request stored, so the next send must notice
    // the loss and find no other end to turn to.
    lobbrix->SetParent(nullptr);
    EXPECT_FALSE(designer->SendTagList(Request({{2, Variant(QStringLiteral("x"))}}), &reply));
    EXPECT_EQ(reply.Count(), 0);
    EXPECT_GE(failed.count(), 1);

    // A socket whose server accepts and never answers.
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(QDir(Folder()).filePath(QStringLiteral("silent"))));
    // The bound below is ten times this timeout, which leaves room for a slow machine while still
    // catching a wait that never ends.
    designer->SetTimeout(150);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(designer->SendTagList(Request({{2, Variant(QStringLiteral("x"))}}), &reply));
    EXPECT_LT(clock.elapsed(), 1500);
}

TEST_F(ChannelTest, TheTitleFilterChoosesAmongEnds)
{
    // This end has no handler. If it were chosen the send would still return True with an empty
    // reply, so the count of one at the end is what proves the choice.
    auto other = MakeEnd(2, true, QStringLiteral("Something else"));
    auto lobbrix = MakeEnd(2, true, QStringLiteral("Qor Lobbrix - Reception"));
    AnswerVariables(*lobbrix);
    auto designer = MakeEnd(3, false);
    designer->SetTitleFilter(
        [](const QString& title) { return title.contains(QStringLiteral("lobbrix"), Qt::CaseInsensitive); });
    TagList reply;
    EXPECT_TRUE(designer->SendTagList(Request({{2, Variant(QStringLiteral("x"))}}), &reply));
    EXPECT_EQ(reply.Count(), 1);
}

TEST_F(ChannelTest, AnAnsweringEndMayAskBackFromItsHandler)
{
    auto lobbrix = MakeEnd(2, true);
    // The asker is attached here because the answering end has to find it in order to ask back.
    auto designer = MakeEnd(3, true);
    AnswerVariables(*designer);
    // The designer is still waiting for its outer reply when this inner request reaches it, so an
    // end must serve requests while it waits. If it did not, the inner send would fail and "none"
    // would come back. The inner answer "INNER" is then returned under code 0.
    QObject::connect(lobbrix.get(), &RResponder::GotTaggedData, [&lobbrix](TagList&, TagList& reply, quint32&) {
        TagList inner;
        lobbrix->SendTagList(Request({{2, Variant(QStringLiteral("inner"))}}), &inner);
        reply.AddTag(0, Variant(inner.Count() == 1 ? inner.Value(1).ToText() : QStringLiteral("none")));
    });
    TagList reply;
    EXPECT_TRUE(designer->SendTagList(Request({{0, Variant(QStringLiteral("outer"))}}), &reply));
    ASSERT_EQ(reply.Count(), 1);
    EXPECT_EQ(reply.Value(1).ToText(), QStringLiteral("INNER"));
}

TEST_F(ChannelTest, AReplyTooLargeForAFrameIsNotSentAndTheAnswerSaysSo)
{
    auto lobbrix = MakeEnd(2, true, QStringLiteral("Lobbrix"));
    QObject::connect(lobbrix.get(), &RResponder::GotStringData, [](QString& data, QString& reply, quint32&) {
        // One "x" is one byte in UTF-8, so the text alone is as long as the limit and leaves no
        // room for anything else in the frame.
        reply = data == QLatin1String("big") ? QString(ChannelWire::MaxFrameLength, u'x') : data.toUpper();
    });
    auto designer = MakeEnd(3, false);
    QString reply;
    // The two literals are joined at run time because the "b" is a hexadecimal digit and would be
    // read as part of the escape in a single literal.
    EXPECT_EQ(designer->SendRawPacket(QByteArray("\x02") + "big"), RResponder::TooLargeValue);
    EXPECT_TRUE(LoggedContaining(QStringLiteral("more than a frame holds")));
    // The connection stays in use.
    EXPECT_TRUE(designer->SendData(QStringLiteral("small"), reply));
    EXPECT_EQ(reply, QStringLiteral("SMALL"));
}

TEST_F(ChannelTest, APeerThatLeavesItsAnswersUnreadIsDropped)
{
    // Each answer is 1 MiB and 40 are asked for, far more than the kernel buffers of a local
    // socket usually take, so the rest piles up in the end's own buffer.
    auto lobbrix = MakeEnd(2, true, QStringLiteral("Lobbrix"));
    QObject::connect(lobbrix.get(), &RResponder::GotStringData,
                     [](QString&, QString& reply, quint32&) { reply = QString(1024 * 1024, u'r'); });
    // A peer of plain sockets that asks and never reads.
    const int peer = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(peer, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(lobbrix->SocketPath());
    // The strict comparison leaves a byte for the terminating zero, which is already there because
    // the address was cleared when declared.
    ASSERT_LT(path.size(), qsizetype(sizeof address.sun_path));
    std::memcpy(address.sun_path, path.constData(), path.size());
    // The kernel queues the connection for the listening socket, so this returns before the end
    // has accepted it.
    ASSERT_EQ(::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The handshake goes first, since a packet before it would close the connection for a
    // different reason.
    QByteArray requests = ChannelWire::EncodeValue(ChannelWire::FrameType::Message, RResponder::Handshake);
    for (int i = 0; i < 40; ++i)
        requests += ChannelWire::Encode(ChannelWire::FrameType::Packet, QByteArray("\x02?"));
    // This is a blocking write, made before the events below are processed, so the requests are
    // kept short enough to fit in the socket's buffer.
    ASSERT_EQ(::write(peer, requests.constData(), requests.size()), requests.size());

    QElapsedTimer clock;
    clock.start();
    // The end works from the event loop, so the loop has to be run here until the line appears or
    // five seconds pass.
    while (!LoggedContaining(QStringLiteral("unread")) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(LoggedContaining(QStringLiteral("unread")));
    // The end has let go of the connection: reading finds its end after what was sent.
    const timeval wait{2, 0};
    ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char chunk[65536];
    qint64 received = 0;
    ssize_t got = 0;
    // A result of zero is the closed connection; a negative one would mean that the two-second
    // receive timeout ran out or the read failed.
    while ((got = ::read(peer, chunk, sizeof chunk)) > 0)
        received += got;
    EXPECT_EQ(got, 0) << "the connection is closed";
    ::close(peer);
    // Bytes already handed to the kernel can still be read after the close, so the amount is
    // bounded and not expected to be zero.
    EXPECT_LE(received, 2 * ChannelWire::MaxBufferedBytes);
}
