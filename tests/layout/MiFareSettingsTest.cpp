// The MIFARE settings: the block with runs, keys and password through the file's text form and
// back (secrets scrambled in the stream), which settings are written, decoding out of order and
// its failures, the printer and requirement tests, the trailer bytes, the MAD checksum, the
// sector-0 read key and the run and key lists.
#include "layout/MiFareSettings.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/LoaderScramblers.h"
#include "layout/TagList.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <random>
#include <vector>

namespace {

// The three keys differ from each other, so a mix-up between key A, key B and the transport key
// shows up in the comparisons.
const QString KeyA1 = QStringLiteral("A0A1A2A3A4A5");
const QString KeyB1 = QStringLiteral("B0B1B2B3B4B5");
const QString Transport1 = QStringLiteral("D3F7D3F7D3F7");
const QString Password = QStringLiteral("s3cret!");

// The list takes ownership of the run and hands back a reference to the stored object, through
// which the callers go on setting fields. Init comes first because it resets most fields.
MiFareEncodingRun& AddRun(MiFareSettings& settings, qint16 block)
{
    auto run = std::make_unique<MiFareEncodingRun>();
    run->Init(block);
    return settings.RunList().Add(std::move(run));
}

// The number is that of the sector's trailer block, so 3 stands for sector 0, 7 for sector 1 and
// 11 for sector 2.
MiFareKeySettings& AddKey(MiFareSettings& settings, qint16 trailer)
{
    auto key = std::make_unique<MiFareKeySettings>();
    key->Init(trailer);
    return settings.KeyList().Add(std::move(key));
}

// Settings with every field away from its default, two runs and two key settings.
MiFareSettings FullSettings()
{
    MiFareSettings settings;
    settings.SetEnabled(true);
    settings.SetCardType(QStringLiteral("GemCombiMPCOSPro"));
    settings.SetMadMode(2);
    settings.SetClusterCode(QStringLiteral("48"));
    settings.SetAppCode(QStringLiteral("05"));
    // The password is hashed at full cost here, so each call of this function is comparatively
    // slow.
    settings.SetPassword(Password);
    settings.SetMultiMAD(true);

    MiFareEncodingRun& first = AddRun(settings, 4);
    first.SetOffsetInSector(2);
    first.SetLengthOfEncoding(8);
    first.SetData(QStringLiteral("[MemberNumber]"));
    first.SetDataFormat(MiFareEncodingRun::FormatLong);
    // Offset, length and format stay as a new run has them, which puts one changed run next to one
    // that is nearly untouched.
    MiFareEncodingRun& second = AddRun(settings, 9);
    second.SetData(QStringLiteral("[Surname]"));

    MiFareKeySettings& sector1 = AddKey(settings, 7);
    sector1.SetKeyA(KeyA1);
    sector1.SetKeyB(KeyB1);
    sector1.SetKeyTransport(Transport1);
    sector1.SetReadKeyIsA(false);
    sector1.SetWriteKeyIsA(false);
    sector1.SetTransportKeyIsA(false);
    sector1.SetUseTransportKey(true);
    sector1.SetMarkInMAD(true);
    sector1.SetClusterCode(QStringLiteral("48"));
    sector1.SetAppCode(QStringLiteral("06"));
    // The four conditions become 7, 6, 5 and 4. As no two are alike, a swapped index cannot go
    // unnoticed.
    for (int i = 0; i < 4; ++i)
        sector1.SetAccessConditions(i, static_cast<qint16>(7 - i));
    // This key setting stays as Init leaves it, so its entries are written without tags 106 and
    // 107.
    AddKey(settings, 11);
    return settings;
}

// Runs the settings through the text form a file uses: encode to tags, serialise, parse into a new
// list and decode into new settings. The caller gets the serialised text only if it passes a place
// for it.
MiFareSettings RoundTrip(const MiFareSettings& original, ErrorDetails& errors, QString* text = nullptr)
{
    TagList written;
    original.Encode(written);
    const QString serialised = written.Serialise();
    if (text)
        *text = serialised;
    // A separate list makes sure that whatever is decoded came out of the text and not from the
    // tags still in memory.
    TagList read;
    read.DeSerialise(serialised);
    read.StartIterator();
    // Reading the block tag here is part of the contract, since Decode starts with the first entry
    // behind it.
    EXPECT_EQ(read.GetNextTag(), MiFareSettings::BlockTag);
    MiFareSettings decoded;
    decoded.Decode(read, errors);
    // Decode has to consume the closing tag as well. A leftover tag would be taken for the start
    // of the next block by whoever reads on.
    EXPECT_FALSE(read.MoreTags());
    return decoded;
}

void ExpectSameRuns(const MiFareEncodingRunList& a, const MiFareEncodingRunList& b)
{
    // The assertion leaves this function when the counts differ, because Items throws for an index
    // past the end and would hide the real difference.
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 1; i <= a.Count(); ++i) {
        SCOPED_TRACE(testing::Message() << "run " << i);
        EXPECT_EQ(a.Items(i).SequenceNumber(), b.Items(i).SequenceNumber());
        EXPECT_EQ(a.Items(i).OffsetInSector(), b.Items(i).OffsetInSector());
        EXPECT_EQ(a.Items(i).LengthOfEncoding(), b.Items(i).LengthOfEncoding());
        EXPECT_EQ(a.Items(i).Data(), b.Items(i).Data());
        EXPECT_EQ(a.Items(i).DataFormat(), b.Items(i).DataFormat());
    }
}

