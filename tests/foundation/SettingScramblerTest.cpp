// The settings scrambler: the layout of its output, fixed vectors for the unscrambler worked out
// by hand (code xor the low five bits of the pair number), round trips and the failures.
#include "foundation/LbxError.h"
#include "foundation/LoaderScramblers.h"
#include "foundation/ScramblerConstants.h"
#include "foundation/Windows1252.h"

#include <gtest/gtest.h>

namespace {

using namespace ScramblerConstants;

const QString Marker = QString::fromLatin1(SettingMarker);
// Any fixed letter will do for decoding: the unscrambler skips these characters by count and does
// not look at what they are.
const QString Leading = QString(SettingLeadingFillerCount, u'K');

TEST(ScrambleSetting, OutputIsMarkerFillersAndMaskedPairs)
{
    const QString scrambled = Loader::ScrambleSetting(QStringLiteral("ab"));
    // Each character of the text becomes a pair, a filler followed by the masked character, so
    // "ab" adds 4 characters after the leading fillers.
    ASSERT_EQ(scrambled.size(), SettingMarkerLength + SettingLeadingFillerCount + 4);
    EXPECT_TRUE(scrambled.startsWith(Marker));
    for (int i = 0; i < SettingLeadingFillerCount; ++i) {
        const QChar filler = scrambled.at(SettingMarkerLength + i);
        EXPECT_GE(filler.unicode(), LeadingFillerFirstCode);
        EXPECT_LE(filler.unicode(), LeadingFillerLastCode);
    }
    const qsizetype pairs = SettingMarkerLength + SettingLeadingFillerCount;
    // Fillers stand at the even offsets of the pair area and masked characters at the odd ones.
    // The fillers vary, so only their range can be checked.
    for (const qsizetype filler : {pairs, pairs + 2}) {
        EXPECT_GE(scrambled.at(filler).unicode(), PairFillerFirstCode);
        EXPECT_LE(scrambled.at(filler).unicode(), PairFillerLastCode);
    }
    // 'a' xor 1 and 'b' xor 2 are both '`'.
    EXPECT_EQ(scrambled.at(pairs + 1), u'`');
    EXPECT_EQ(scrambled.at(pairs + 3), u'`');
}

TEST(ScrambleSetting, EmptyTextGivesMarkerAndLeadingFillersOnly)
{
    const QString scrambled = Loader::ScrambleSetting(QString());
    EXPECT_EQ(scrambled.size(), SettingMarkerLength + SettingLeadingFillerCount);
    EXPECT_TRUE(scrambled.startsWith(Marker));
    // QString compares null and empty strings as equal, so either result passes.
    EXPECT_EQ(Loader::UnscrambleSetting(scrambled), QString());
}

TEST(UnscrambleSetting, DecodesHandWorkedValues)
{
    struct Case
    {
        const char* name;
        QString input;
        QString expected;
    };
    QString longPairs;
    for (int k = 1; k <= 33; ++k) {
        // The mask is the pair number modulo 32. Pair 1 holds 'A' xor 1, which is '@'; pair 32 has
        // mask 0 and holds a plain 'A'; pair 33 starts again with '@'. All 33 must decode to 'A'.
        longPairs += QStringLiteral("z") + QChar('A' ^ (k % 32));
    }
    // In "q0q3q2" the masked characters are '0', '3' and '2'; xor 1, 2 and 3 turns each into '1'.
    // Text that does not begin with the exact marker comes back unchanged, while a marker with too
    // few fillers after it gives an empty text.
    const Case cases[] = {
        {"two pairs", Marker + Leading + QStringLiteral("x`y`"), QStringLiteral("ab")},
        {"digits of a key", Marker + Leading + QStringLiteral("q0q3q2"), QStringLiteral("111")},
        {"pair 32 is unmasked, pair 33 masked by 1", Marker + Leading + longPairs, QString(33, u'A')},
        {"marker shorter than its fillers", Marker + QStringLiteral("AB"), QString()},
        {"plain value", QStringLiteral("secret"), QStringLiteral("secret")},
        {"shorter than the marker", Marker.left(2), Marker.left(2)},
        {"marker differing in case only", Marker.toLower() + Leading + QStringLiteral("x`"),
         Marker.toLower() + Leading + QStringLiteral("x`")},
        {"empty", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loader::UnscrambleSetting(c.input), c.expected);
    }
}

TEST(UnscrambleSetting, RoundTripsAnyText)
{
    // The mask touches only the low five bits, so a code from 0 to 255 stays in that range: 255
    // xor 31 is 224. Every code page character must therefore survive, as must 32767 characters,
    // the longest text accepted.
    QString allCodes;
    for (int code = 0; code < 256; ++code) {
        allCodes.append(Windows1252::CharOf(code));
    }
    const QString texts[] = {
        QStringLiteral("p@ssw0rd"), QStringLiteral("A0A1A2A3A4A5"), QStringLiteral("\u00E9t\u00E9 \u20AC"), allCodes,
        QString(32767, u'k'),
    };
    for (const QString& text : texts) {
        EXPECT_EQ(Loader::UnscrambleSetting(Loader::ScrambleSetting(text)), text);
    }
    // A character outside the code page is scrambled as '?'.
    EXPECT_EQ(Loader::UnscrambleSetting(Loader::ScrambleSetting(QStringLiteral("x\u0100"))), QStringLiteral("x?"));
}

TEST(ScrambleSetting, FillersVaryFromCallToCall)
{
    const QString text = QStringLiteral("0123456789AB");
    const QString first = Loader::ScrambleSetting(text);
    bool differed = false;
    // One pair of equal outputs could be chance, so up to five more are drawn and the loop stops
    // at the first that differs.
    for (int attempt = 0; attempt < 5 && !differed; ++attempt) {
        differed = Loader::ScrambleSetting(text) != first;
    }
    EXPECT_TRUE(differed);
}

TEST(UnscrambleSetting, RefusesMalformedAndOverlongValues)
{
    // The last pair has its filler 'y' but no masked character, which leaves an odd number of
    // characters after the leading fillers.
    EXPECT_THROW(Loader::UnscrambleSetting(Marker + Leading + QStringLiteral("x`y")), LbxError);
    EXPECT_THROW(Loader::ScrambleSetting(QString(32768, u'k')), LbxError);
    QString tooManyPairs = Marker + Leading;
    // These pairs are well formed; 32768 of them are one more than the round trip above shows to
    // be accepted.
    for (int k = 0; k < 32768; ++k) {
        tooManyPairs += QStringLiteral("za");
    }
    EXPECT_THROW(Loader::UnscrambleSetting(tooManyPairs), LbxError);
    // EXPECT_THROW checks only the type of the exception, so the error number is read in a
    // handler.
    try {
        Loader::UnscrambleSetting(Marker + Leading + QStringLiteral("x"));
        FAIL() << "odd remainder accepted";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), LbxError::InvalidCall);
    }
}

} // namespace
