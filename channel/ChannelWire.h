// The byte forms of the message channel: the frames that travel on a connection between two
// ends, and the tag-list payload of a request or reply, whose texts travel as UTF-8.
//
// A frame is a 4-byte big-endian length followed by that many bytes: one byte of frame type and
// its body. A frame longer than MaxFrameLength is never written, and a reader that meets a larger
// length gives up on the connection.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

class TagList;

namespace ChannelWire {

// The largest frame body (type byte included) that either end accepts.
inline constexpr qint32 MaxFrameLength = 4 * 1024 * 1024;
// The bytes of one whole frame, length included, at most.
inline constexpr qint64 MaxFrameBytes = MaxFrameLength + 4;
// The bytes an end keeps for a connection at most: read and not yet taken as frames, and written
// but not yet taken by the peer. A peer that sends faster than it is answered waits; one that does
// not read its answers is dropped once they pass the bound.
inline constexpr qint64 MaxBufferedBytes = 2 * MaxFrameBytes;

// Frame types.
enum class FrameType : quint8
{
    // Channel message: a 32-bit big-endian argument (0 handshake, 5 identify, any other value is
    // consumed and answered 0).
    Message = 1,
    // Data packet: kind byte and text, or nothing at all (no data).
    Packet = 2,
    // The answer to the last Message or Packet: a 32-bit big-endian value, for identify followed
    // by the answering end's title in UTF-8.
    Answer = 3,
};

struct Frame
{
    FrameType type = FrameType::Message;
    QByteArray body;
};

// The bytes of one frame; throws nothing, but a body over MaxFrameLength - 1 is the caller's fault.
QByteArray Encode(FrameType type, const QByteArray& body);
QByteArray EncodeValue(FrameType type, quint32 value, const QByteArray& tail = {});

// Result of reading the front of a buffer.
enum class ReadResult
{
    Frame,
    NeedMore,
    Malformed
};
// Takes one complete frame off the front of the buffer. Malformed: a length of 0, over
// MaxFrameLength, or an unknown frame type; the buffer is then left as it was.
ReadResult TakeFrame(QByteArray& buffer, Frame& frame);

// The 32-bit value at the front of a body, or none when the body is shorter.
std::optional<quint32> ValueOf(const QByteArray& body);

// A tag list in its channel form: the list's own text form with every text value given as its
// UTF-8 bytes, so each length counts the bytes of the text. Throws LbxError as Serialise does.
QByteArray TagListBytes(const TagList& list);
// Decodes a payload made by TagListBytes; throws LbxError ("DeSerialise error ...") for bytes
// that do not parse. Text values that are not valid UTF-8 come back with replacement characters.
TagList TagListFromBytes(const QByteArray& bytes);

} // namespace ChannelWire