void ExpectSameKeys(const MiFareKeySettingsList& a, const MiFareKeySettingsList& b)
{
    // Stops here on unequal counts, for the same reason as with the runs.
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 1; i <= a.Count(); ++i) {
        SCOPED_TRACE(testing::Message() << "key setting " << i);
        const MiFareKeySettings& x = a.Items(i);
        const MiFareKeySettings& y = b.Items(i);
        EXPECT_EQ(x.SequenceNumber(), y.SequenceNumber());
        EXPECT_EQ(x.KeyA(), y.KeyA());
        EXPECT_EQ(x.KeyB(), y.KeyB());
        EXPECT_EQ(x.KeyTransport(), y.KeyTransport());
        EXPECT_EQ(x.ReadKeyIsA(), y.ReadKeyIsA());
        EXPECT_EQ(x.WriteKeyIsA(), y.WriteKeyIsA());
        EXPECT_EQ(x.TransportKeyIsA(), y.TransportKeyIsA());
        EXPECT_EQ(x.UseTransportKey(), y.UseTransportKey());
        EXPECT_EQ(x.MarkInMAD(), y.MarkInMAD());
        EXPECT_EQ(x.ClusterCode(), y.ClusterCode());
        EXPECT_EQ(x.AppCode(), y.AppCode());
        // There are four access conditions, 0 to 3; any other index throws.
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(x.AccessConditions(c), y.AccessConditions(c));
    }
}

// The published MAD checksum: CRC-8 with polynomial 0x1D, start value 0xC7, no final XOR.
int PublishedMadCrc(const QByteArray& bytes)
{
    // A separate bit-by-bit calculation to compare with. As an example, a single byte 0xC7 cancels
    // the start value and gives 0, which the eight shifts leave at 0.
    int crc = 0xC7;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        // The highest bit goes first. If it is set, the shift is followed by the polynomial: 0x80
        // becomes 0x100, then 0x11D, and the mask leaves 0x1D. Without the mask, the int would
        // keep bits above the eighth.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) ? ((crc << 1) ^ 0x1D) & 0xFF : (crc << 1) & 0xFF;
    }
    return crc;
}

} // namespace

