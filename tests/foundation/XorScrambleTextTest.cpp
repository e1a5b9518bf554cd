// The layout scrambler: vectors worked out by hand from its rule (code xor the low eight bits of
// position + 73), and round trips over every byte value.
#include "foundation/RUtilsScramblers.h"
#include "foundation/Windows1252.h"

#include <gtest/gtest.h>

namespace {

// Checks RUtils::XorScrambleText against fixed pairs, at the point where its mask wraps, and by
// applying it twice. FromCodes builds expected texts from Windows-1252 codes, so that results such
// as NUL can be written as numbers. The tests share no state.
QString FromCodes(std::initializer_list<int> codes)
{
    QString text;
    for (const int code : codes) {
        text.append(Windows1252::CharOf(code));
    }
    return text;
}

TEST(XorScrambleText, MatchesHandWorkedVectors)
{
    struct Case
    {
        const char* name;
        QString input;
        QString expected;
    };
    const Case cases[] = {
        {"empty", QString(), QString()},
        // masks 0x4A, 0x4B, 0x4C for positions 1 to 3
        {"ascii", QStringLiteral("ABC"), FromCodes({0x0B, 0x09, 0x0F})},
        {"character equal to its mask becomes NUL", QStringLiteral("JKL"), FromCodes({0, 0, 0})},
        {"e acute", QStringLiteral("\u00E9"), QStringLiteral("\u00A3")},
        {"euro sign", QStringLiteral("\u20AC"), QStringLiteral("\u00CA")},
        {"result in an undefined code", QStringLiteral("\u00CB"), QString(QChar(0x0081))},
        {"character outside the code page counts as ?", QStringLiteral("\u0100"), QStringLiteral("u")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RUtils::XorScrambleText(c.input), c.expected);
    }
}

TEST(XorScrambleText, MaskWrapsAtEightBits)
{
    // Position 183 has the mask (183 + 73) mod 256 = 0; position 256 has 73 ('I').
    const QString text(300, u'I');
    const QString scrambled = RUtils::XorScrambleText(text);
    // The at() calls below need this length, so a wrong size ends the test here.
    ASSERT_EQ(scrambled.size(), 300);
    // Indices are one below positions: at(182) is position 183, and at(0) is position 1, where
    // 0x49 xor 0x4A gives 3.
    EXPECT_EQ(scrambled.at(182), u'I');
    EXPECT_EQ(scrambled.at(255), QChar(0));
    EXPECT_EQ(scrambled.at(0), QChar('I' ^ 0x4A));
}

TEST(XorScrambleText, ScramblingTwiceGivesTheInput)
{
    // The mask repeats every 256 positions, as the codes do here, so a code meets the same mask in
    // all three repeats.
    QString allCodes;
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (int code = 0; code < 256; ++code) {
            allCodes.append(Windows1252::CharOf(code));
        }
    }
    const QString texts[] = {
        allCodes,
        QStringLiteral("Visitor pass \u00C6\u00F8\u00E5 \u20AC \u2019quoted\u2019"),
        QString(70000, u'x'),
    };
    for (const QString& text : texts) {
        const QString scrambled = RUtils::XorScrambleText(text);
        EXPECT_EQ(scrambled.size(), text.size());
        // A function that returned its input unchanged would pass the round trip; this line rules
        // it out.
        EXPECT_NE(scrambled, text);
        EXPECT_EQ(RUtils::XorScrambleText(scrambled), text);
    }
}

} // namespace
