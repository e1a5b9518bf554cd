// The chip settings' password as a salted slow hash: the hash function against published
// vectors, matching, an older file's scrambled password read, accepted and replaced by the hash at
// the next save; and the rules a run's place and a key's text must keep.
#include "LayoutTestSupport.h"

#include "foundation/ErrorDetails.h"
#include "foundation/LoaderScramblers.h"
#include "layout/Layout.h"
#include "layout/MiFareEncodingRun.h"
#include "layout/MiFareKeySettings.h"
#include "layout/MiFareSettings.h"
#include "layout/PasswordHash.h"

#include <vector>

using namespace LayoutTesting;

namespace {

// Mixed case, so that a lower-case or upper-case copy of it must fail to match.
const QString OldPassword = QStringLiteral("Gate-42");

// WriteOlderFile makes the input that the save test upgrades, and ChipBlockOf takes the saved file
// apart again, so the test can look at the stored entries without going through the settings' own
// decoder.
class MiFarePasswordTest : public LayoutFixture
{
protected:
    // A layout file as written before the hash was kept: the password scrambled under tag 102.
    QString WriteOlderFile()
    {
        // The entries start after the block's own tag, because Decode expects its caller to have
        // read that one already. Tag 10 ends the block; without it the decoder would have no end
        // to stop at.
        TagList block;
        block.AddTag(36, Variant(true));
        block.AddTag(102, Variant(Loader::ScrambleSetting(OldPassword)));
        block.AddTag(81, Variant(qint16{4}));
        block.AddEmptyTag(10);
        block.StartIterator();
        // The block is decoded into a real layout, so the rest of the file body comes from the
        // layout's own encoder and the file can be loaded like any other.
        Layout layout;
        ErrorDetails errors;
        layout.MifareInfo().Decode(block, errors);
        // Taking the body as a string leaves the password under tag 102. Layout::SaveTo would put
        // the hash in its place, so the file is written through LayoutFile::Save instead.
        const QString body = layout.GetLayoutAsString();
        EXPECT_NE(body.indexOf(QChar(102)), -1);
        const QString path = PathIn(QStringLiteral("older.crd"));
        LayoutFile::Save(path, body);
        return path;
    }

    // The entries of the chip block in a file.
    static std::vector<std::pair<qint16, QString>> ChipBlockOf(const QString& path)
    {
        // The block is found by a plain walk over the tags. The returned entries leave out both
        // the block tag and the closing tag 10.
        TagList tags;
        EXPECT_TRUE(LayoutFile::Load(path, tags));
        std::vector<std::pair<qint16, QString>> entries;
        bool inside = false;
        // Tag lists are numbered from 1, so the last index is Count itself.
        for (qint16 i = 1; i <= tags.Count(); ++i) {
            // A tag 10 that closes an earlier block is passed over, since inside is still false
            // there. Runs and keys have no end tag of their own, so the first 10 after the block
            // tag closes the whole block.
            if (tags.tag(i) == MiFareSettings::BlockTag)
                inside = true;
            else if (inside && tags.tag(i) == 10)
                break;
            else if (inside)
                entries.emplace_back(tags.tag(i), tags.Value(i).ToText());
        }
        return entries;
    }
};

} // namespace

TEST(PasswordHashTest, DerivesThePublishedPbkdf2Sha256Vectors)
{
    struct Case
    {
        const char* password;
        const char* salt;
        int iterations;
        int length;
        const char* hex;
    };
    // The 64-byte case needs two SHA-256 outputs of 32 bytes joined together. The cases with 2 and
    // 4096 iterations check that each round is folded into the result, which a single iteration
    // cannot show.
    const std::vector<Case> cases{
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30"
         "bd509112041d3a19783"},
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iterations);
        EXPECT_EQ(PasswordHash::Derive(c.password, c.salt, c.iterations, c.length).toHex(), QByteArray(c.hex));
    }
}

