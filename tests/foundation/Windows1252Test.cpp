// The Windows-1252 codec: fixed characters of the table, every byte value round trip, and the
// '?' of characters the code page lacks.
#include "foundation/Windows1252.h"
#include "foundation/LbxError.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252Codec, MapsCodesToTheirCharacters)
{
    struct Case
    {
        int code;
        char16_t character;
    };
    const Case cases[] = {
        {0x00, 0x0000}, {0x41, u'A'},   {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
        {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019},
        {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Windows1252::CharOf(c.code), QChar(c.character));
        EXPECT_EQ(Windows1252::CodeOf(QChar(c.character)), c.code);
        EXPECT_TRUE(Windows1252::CanRepresent(QChar(c.character)));
    }
}

TEST(Windows1252Codec, EveryByteDecodesToADistinctCharacterAndBack)
{
    QByteArray all;
    for (int code = 0; code < 256; ++code) {
        all.append(static_cast<char>(code));
    }
    const QString text = Windows1252::Decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Windows1252::Encode(text), all);
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(Windows1252::CodeOf(text.at(code)), code);
    }
}

TEST(Windows1252Codec, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // U+0080 and U+0100 are not in the code page (0x80 is the euro sign); the emoji is one
    // character of two UTF-16 units and becomes a single '?'.
    const QString text = QStringLiteral("a") + QChar(0x0080) + QChar(0x0100) + QStringLiteral("\U0001F600") + u'z';
    EXPECT_EQ(Windows1252::Encode(text), QByteArray("a???z"));
    EXPECT_EQ(Windows1252::CodeOf(QChar(0x0100)), '?');
    EXPECT_FALSE(Windows1252::CanRepresent(QChar(0x0080)));
    EXPECT_EQ(Windows1252::Encode(QStringLiteral("caf\u00E9 \u20AC5")), QByteArray("caf\xE9 \x80"
                                                                                   "5"));
}

TEST(Windows1252Codec, CodesOutsideAByteAreRefused)
{
    for (const int code : {-1, 256, 1000}) {
        EXPECT_THROW(Windows1252::CharOf(code), LbxError) << code;
    }
}

} // namespace
