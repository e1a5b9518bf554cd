// The magnetic-stripe block: defaults, its exact entries, every field through the file's text
// form and back, partial blocks, unknown tags and bad track numbers, the AnyData rule, and which
// printers "MagEncoding.ini" lets the stripe go to.
#include "rendering/MagData.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/Registry.h"
#include "layout/TagList.h"
#include "rendering/EncodingSpecsSandbox.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Takes data through Encode, the serialised text and Decode. The block tag is read off first
// because Decode starts behind it, and the check for further tags shows that Decode used up the
// block to its end tag.
MagData RoundTrip(const MagData& original, ErrorDetails& errors)
{
    TagList written;
    original.Encode(written);
    TagList read;
    read.DeSerialise(written.Serialise());
    read.StartIterator();
    EXPECT_EQ(read.GetNextTag(), MagData::BlockTag);
    MagData decoded;
    decoded.Decode(read, errors);
    EXPECT_FALSE(read.MoreTags());
    return decoded;
}

} // namespace

TEST(MagDataTest, NewDataIsEnabledWithThreeEmptyTracksThatAreOn)
{
    const MagData data;
    EXPECT_TRUE(data.MagEnable());
    // Slot 0 is no track of the stripe but can be read and set like the others, so its defaults
    // are checked too.
    for (int track = 0; track <= 3; ++track) {
        EXPECT_TRUE(data.TrackText(track).isEmpty());
        EXPECT_TRUE(data.TrackOn(track));
    }
    EXPECT_FALSE(data.AnyData());
}