TEST(PasswordHashTest, TheTextDescribesItselfAndMatchesOnlyItsPassword)
{
    // With a given salt the text is repeatable. Its hash field is the 32-byte result of the
    // password, salt and single iteration used in the vector test above, written in base 64
    // without padding: 43 characters.
    const QString text = PasswordHash::MakeWithSalt(QStringLiteral("password"), "salt", 1);
    // The method, the cost, the salt and the hash, each readable back.
    EXPECT_EQ(text, QStringLiteral("pbkdf2-sha256$1$c2FsdA$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs"));

    // The count is written into the text, and Matches gets nothing but the text and the typed
    // password, so it must repeat the derivation with the stored count. A count of 1000 keeps
    // these many checks cheap.
    const QString made = PasswordHash::Make(QStringLiteral("Gate-42"), 1000);
    // The typed text is compared as it stands: no case folding, no trimming of the trailing blank,
    // and an empty entry never passes.
    const std::vector<std::pair<QString, bool>> typed{
        {QStringLiteral("Gate-42"), true},
        {QStringLiteral("gate-42"), false},
        {QStringLiteral("Gate-42 "), false},
        {QStringLiteral("Gate-4"), false},
        {QString(), false},
    };
    for (const auto& [password, matches] : typed) {
        SCOPED_TRACE(password.toStdString());
        EXPECT_EQ(PasswordHash::Matches(made, password), matches);
    }

    // A fresh salt each time: the same password gives another text, and both match it.
    const QString again = PasswordHash::Make(QStringLiteral("Gate-42"), 1000);
    EXPECT_NE(again, made);
    EXPECT_TRUE(PasswordHash::Matches(again, QStringLiteral("Gate-42")));
    // Field 2, counted from zero, is the salt. Its 128 bits at 6 bits a character need 22
    // characters when the padding is dropped.
    EXPECT_EQ(made.split(QLatin1Char('$')).at(2).size(), 22); // 16 salt bytes in base 64

    // What is not such a hash matches nothing, not even an empty password.
    for (const QString& broken :
         {QString(), QStringLiteral("Gate-42"), QStringLiteral("md5$1$c2FsdA$Eg"),
          QStringLiteral("pbkdf2-sha256$0$c2FsdA$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs"),
          QStringLiteral("pbkdf2-sha256$1$c2FsdA$Eg+2z"), QStringLiteral("pbkdf2-sha256$1$$")}) {
        // The broken texts cover a missing hash, a plain password, another method name, a count of
        // zero, a hash cut short, and empty salt and hash fields. The last one matters because an
        // empty stored hash must not count as equal to anything.
        SCOPED_TRACE(broken.toStdString());
        EXPECT_FALSE(PasswordHash::Matches(broken, QString()));
        EXPECT_FALSE(PasswordHash::Matches(broken, QStringLiteral("Gate-42")));
    }
}

TEST(PasswordHashTest, ANewPasswordIsHashedAtFullCost)
{
    // A password set through SetPassword is hashed at once, unlike one read from an older file,
    // which waits for the next save.
    MiFareSettings settings;
    settings.SetPassword(QStringLiteral("Gate-42"));
    EXPECT_TRUE(settings.HasPassword());
    EXPECT_TRUE(settings.PasswordHash().startsWith(QStringLiteral("pbkdf2-sha256$600000$")));
    EXPECT_TRUE(settings.CheckPassword(QStringLiteral("Gate-42")));
    EXPECT_FALSE(settings.CheckPassword(QStringLiteral("GATE-42")));
}

TEST_F(MiFarePasswordTest, AnOlderFileOpensWithItsPasswordAndItsNextSaveKeepsOnlyTheHash)
{
    const QString older = WriteOlderFile();
    Layout opened;
    ASSERT_TRUE(opened.LoadFrom(older));
    EXPECT_TRUE(Messages().empty()); // no "Unknown tag" line, in either program
    MiFareSettings& settings = opened.MifareInfo();
    // At this point the answer comes from the unscrambled old password, since there is no hash
    // yet. Case counts here just as it does with the hash.
    EXPECT_TRUE(settings.CheckPassword(OldPassword));
    EXPECT_FALSE(settings.CheckPassword(OldPassword.toLower()));
    // Loading does not hash (the main program loads a layout per pass), nor does a snapshot.
    EXPECT_TRUE(settings.PasswordHash().isEmpty());
    // The returned text is not needed. The call is made to show that encoding for a snapshot
    // leaves the settings as they were.
    opened.GetLayoutAsString();
    EXPECT_TRUE(settings.PasswordHash().isEmpty());

    const QString saved = PathIn(QStringLiteral("saved.crd"));
    // SaveTo is the step that turns the old password into its hash, and the entries are then read
    // from the file itself.
    opened.SaveTo(saved);
    const auto entries = ChipBlockOf(saved);
    // Counting the hashes catches both a lost password and one written twice, while the loop rules
    // out a leftover tag 102.
    int hashes = 0;
    for (const auto& [tag, value] : entries) {
        EXPECT_NE(tag, 102);
        if (tag == 119) {
            ++hashes;
            EXPECT_TRUE(PasswordHash::Matches(value, OldPassword));
        }
    }
    EXPECT_EQ(hashes, 1);
    // Neither the password nor a scrambled form of it is in the file or its body.
    TagList body;
    ASSERT_TRUE(LayoutFile::Load(saved, body));
    const QString text = body.Serialise();
    const QByteArray bytes = ReadBytes(saved);
    EXPECT_FALSE(text.contains(OldPassword));
    EXPECT_FALSE(bytes.contains(OldPassword.toLatin1()));
    TagList olderBody;
    ASSERT_TRUE(LayoutFile::Load(older, olderBody));
    // The scrambled form is taken from the older file rather than made anew, so the search is for
    // exactly the text that was stored there.
    for (qint16 i = 1; i <= olderBody.Count(); ++i) {
        if (olderBody.tag(i) == 102) {
            const QString scrambled = olderBody.Value(i).ToText();
            EXPECT_FALSE(text.contains(scrambled));
            EXPECT_FALSE(bytes.contains(scrambled.toLatin1()));
        }
    }

    // Opened again, the hash is what answers.
    Layout reopened;
    ASSERT_TRUE(reopened.LoadFrom(saved));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(reopened.MifareInfo().CheckPassword(OldPassword));
    EXPECT_FALSE(reopened.MifareInfo().CheckPassword(QStringLiteral("gate-42")));
}

