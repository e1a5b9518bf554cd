/*
 * Packs and unpacks channel frames and converts tag lists to and from their payload bytes. A
 * sender builds a frame with Encode or EncodeValue; a reader appends received bytes to a buffer
 * and calls TakeFrame until it asks for more.
 */
#include "channel/ChannelWire.h"

#include "foundation/Windows1252.h"
#include "layout/TagList.h"

#include <QtEndian>

namespace ChannelWire {

namespace {

// Rebuilds the list with each text value passed through the conversion; other values are copied.
template <typename Convert> TagList MapTexts(const TagList& list, Convert convert)
{
    // Tag positions run from 1 to Count, and the order and codes of the tags are kept.
    TagList out;
    for (qint16 index = 1; index <= list.Count(); ++index) {
        const Variant value = list.Value(index);
        out.AddTag(list.tag(index), value.IsString() ? Variant(convert(value.Text())) : value);
    }
    return out;
}

// A plain range test, which holds only while the frame types are numbered without gaps from
// Message to Answer.
bool KnownType(quint8 type)
{
    return type >= static_cast<quint8>(FrameType::Message) && type <= static_cast<quint8>(FrameType::Answer);
}

} // namespace

QByteArray Encode(FrameType type, const QByteArray& body)
{
    // The length counts the type byte but not itself: a 4-byte body gives length 5 and a frame of
    // 9 bytes.
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(body.size() + 1), frame.data());
    frame.append(static_cast<char>(type));
    frame.append(body);
    return frame;
}

QByteArray EncodeValue(FrameType type, quint32 value, const QByteArray& tail)
{
    QByteArray body(4, Qt::Uninitialized);
    qToBigEndian<quint32>(value, body.data());
    body.append(tail);
    return Encode(type, body);
}

ReadResult TakeFrame(QByteArray& buffer, Frame& frame)
{
    if (buffer.size() < 4)
        return ReadResult::NeedMore;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    // Checked before waiting for the rest, so an impossible length is refused after four bytes
    // instead of being buffered for.
    if (length == 0 || length > static_cast<quint32>(MaxFrameLength))
        return ReadResult::Malformed;
    if (buffer.size() < 4 + static_cast<qsizetype>(length))
        return ReadResult::NeedMore;
    const quint8 type = static_cast<quint8>(buffer.at(4));
    if (!KnownType(type))
        return ReadResult::Malformed;
    frame.type = static_cast<FrameType>(type);
    // With length 5 the type is at offset 4, the body is the 4 bytes from offset 5, and 9 bytes
    // leave the buffer. Bytes of a following frame stay at the front.
    frame.body = buffer.mid(5, static_cast<qsizetype>(length) - 1);
    buffer.remove(0, 4 + static_cast<qsizetype>(length));
    return ReadResult::Frame;
}

std::optional<quint32> ValueOf(const QByteArray& body)
{
    if (body.size() < 4)
        return std::nullopt;
    return qFromBigEndian<quint32>(body.constData());
}

QByteArray TagListBytes(const TagList& list)
{
    // Each UTF-8 byte becomes the one code-page character of that code, so the list's text form
    // counts bytes and re-encoding it gives the UTF-8 bytes back unchanged.
    const TagList bytewise = MapTexts(list, [](const QString& text) { return Windows1252::Decode(text.toUtf8()); });
    return Windows1252::Encode(bytewise.Serialise());
}

TagList TagListFromBytes(const QByteArray& bytes)
{
    TagList bytewise;
    bytewise.DeSerialise(Windows1252::Decode(bytes));
    return MapTexts(bytewise, [](const QString& text) { return QString::fromUtf8(Windows1252::Encode(text)); });
}

} // namespace ChannelWire