TEST(MiFareSettingsTest, NewSettingsHaveTheirDefaultsAndWriteNothing)
{
    const MiFareSettings settings;
    EXPECT_FALSE(settings.Enabled());
    EXPECT_EQ(settings.CardType(), QStringLiteral("GemEasy8000"));
    EXPECT_EQ(settings.MadMode(), 0);
    EXPECT_EQ(settings.ClusterCode(), QStringLiteral("0"));
    EXPECT_EQ(settings.AppCode(), QStringLiteral("0"));
    EXPECT_FALSE(settings.HasPassword());
    EXPECT_FALSE(settings.MultiMAD());
    EXPECT_EQ(settings.RunList().Count(), 0);
    EXPECT_EQ(settings.KeyList().Count(), 0);

    // Untouched settings add no entry at all, not even the block tag and its end, so a layout
    // without chip encoding does not carry an empty block.
    TagList tags;
    settings.Encode(tags);
    EXPECT_EQ(tags.Count(), 0);
}

TEST(MiFareSettingsTest, BlockHoldsTheTagsInOrderWithTheSecretsScrambled)
{
    TagList tags;
    FullSettings().Encode(tags);
    // Runs and keys have no end tag: a run lasts until the next 81 or 90, and a key until the next
    // 90 or the closing 10. This makes the order part of the format. The positions used below are
    // counted through this table from 1.
    const std::vector<int> expected{80, 36, 85, 91, 92, 93, 108, 119,                                 // settings
                                    81, 82, 84, 31, 83, 81, 82,  84,  31, 83,                         // two runs
                                    90, 86, 87, 88, 89, 94, 95,  96,  97, 99, 100, 101, 98, 106, 107, // key, codes
                                    90, 86, 87, 88, 89, 94, 95,  96,  97, 99, 100, 101, 98,           // key, no codes
                                    10};
    std::vector<int> codes;
    for (qint16 i = 1; i <= tags.Count(); ++i)
        codes.push_back(tags.tag(i));
    EXPECT_EQ(codes, expected);

    // The width of a number is written along with it, so the types matter too. Position 4 is tag
    // 91, and position 11 is tag 84 of the first run.
    EXPECT_EQ(tags.Value(4).Type(), VariantType::Integer); // MadMode in 16 bits
    EXPECT_EQ(tags.Value(11).Type(), VariantType::Long);   // DataFormat
    // The password is kept as its hash only.
    const QString hash = tags.Value(8).ToText();
    EXPECT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$600000$")));
    EXPECT_FALSE(hash.contains(Password));
    // Key A, key B and transport key: stored scrambled, read back plain.
    const std::vector<std::pair<int, QString>> secrets{{20, KeyA1}, {21, KeyB1}, {24, Transport1}};
    for (const auto& [entry, plain] : secrets) {
        SCOPED_TRACE(entry);
        const QString stored = tags.Value(static_cast<qint16>(entry)).ToText();
        // Being different is not enough, as a scrambled form could still hold the key inside it,
        // so both are checked before the value is turned back.
        EXPECT_NE(stored, plain);
        EXPECT_FALSE(stored.contains(plain));
        EXPECT_EQ(Loader::UnscrambleSetting(stored), plain);
    }
}

TEST(MiFareSettingsTest, EveryFieldRunAndKeySurvivesTheFileFormAndNoSecretIsInIt)
{
    const MiFareSettings original = FullSettings();
    ErrorDetails errors;
    QString text;
    const MiFareSettings decoded = RoundTrip(original, errors, &text);
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_TRUE(decoded.Enabled());
    EXPECT_EQ(decoded.CardType(), QStringLiteral("GemCombiMPCOSPro"));
    EXPECT_EQ(decoded.MadMode(), 2);
    EXPECT_EQ(decoded.ClusterCode(), QStringLiteral("48"));
    EXPECT_EQ(decoded.AppCode(), QStringLiteral("05"));
    // The password itself cannot be compared, since nothing but its hash comes back; checking a
    // typed password is the way to ask.
    EXPECT_TRUE(decoded.CheckPassword(Password));
    EXPECT_TRUE(decoded.MultiMAD());
    ExpectSameRuns(decoded.RunList(), original.RunList());
    ExpectSameKeys(decoded.KeyList(), original.KeyList());
    // The whole serialised text is searched rather than single entries, so a secret that ended up
    // under some other tag would be found too.
    for (const QString& secret : {Password, KeyA1, KeyB1, Transport1})
        EXPECT_FALSE(text.contains(secret));

    // Read again from what it writes, it is the same once more.
    ErrorDetails again;
    // The second pass starts from decoded settings, which hold their secrets as read from a file
    // and not as set by a caller.
    const MiFareSettings twice = RoundTrip(decoded, again);
    ExpectSameRuns(twice.RunList(), original.RunList());
    ExpectSameKeys(twice.KeyList(), original.KeyList());
    EXPECT_TRUE(twice.CheckPassword(Password));
}