TEST(MiFareRunPlacementTest, ARunGoesIntoOneDataBlockOutsideTheDirectory)
{
    struct Case
    {
        int block;
        int offset;
        int length;
        bool madInUse;
        bool accepted;
    };
    // Accepted runs stay inside one 16-byte block: offset 12 with length 4 ends at 16 and fits,
    // with length 5 it ends at 17 and does not. Blocks 3, 7 and 63 are sector trailers and block 0
    // is refused as well. Blocks 1 and 2 are refused only while the MAD is in use. Numbers outside
    // 0 to 63, negative offsets and empty runs fail.
    const std::vector<Case> cases{
        {4, 0, 16, false, true},   {0, 0, 16, false, false}, {3, 0, 16, false, false}, {7, 0, 1, false, false},
        {63, 0, 16, false, false}, {62, 0, 16, true, true},  {1, 0, 16, false, true},  {2, 4, 8, false, true},
        {1, 0, 16, true, false},   {2, 0, 16, true, false},  {4, 12, 5, false, false}, {4, 12, 4, false, true},
        {4, 15, 1, false, true},   {4, 0, 17, false, false}, {4, 0, 0, false, false},  {64, 0, 16, false, false},
        {-1, 0, 16, false, false}, {5, -1, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("block %1 offset %2 length %3 mad %4")
                         .arg(c.block)
                         .arg(c.offset)
                         .arg(c.length)
                         .arg(c.madInUse)
                         .toStdString());
        // PlacementProblem answers with a text that describes the problem, so an empty text means
        // the place is accepted.
        EXPECT_EQ(MiFareEncodingRun::PlacementProblem(c.block, c.offset, c.length, c.madInUse).isEmpty(), c.accepted);
    }
}

TEST(MiFareKeyTextTest, KeysAreTwelveHexDigitsAndThePublishedOnesAreKnown)
{
    // Several bad keys are exactly twelve characters long, such as the one with dashes and the one
    // ending in a letter outside ASCII, so a length check alone would let them through.
    const std::vector<std::pair<QString, bool>> keys{
        {QStringLiteral("A0A1A2A3A4A5"), true},
        {QStringLiteral("a0a1a2a3a4a5"), true},
        {QStringLiteral("1234-5678-9A"), false},
        {QStringLiteral("A0A1A2A3A4"), false},
        {QStringLiteral("A0A1A2A3A4A5A6"), false},
        {QStringLiteral("G0A1A2A3A4A5"), false},
        {QString(), false},
        {QStringLiteral("A0A1A2A3A4A\u00C5"), false},
    };
    for (const auto& [key, valid] : keys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(MiFareKeySettings::IsKeyText(key), valid);
    }
    // One of these is in lower case, so the lookup must ignore letter case.
    for (const char* published : {"FFFFFFFFFFFF", "a0a1a2a3a4a5", "B0B1B2B3B4B5", "000000000000", "D3F7D3F7D3F7"})
        EXPECT_TRUE(MiFareKeySettings::IsPublishedDefaultKey(QString::fromLatin1(published))) << published;
    // A well-formed key that is simply not on the list.
    EXPECT_FALSE(MiFareKeySettings::IsPublishedDefaultKey(QStringLiteral("123456789ABC")));
}