// The order matters as much as the content: tag 34 names the track to which the following text
// (31) and flag (33) belong, so it has to come before them. Tag 35 opens the block, 36 holds the
// enable flag and 10 closes the block.
TEST(MagDataTest, BlockListsEveryTrackWithItsNumberTextAndFlag)
{
    MagData data;
    data.SetMagEnable(false);
    data.SetTrackText(2, QStringLiteral("[CardNumber]"));
    data.SetTrackOn(3, false);
    TagList tags;
    data.Encode(tags);

    struct Expected
    {
        qint16 code;
        VariantType type;
        QString text;
    };
    const Expected expected[] = {
        {35, VariantType::Long, QStringLiteral("0")},
        {36, VariantType::Boolean, QStringLiteral("False")},
        {34, VariantType::Integer, QStringLiteral("1")},
        {31, VariantType::String, QString()},
        {33, VariantType::Boolean, QStringLiteral("True")},
        {34, VariantType::Integer, QStringLiteral("2")},
        {31, VariantType::String, QStringLiteral("[CardNumber]")},
        {33, VariantType::Boolean, QStringLiteral("True")},
        {34, VariantType::Integer, QStringLiteral("3")},
        {31, VariantType::String, QString()},
        {33, VariantType::Boolean, QStringLiteral("False")},
        {10, VariantType::Long, QStringLiteral("0")},
    };
    // Two leading entries, three for each of three tracks and the end tag make 2 + 9 + 1 = 12. A
    // different count stops the test here, before the loop could run past the expected table.
    ASSERT_EQ(tags.Count(), 12);
    // The tag list counts from 1 and the table from 0.
    for (qint16 i = 1; i <= tags.Count(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        EXPECT_EQ(tags.tag(i), expected[i - 1].code);
        EXPECT_EQ(tags.Value(i).Type(), expected[i - 1].type);
        EXPECT_EQ(tags.Value(i).ToText(), expected[i - 1].text);
    }
}

// The flags of tracks 1 and 3 are turned off while track 2 stays on, so a flag that was lost or
// landed on a neighbouring track would show.
TEST(MagDataTest, EveryFieldSurvivesTheFileForm)
{
    MagData original;
    original.SetMagEnable(false);
    original.SetTrackText(1, QStringLiteral("%B[Surname]^[Forename]?"));
    original.SetTrackText(2, QStringLiteral(";[MemberNumber]="));
    original.SetTrackText(3, QStringLiteral("[Serial]"));
    original.SetTrackOn(1, false);
    original.SetTrackOn(3, false);

    ErrorDetails errors;
    const MagData decoded = RoundTrip(original, errors);
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_FALSE(decoded.MagEnable());
    for (int track = 1; track <= 3; ++track) {
        EXPECT_EQ(decoded.TrackText(track), original.TrackText(track));
        EXPECT_EQ(decoded.TrackOn(track), original.TrackOn(track));
    }
}

// Decode changes just what the block lists. It is called on data that already has a text for track
// 1, and that text, the other tracks' flags and the enable flag, for which there is no tag 36
// here, keep their values.
TEST(MagDataTest, BlockListingOnlyTrackTwoKeepsTheOtherTracks)
{
    TagList tags;
    tags.AddTag(34, Variant(qint16{2}));
    tags.AddTag(31, Variant("two"));
    tags.AddTag(33, Variant(false));
    tags.AddEmptyTag(10);

    MagData data;
    data.SetTrackText(1, QStringLiteral("one"));
    ErrorDetails errors;
    tags.StartIterator();
    data.Decode(tags, errors);
    EXPECT_EQ(data.TrackText(1), QStringLiteral("one"));
    EXPECT_TRUE(data.TrackOn(1));
    EXPECT_EQ(data.TrackText(2), QStringLiteral("two"));
    EXPECT_FALSE(data.TrackOn(2));
    EXPECT_TRUE(data.TrackText(3).isEmpty());
    EXPECT_TRUE(data.TrackOn(3));
    EXPECT_TRUE(data.MagEnable());
}

// The current track is 0 until a tag 34 arrives, so "stray" lands in slot 0. The unknown tag 99
// adds one line to the errors and does not stop the decoding: "first" still reaches track 1. The
// list has no end tag, so Decode also has to stop where the tags run out.
TEST(MagDataTest, UnknownTagsAreCollectedAndTextBeforeAnyTrackNumberGoesToTrackZero)
{
    TagList tags;
    tags.AddTag(31, Variant("stray"));
    tags.AddTag(99, Variant("?"));
    tags.AddTag(34, Variant(qint16{1}));
    tags.AddTag(31, Variant("first"));

    MagData data;
    ErrorDetails errors;
    tags.StartIterator();
    data.Decode(tags, errors);
    EXPECT_EQ(data.TrackText(0), QStringLiteral("stray"));
    EXPECT_EQ(data.TrackText(1), QStringLiteral("first"));
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Unknown tag\r\n"));
}

// Valid numbers are 0 to 3. The cases are the nearest value on either side and the largest a
// qint16 tag can hold. The accessors and Decode both have to throw, so that a bad number in a file
// never reaches the track storage.
TEST(MagDataTest, TrackNumbersOutsideTheStripeAreRefused)
{
    MagData data;
    for (const int track : {-1, 4, 32767}) {
        SCOPED_TRACE(track);
        EXPECT_THROW(data.TrackText(track), LbxError);
        EXPECT_THROW(data.SetTrackOn(track, false), LbxError);

        TagList tags;
        tags.AddTag(34, Variant(static_cast<qint16>(track)));
        tags.AddTag(31, Variant("x"));
        tags.StartIterator();
        ErrorDetails errors;
        EXPECT_THROW(data.Decode(tags, errors), LbxError);
    }
}

// All three conditions are needed together. The cases drop one at a time: the stripe off, the
// track off, the text empty. The last one shows that text in slot 0 does not count, even when
// everything is on.
TEST(MagDataTest, AnyDataNeedsTheStripeOnAndATrackThatIsOnWithText)
{
    struct Case
    {
        bool magEnable;
        int track;
        QString text;
        bool on;
        bool anyData;
    };
    const Case cases[] = {
        {true, 1, QStringLiteral("x"), true, true},
        {true, 3, QStringLiteral("x"), true, true},
        {false, 2, QStringLiteral("x"), true, false},
        {true, 2, QStringLiteral("x"), false, false},
        {true, 2, QString(), true, false},
        {true, 0, QStringLiteral("x"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "track " << c.track);
        MagData data;
        data.SetMagEnable(c.magEnable);
        data.SetTrackText(c.track, c.text);
        data.SetTrackOn(c.track, c.on);
        EXPECT_EQ(data.AnyData(), c.anyData);
    }
}

// A printer matches when its name contains one of the comma-separated fragments, whatever the
// letter case. Spaces around a fragment are dropped, or " Eltron P310" would not be found at the
// start of "Eltron P310i". "Evolis" stands under another key and so does not count, and an empty
// list matches nothing.
TEST(MagDataTest, PrintersAreFoundBySupportedPrinterFragments)
{
    EncodingSpecs specs;
    specs.Write("[EncodingSpec1]\r\n"
                "SupportedPrinters= Fargo , Eltron P310\r\n"
                "[EncodingSpec6]\r\n"
                "SupportedPrinters=fargo hdp\r\n"
                "[Notes]\r\n"
                "Text=Evolis\r\n"
                "[EncodingSpec3]\r\n"
                "SupportedPrinters=\r\n");

    struct Case
    {
        const char* printer;
        bool canEncode;
    };
    const Case cases[] = {
        {"FARGO HDP5000 Card Printer", true},
        {"Eltron P310i", true},
        {"Evolis Primacy", false},
        {"i&a smart 30", true},
        {"My I&A SMART", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        EXPECT_EQ(MagData::CanWeEncodeTo(QString::fromLatin1(c.printer)), c.canEncode);
    }
}

// The comma in "Zebra," leaves an empty fragment behind it, and every name contains the empty
// text. A wholly empty list, as in the test before, matches nothing instead. Until Write is called
// there is no file, and just the built-in name is accepted.
TEST(MagDataTest, TrailingCommaMatchesEveryPrinterAndAMissingFileMatchesNone)
{
    EncodingSpecs specs;
    EXPECT_FALSE(MagData::CanWeEncodeTo(QStringLiteral("Evolis Primacy")));
    EXPECT_TRUE(MagData::CanWeEncodeTo(QStringLiteral("I&A Smart")));

    specs.Write("[EncodingSpec12]\r\nSupportedPrinters=Zebra,\r\n");
    EXPECT_TRUE(MagData::CanWeEncodeTo(QStringLiteral("Evolis Primacy")));
}