TEST(MiFareSettingsTest, SettingsWriteTheSameBlockEachTimeUntilASecretChanges)
{
    // Encoding the same object twice must give equal text. That holds only if the salt and the
    // scrambled forms are kept with the settings and not made anew for each Encode.
    const MiFareSettings original = FullSettings();
    TagList saved;
    original.Encode(saved);
    TagList savedAgain;
    original.Encode(savedAgain);
    EXPECT_EQ(savedAgain.Serialise(), saved.Serialise());

    TagList file;
    file.DeSerialise(saved.Serialise());
    file.StartIterator();
    ASSERT_EQ(file.GetNextTag(), MiFareSettings::BlockTag);
    MiFareSettings loaded;
    ErrorDetails errors;
    loaded.Decode(file, errors);

    // Loading and saving without a change gives back the identical block, so the stored forms have
    // to survive Decode as well.
    TagList again;
    loaded.Encode(again);
    EXPECT_EQ(again.Serialise(), saved.Serialise());

    // A changed key gets a fresh scrambled form; the others keep theirs.
    const QString newKey = QStringLiteral("C0C1C2C3C4C5");
    // Items(1) is the key setting for sector 1, whose key A sits at position 20 of the encoded
    // block. Key B at 21 and the password hash at 8 must stay untouched.
    loaded.KeyList().Items(1).SetKeyA(newKey);
    TagList changed;
    loaded.Encode(changed);
    EXPECT_NE(changed.Value(20).ToText(), saved.Value(20).ToText());
    EXPECT_EQ(Loader::UnscrambleSetting(changed.Value(20).ToText()), newKey);
    EXPECT_EQ(changed.Value(21).ToText(), saved.Value(21).ToText());
    EXPECT_EQ(changed.Value(8).ToText(), saved.Value(8).ToText());
}

TEST(MiFareSettingsTest, KeyReadInClearIsWrittenBackScrambled)
{
    // The list starts inside the block, without tag 80, because it goes straight to Decode. Tag 90
    // has to come before tag 86 so that the key has an owner.
    TagList file;
    file.AddTag(90, Variant(qint16{3}));
    file.AddTag(86, Variant(KeyA1));
    file.AddEmptyTag(10);
    file.StartIterator();
    MiFareSettings loaded;
    ErrorDetails errors;
    loaded.Decode(file, errors);
    EXPECT_EQ(loaded.KeyList().Items(1).KeyA(), KeyA1);

    TagList saved;
    loaded.Encode(saved);
    for (qint16 i = 1; i <= saved.Count(); ++i) {
        // The entry is searched for by its tag, as its position depends on how many settings
        // entries come before it.
        if (saved.tag(i) == 86) {
            EXPECT_NE(saved.Value(i).ToText(), KeyA1);
            EXPECT_EQ(Loader::UnscrambleSetting(saved.Value(i).ToText()), KeyA1);
        }
    }
}

