// The print settings block: its entries, both flags through the file's text form and back, and
// unknown tags reported with their codes.
#include "rendering/PrintSettings.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "layout/TagList.h"

#include <gtest/gtest.h>

TEST(PrintSettingsTest, NewSettingsWriteTheBlockWithBothFlagsOff)
{
    TagList tags;
    PrintSettings().Encode(tags);
    // Entries are numbered from 1, so the count is asserted first: with fewer than four, the reads
    // below would run past the end of the list.
    ASSERT_EQ(tags.Count(), 4);
    EXPECT_EQ(tags.tag(1), 55);
    EXPECT_EQ(tags.Value(1).Type(), VariantType::Long);
    EXPECT_EQ(tags.tag(2), 56);
    EXPECT_EQ(tags.Value(2).Type(), VariantType::Boolean);
    EXPECT_FALSE(tags.Value(2).ToBoolean());
    EXPECT_EQ(tags.tag(3), 57);
    EXPECT_FALSE(tags.Value(3).ToBoolean());
    EXPECT_EQ(tags.tag(4), 10);
}

TEST(PrintSettingsTest, EachFlagSurvivesTheFileForm)
{
    for (const bool bothSides : {false, true}) {
        for (const bool sampleData : {false, true}) {
            PrintSettings original;
            original.SetBothSides(bothSides);
            original.SetSampleData(sampleData);
            TagList written;
            original.Encode(written);
            TagList read;
            read.DeSerialise(written.Serialise());
            read.StartIterator();
            // Decode goes on from the tag after the current one, so the caller takes the block tag
            // here and Decode starts at the first flag.
            ASSERT_EQ(read.GetNextTag(), PrintSettings::BlockTag);
            PrintSettings decoded;
            // Both flags start as the opposite of what was written, so a Decode that skipped
            // either one would fail the comparison instead of passing on a default.
            decoded.SetBothSides(!bothSides);
            decoded.SetSampleData(!sampleData);
            ErrorDetails errors;
            decoded.Decode(read, errors);
            EXPECT_EQ(decoded.BothSides(), bothSides);
            EXPECT_EQ(decoded.SampleData(), sampleData);
            EXPECT_TRUE(errors.IsEmpty());
        }
    }
}

TEST(PrintSettingsTest, UnknownTagIsReportedWithItsCodeAndTheFollowingTagsRead)
{
    TagList tags;
    tags.AddTag(58, Variant(true));
    tags.AddTag(57, Variant(true));
    tags.AddEmptyTag(10);
    // This entry lies behind the closing tag 10. Decode has to stop at 10 and leave the iterator
    // there, so BothSides stays false although a true value for tag 56 follows.
    tags.AddTag(56, Variant(true));

    PrintSettings settings;
    ErrorDetails errors;
    tags.StartIterator();
    settings.Decode(tags, errors);
    EXPECT_TRUE(settings.SampleData());
    EXPECT_FALSE(settings.BothSides());
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Unknown tag: 58\r\n"));
    EXPECT_EQ(tags.GetTag(), 10);
}

TEST(PrintSettingsTest, ValueThatIsNoTruthValueFailsTheDecode)
{
    TagList tags;
    // The text cannot be read as a Boolean, and the failure is expected to leave Decode as an
    // LbxError.
    tags.AddTag(56, Variant("perhaps"));
    PrintSettings settings;
    ErrorDetails errors;
    tags.StartIterator();
    EXPECT_THROW(settings.Decode(tags, errors), LbxError);
}
