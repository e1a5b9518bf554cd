// The channel's byte forms: frames and the UTF-8 tag-list payload.
#include "channel/ChannelWire.h"

#include "foundation/LbxError.h"
#include "layout/TagList.h"

#include <gtest/gtest.h>

TEST(ChannelWire, TextsTravelAsUtf8WithByteCounts)
{
    TagList list;
    // The text has more UTF-8 bytes than UTF-16 units, so a length taken from the QString instead
    // of the encoded bytes would fail the search below.
    const QString text = QStringLiteral("Zoë ☃ 日本");
    list.AddTag(2, Variant(text));
    list.AddTag(1, Variant(true));
    list.AddTag(4, Variant(static_cast<qint16>(0)));
    const QByteArray bytes = ChannelWire::TagListBytes(list);
    const QByteArray utf8 = text.toUtf8();
    // The length before the text counts its UTF-8 bytes (17), and the bytes follow unchanged.
    EXPECT_TRUE(bytes.contains(QByteArray::number(utf8.size()) + utf8)) << bytes.toHex().constData();

    const TagList back = ChannelWire::TagListFromBytes(bytes);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Value(1).ToText(), text);
    EXPECT_TRUE(back.Value(2).ToBoolean());
    // Positions start at one, so 3 is the entry added last; its zero value still travels as an
    // entry.
    EXPECT_EQ(back.tag(3), 4);
}

TEST(ChannelWire, UnreadablePayloadsThrow)
{
    // The second payload states a length of 99 with three bytes after it, so following that length
    // would read past the end.
    for (const QByteArray& bytes : {QByteArray("\x02Z"), QByteArray("\x02T99abc"), QByteArray("garbage")})
        EXPECT_THROW(ChannelWire::TagListFromBytes(bytes), LbxError) << bytes.constData();
}

TEST(ChannelWire, FramesAreTakenWholeAndBounded)
{
    QByteArray buffer = ChannelWire::EncodeValue(ChannelWire::FrameType::Answer, 180, "tail");
    const QByteArray whole = buffer;
    ChannelWire::Frame frame;
    QByteArray part = whole.left(whole.size() - 1);
    EXPECT_EQ(ChannelWire::TakeFrame(part, frame), ChannelWire::ReadResult::NeedMore);
    buffer += whole;
    ASSERT_EQ(ChannelWire::TakeFrame(buffer, frame), ChannelWire::ReadResult::Frame);
    EXPECT_EQ(frame.type, ChannelWire::FrameType::Answer);
    EXPECT_EQ(ChannelWire::ValueOf(frame.body), 180u);
    EXPECT_EQ(frame.body.mid(4), QByteArray("tail"));
    // The buffer held two equal frames; taking one must remove exactly its bytes and leave the
    // next whole.
    EXPECT_EQ(buffer, whole);

    // The second header states a length far beyond its bytes and must still be Malformed, not
    // NeedMore, or a reader would go on waiting for the rest.
    for (const QByteArray& bad :
         {QByteArray::fromHex("0000000001"), QByteArray::fromHex("0040000102"), QByteArray::fromHex("0000000109")}) {
        QByteArray copy = bad;
        EXPECT_EQ(ChannelWire::TakeFrame(copy, frame), ChannelWire::ReadResult::Malformed) << bad.toHex().constData();
        EXPECT_EQ(copy, bad);
    }
}