TEST(MiFareSettingsTest, SettingsWithoutRunsOrKeysAreKeptWhenTheyHoldAnything)
{
    // Chip encoding switched on with a MAD to create, but no runs or keys yet.
    MiFareSettings enabled;
    enabled.SetEnabled(true);
    enabled.SetMadMode(2);
    ErrorDetails errors;
    const MiFareSettings reloaded = RoundTrip(enabled, errors);
    EXPECT_TRUE(reloaded.Enabled());
    EXPECT_EQ(reloaded.MadMode(), 2);
    // Creating a MAD is work for the chip by itself, so no run is needed for this to be true.
    EXPECT_TRUE(reloaded.IsMifareRequired());

    // A password alone, with encoding switched off, is reason enough to write the block. Otherwise
    // the protection would be lost on saving.
    MiFareSettings guarded;
    guarded.SetPassword(Password);
    EXPECT_TRUE(RoundTrip(guarded, errors).CheckPassword(Password));

    // A block read from a file is written back even when it holds nothing but defaults.
    TagList file;
    // The closing tag is the entire block here. Having been decoded at all is what makes these
    // settings get written, in contrast to new ones with the same values.
    file.AddEmptyTag(10);
    file.StartIterator();
    MiFareSettings loaded;
    loaded.Decode(file, errors);
    TagList saved;
    loaded.Encode(saved);
    // The eight entries are tag 80, six for the settings themselves and tag 10; there are no runs
    // or keys to add to them.
    EXPECT_EQ(saved.Count(), 8);
    EXPECT_EQ(saved.tag(1), 80);
    EXPECT_EQ(saved.tag(8), 10);
}

TEST(MiFareSettingsTest, DecodeEmptiesTheListsAndTakesRunEntriesInAnyOrder)
{
    TagList tags;
    // Tag 81 opens the run and tag 90 the key, so these two must come first. The entries after
    // each are deliberately not in the order Encode uses.
    tags.AddTag(81, Variant(qint16{13}));
    tags.AddTag(83, Variant(qint16{4}));
    tags.AddTag(31, Variant("late"));
    tags.AddTag(84, Variant(qint32{1}));
    tags.AddTag(82, Variant(qint16{2}));
    tags.AddTag(90, Variant(qint16{15}));
    tags.AddTag(101, Variant(qint16{3}));
    tags.AddTag(86, Variant("112233445566")); // a key stored in clear comes back as it is
    tags.AddEmptyTag(10);

    // Starting from filled settings shows that Decode drops the two old runs and two old keys
    // instead of adding to them.
    MiFareSettings settings = FullSettings();
    ErrorDetails errors;
    tags.StartIterator();
    settings.Decode(tags, errors);
    ASSERT_EQ(settings.RunList().Count(), 1);
    const MiFareEncodingRun& run = settings.RunList().Items(1);
    EXPECT_EQ(run.SequenceNumber(), 13);
    EXPECT_EQ(run.OffsetInSector(), 4);
    EXPECT_EQ(run.Data(), QStringLiteral("late"));
    EXPECT_EQ(run.DataFormat(), 1);
    EXPECT_EQ(run.LengthOfEncoding(), 2);
    ASSERT_EQ(settings.KeyList().Count(), 1);
    const MiFareKeySettings& key = settings.KeyList().Items(1);
    EXPECT_EQ(key.SequenceNumber(), 15);
    EXPECT_EQ(key.AccessConditions(3), 3);
    // Entries missing from the file leave the value that Init gave: condition 0 stays 0, and key B
    // stays the factory key.
    EXPECT_EQ(key.AccessConditions(0), 0);
    EXPECT_EQ(key.KeyA(), QStringLiteral("112233445566"));
    EXPECT_EQ(key.KeyB(), MiFareKeySettings::FactoryTransportKey());
    // Fields of the settings themselves keep what they held.
    EXPECT_EQ(settings.CardType(), QStringLiteral("GemCombiMPCOSPro"));
}

TEST(MiFareSettingsTest, UnknownTagsAreCollectedWithTheirCodes)
{
    TagList tags;
    // A known tag sits between two unknown ones, to show that decoding goes on after an unknown
    // tag and still takes what it understands.
    tags.AddTag(200, Variant(true));
    tags.AddTag(36, Variant(true));
    tags.AddTag(7, Variant(qint32{0}));
    tags.AddEmptyTag(10);
    MiFareSettings settings;
    ErrorDetails errors;
    tags.StartIterator();
    settings.Decode(tags, errors);
    EXPECT_TRUE(settings.Enabled());
    // The messages gather in reading order, each closed by its own line break, and no exception is
    // thrown.
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Unknown tag 200\r\nUnknown tag 7\r\n"));
}

TEST(MiFareSettingsTest, RunOrKeyEntryBeforeItsOwnerFailsTheDecode)
{
    // The first four tags are fields of a run, the other four fields of a key setting. None has a
    // tag 81 or 90 before it, so there is no object to put the value into.
    for (const qint16 tag : {82, 84, 31, 83, 86, 88, 97, 106}) {
        SCOPED_TRACE(tag);
        TagList tags;
        tags.AddTag(tag, Variant(qint16{1}));
        tags.AddEmptyTag(10);
        MiFareSettings settings;
        ErrorDetails errors;
        tags.StartIterator();
        // Written with try and catch because the error number is checked too; the line after
        // Decode is reached only if nothing was thrown.
        try {
            settings.Decode(tags, errors);
            ADD_FAILURE() << "no failure";
        } catch (const LbxError& error) {
            EXPECT_EQ(error.Number(), LbxError::ObjectNotSet);
        }
    }
}

TEST(MiFareSettingsTest, BadValuesFailTheDecode)
{
    struct Case
    {
        qint16 tag;
        Variant value;
    };
    // Two cases hold text where a number is needed. In the third, the last character of a
    // scrambled value is missing, so it can no longer be turned back.
    const Case cases[] = {
        {81, Variant("four")},                                    // block number
        {91, Variant("create")},                                  // MAD mode
        {102, Variant(Loader::ScrambleSetting("pw").chopped(1))}, // a scrambled value cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        TagList tags;
        tags.AddTag(c.tag, c.value);
        MiFareSettings settings;
        ErrorDetails errors;
        tags.StartIterator();
        EXPECT_THROW(settings.Decode(tags, errors), LbxError);
    }
}

TEST(MiFareSettingsTest, MifareIsRequiredWhenEnabledWithARunOrAMadToCreate)
{
    struct Case
    {
        bool enabled;
        qint32 madMode;
        bool withRun;
        bool required;
    };
    // Encoding must be switched on, and there must be either a run or MAD mode 2. Mode 1 does not
    // count as work by itself, and the last row shows that the switch overrules the other two.
    const Case cases[] = {
        {true, 2, false, true},  {true, 0, true, true},   {true, 1, false, false},
        {true, 0, false, false}, {false, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << " " << c.madMode << " " << c.withRun);
        MiFareSettings settings;
        settings.SetEnabled(c.enabled);
        settings.SetMadMode(c.madMode);
        if (c.withRun)
            AddRun(settings, 1);
        EXPECT_EQ(settings.IsMifareRequired(), c.required);
    }
}

TEST(MiFareSettingsTest, ChipPrintersAreKnownByWordsInTheirNames)
{
    struct Case
    {
        const char* printer;
        bool canEncode;
    };
    // Case does not matter and the words may stand anywhere in the name. For some makes the
    // maker's name is not enough: the refused names, apart from the empty one, share their first
    // word with an accepted one but lack its model.
    const Case cases[] = {
        {"Magicard Rio 2", true},  {"MAGICARD RIO 2", true},
        {"magicard", true},        {"HDP5000 Card Printer", true},
        {"i&a 300", true},         {"Evolis K3", true},
        {"Datacard SP75", true},   {"Datacard", false},
        {"Evolis Primacy", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        EXPECT_EQ(MiFareSettings::CanWeEncodeTo(QString::fromLatin1(c.printer)), c.canEncode);
    }
}

TEST(MiFareSettingsTest, TrailerHoldsKeysAccessBytesAndGeneralPurposeByte)
{
    MiFareKeySettings transport;
    transport.Init(7);
    // The 32 hex digits are 16 bytes: key A, three access bytes, the general purpose byte and key
    // B. The argument 105 is 0x69 and appears right before key B. Init's conditions 0, 0, 0, 1
    // give the access bytes FF 07 80.
    EXPECT_EQ(transport.FormatTrailingSector(105), QStringLiteral("FFFFFFFFFFFFFF078069FFFFFFFFFFFF"));

    // Conditions 4, 2, 1, 3: each bit once inverted and once as it is.
    MiFareKeySettings mixed;
    mixed.Init(3);
    mixed.SetKeyA(KeyA1);
    mixed.SetKeyB(KeyB1);
    // Bits 4, 2 and 1 of the conditions are gathered across the blocks, block 0 lowest, giving the
    // nibbles 1, A and C. The first byte is A and 1 inverted, 5E; the second is 1 and C inverted,
    // 13; the third is C and A as they are, CA. The argument 0 adds the final 00.
    const qint16 conditions[] = {4, 2, 1, 3};
    for (int i = 0; i < 4; ++i)
        mixed.SetAccessConditions(i, conditions[i]);
    EXPECT_EQ(mixed.FormatTrailingSector(0), KeyA1 + QStringLiteral("5E13CA00") + KeyB1);
}

TEST(MiFareSettingsTest, MadChecksumFollowsTheMadPolynomial)
{
    EXPECT_EQ(MiFareSettings::CalculateMADCRC(QStringLiteral("313233343536373839"), QString()), 0x07);
    // The two texts are joined before they become bytes.
    EXPECT_EQ(MiFareSettings::CalculateMADCRC(QStringLiteral("3132 3334"), QStringLiteral("3536373839")), 0x07);

    // The fixed seed gives the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes;
        for (int i = 0; i < 31; ++i)
            bytes.append(static_cast<char>(random() & 0xFF));
        const QString hex = QString::fromLatin1(bytes.toHex());
        // The first argument gets one byte, which is two hex digits, and the second the remaining
        // 30 bytes.
        EXPECT_EQ(MiFareSettings::CalculateMADCRC(hex.left(2), hex.mid(2)), PublishedMadCrc(bytes));
    }
    // Blanks alone leave no bytes to sum, and that is an error rather than the bare start value.
    EXPECT_THROW(MiFareSettings::CalculateMADCRC(QString(), QStringLiteral("  ")), LbxError);
}

TEST(MiFareSettingsTest, Sector0IsReadWithTheKeyItCarriesBeforeItIsWritten)
{
    MiFareSettings settings;
    // With no key setting for sector 0 the factory key is the answer.
    EXPECT_EQ(settings.InitialSector0ReadKey(), MiFareKeySettings::FactoryTransportKey());

    // Trailer 7 belongs to sector 1, as 7 / 4 is 1, while trailer 3 belongs to sector 0.
    AddKey(settings, 7).SetKeyA(KeyB1); // another sector's key is not used
    MiFareKeySettings& sector0 = AddKey(settings, 3);
    sector0.SetKeyA(KeyA1);
    sector0.SetKeyTransport(Transport1);
    // In MAD mode 0 and without the transport flag, key A is used.
    EXPECT_EQ(settings.InitialSector0ReadKey(), KeyA1);
    settings.SetMadMode(2);
    EXPECT_EQ(settings.InitialSector0ReadKey(), Transport1);
    // Leaving mode 2 first makes the flag the only reason for the transport key, so each of the
    // two conditions is tested alone.
    settings.SetMadMode(1);
    sector0.SetUseTransportKey(true);
    EXPECT_EQ(settings.InitialSector0ReadKey(), Transport1);
}

TEST(MiFareSettingsTest, RunsKnowTheirSectorAndBlockAndInitKeepsTheFormat)
{
    MiFareEncodingRun run;
    // These values are set before Init, to see which of them it clears.
    run.SetDataFormat(MiFareEncodingRun::FormatInteger);
    run.SetData(QStringLiteral("x"));
    run.SetOffsetInSector(3);
    run.Init(9);
    // Block 9 divided by 4 gives sector 2 with remainder 1, so it is block 1 of that sector.
    EXPECT_EQ(run.StartSector(), 2);
    EXPECT_EQ(run.StartBlock(), 1);
    // Init goes back to a whole block, offset 0 and 16 bytes, and empties the data, but leaves the
    // format alone.
    EXPECT_EQ(run.OffsetInSector(), 0);
    EXPECT_EQ(run.LengthOfEncoding(), 16);
    EXPECT_TRUE(run.Data().isEmpty());
    EXPECT_EQ(run.DataFormat(), MiFareEncodingRun::FormatInteger);

    MiFareKeySettings key;
    key.Init(11);
    // Init gives the trailer, index 3, condition 1, unlike the data blocks, which start at 0.
    // Indexes outside 0 to 3 throw both on reading and on writing.
    EXPECT_EQ(key.AccessConditions(3), 1);
    EXPECT_THROW(key.AccessConditions(4), LbxError);
    EXPECT_THROW(key.SetAccessConditions(-1, 0), LbxError);
}

TEST(MiFareSettingsTest, ListsAreNumberedFromOneAndCopiesAreDeep)
{
    MiFareSettings settings;
    // Block 2 appears twice on purpose: the list accepts equal block numbers and keeps the order
    // of adding.
    for (const qint16 block : {1, 2, 2, 5})
        AddRun(settings, block);
    MiFareEncodingRunList& runs = settings.RunList();
    runs.Items(3).SetData(QStringLiteral("second of block 2"));
    // Removing the first run moves the others down by one, so the marked run goes from position 3
    // to 2.
    runs.Remove(1);
    ASSERT_EQ(runs.Count(), 3);
    EXPECT_EQ(runs.Items(1).SequenceNumber(), 2);
    EXPECT_EQ(runs.Items(2).Data(), QStringLiteral("second of block 2"));
    // Find looks by block number, not by position. It gives the first of several equal runs and a
    // null pointer when there is none.
    EXPECT_EQ(runs.Find(2), &runs.Items(1));
    EXPECT_EQ(runs.Find(1), nullptr);
    // With three runs left, 4 is the first index past the end and 0 is just below the first valid
    // one.
    for (const int index : {0, 4, -1}) {
        EXPECT_THROW(runs.Items(index), LbxError);
        EXPECT_THROW(runs.Remove(index), LbxError);
    }
    EXPECT_THROW(runs.Add(nullptr), LbxError);

    AddKey(settings, 3);
    AddKey(settings, 7);
    // Copying the settings has to copy each run and key as well. If the two shared them, the
    // changes below would show up in the original.
    MiFareSettings copy = settings;
    copy.RunList().Items(1).SetData(QStringLiteral("changed"));
    copy.KeyList().Items(2).SetKeyA(KeyA1);
    EXPECT_TRUE(settings.RunList().Items(1).Data().isEmpty());
    EXPECT_EQ(settings.KeyList().Items(2).KeyA(), MiFareKeySettings::FactoryTransportKey());
    // The pointer must lead into the copy's own list, which comparing the address proves where
    // equal values could not.
    EXPECT_EQ(copy.KeyList().FindSequence(7), &copy.KeyList().Items(2));
    EXPECT_EQ(copy.KeyList().FindSequence(11), nullptr);

    MiFareKeySettingsList keys;
    keys.Clone(copy.KeyList());
    EXPECT_EQ(keys.Count(), 2);
    // The remaining key setting moves to position 1, and position 2 becomes invalid.
    keys.Remove(1);
    EXPECT_EQ(keys.Items(1).SequenceNumber(), 7);
    EXPECT_THROW(keys.Items(2), LbxError);
    keys.Clear();
    EXPECT_EQ(keys.Count(), 0);
}
