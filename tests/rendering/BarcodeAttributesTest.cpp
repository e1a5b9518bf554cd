// The barcode attribute block: the exact entries of a new block, every field through the file's
// text form and back, unknown tags collected, values that do not convert, copies, and the
// barcode block of the card definition.
#include "rendering/BarcodeAttributes.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/XMLStringList.h"
#include "layout/CardDefinitionTestSupport.h"
#include "layout/TagList.h"

#include <gtest/gtest.h>

// A new block is seven entries: 48 opens it, 10 closes it, and the fields stand between them. The
// list is written out with its value types, so a reordered entry, or an Integer that turned into a
// Long, fails here.
TEST(BarcodeAttributesTest, NewBlockHasTheDefaultsInOrder)
{
    TagList tags;
    BarcodeAttributes().Encode(tags);
    struct Expected
    {
        qint16 code;
        VariantType type;
        double value;
    };
    // A true Boolean has the numeric value -1, so entry 51, the check digit, is on in a new block,
    // while 52 and 109 are off.
    const Expected expected[] = {{48, VariantType::Long, 0},    {49, VariantType::Integer, 8},
                                 {50, VariantType::Integer, 0}, {51, VariantType::Boolean, -1},
                                 {52, VariantType::Boolean, 0}, {109, VariantType::Boolean, 0},
                                 {10, VariantType::Long, 0}};
    // Stops the test on a wrong count, since the loop below would otherwise index past the end of
    // the expected entries.
    ASSERT_EQ(tags.Count(), 7);
    // Tag positions count from 1 and the array from 0, hence the i - 1.
    for (qint16 i = 1; i <= tags.Count(); ++i) {
        const Expected& e = expected[i - 1];
        SCOPED_TRACE(testing::Message() << "entry " << i);
        EXPECT_EQ(tags.tag(i), e.code);
        EXPECT_EQ(tags.Value(i).Type(), e.type);
        EXPECT_EQ(tags.Value(i).NumericValue(), e.value);
    }
}

// Each field is set to something other than its default, for example the code type to 49 instead
// of 8, so a field lost on the way comes back as its default and fails.
TEST(BarcodeAttributesTest, EveryFieldSurvivesTheFileFormAndTheCursorEndsBehindTheBlock)
{
    BarcodeAttributes original;
    original.SetShowCheckDigit(true);
    original.SetCodeType(49);
    original.SetRatio(3);
    original.SetCheckDigit(false);
    original.SetPrintText(true);

    TagList written;
    original.Encode(written);
    // Stands for the rest of a record behind the block. Decode has to stop after the block's
    // closing 10, so that the caller's next GetNextTag returns this 1.
    written.AddEmptyTag(1);
    TagList read;
    read.DeSerialise(written.Serialise());
    read.StartIterator();
    // The caller takes the block tag 48 itself; Decode starts with the tag behind it.
    ASSERT_EQ(read.GetNextTag(), BarcodeAttributes::BlockTag);
    BarcodeAttributes decoded;
    ErrorDetails errors;
    decoded.Decode(read, errors);

    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_TRUE(decoded.ShowCheckDigit());
    EXPECT_EQ(decoded.CodeType(), 49);
    EXPECT_EQ(decoded.Ratio(), 3);
    EXPECT_FALSE(decoded.CheckDigit());
    EXPECT_TRUE(decoded.PrintText());
    EXPECT_EQ(read.GetNextTag(), 1);
}

TEST(BarcodeAttributesTest, UnknownTagsAreCollectedAndTheFollowingTagsRead)
{
    // The list has no 48 because Decode expects it to have been taken already. Known tags
    // alternate with unknown ones, which shows that reading goes on after each unknown tag.
    TagList tags;
    tags.AddTag(31, Variant("not ours"));
    tags.AddTag(49, Variant(qint16{9}));
    tags.AddTag(200, Variant(true));
    tags.AddTag(52, Variant(true));
    tags.AddEmptyTag(10);

    BarcodeAttributes attributes;
    ErrorDetails errors;
    tags.StartIterator();
    attributes.Decode(tags, errors);
    EXPECT_EQ(attributes.CodeType(), 9);
    EXPECT_TRUE(attributes.PrintText());
    // Each unknown tag, 31 and 200, adds one line ending in CR LF.
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Unknown tag\r\nUnknown tag\r\n"));
}

// Unlike an unknown tag, which is collected in the ErrorDetails, a known tag with text that is no
// number throws.
TEST(BarcodeAttributesTest, ValueThatDoesNotConvertFailsTheDecode)
{
    TagList tags;
    tags.AddTag(49, Variant("Code 39"));
    BarcodeAttributes attributes;
    ErrorDetails errors;
    tags.StartIterator();
    EXPECT_THROW(attributes.Decode(tags, errors), LbxError);
}

TEST(BarcodeAttributesTest, CopyOfIsIndependent)
{
    BarcodeAttributes original;
    original.SetRatio(2);
    BarcodeAttributes copy = original.CopyOf();
    copy.SetCodeType(9);
    EXPECT_EQ(original.CodeType(), 8);
    EXPECT_EQ(copy.Ratio(), 2);
}

TEST(BarcodeAttributesTest, CardDefinitionBlockTagsTheCheckDigitAndPrintedTextOnlyWhenOn)
{
    struct Case
    {
        // The flags are the lines expected between the ratio and the closing tag, check digit
        // first; a setting that is off has no line at all.
        bool checkDigit;
        bool printText;
        QStringList flags;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {"   <checkdigit />"}},
        {false, true, {"   <printcode />"}},
        {true, true, {"   <checkdigit />", "   <printcode />"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "check digit " << c.checkDigit << ", print text " << c.printText);
        BarcodeAttributes attributes;
        attributes.SetCodeType(9);
        attributes.SetRatio(2);
        attributes.SetCheckDigit(c.checkDigit);
        attributes.SetPrintText(c.printText);
        // Shown or not, the check digit's display is not part of the definition.
        attributes.SetShowCheckDigit(true);
        XMLStringList xml;
        DpiBureauConverter converter(300);
        attributes.OutputXML(xml, converter);
        const QStringList expected = QStringList{"<barcodeattr>", "   <type>9</type>", "   <ratio>2</ratio>"} +
                                     c.flags + QStringList{"</barcodeattr>"};
        EXPECT_EQ(CardDefinitionTesting::LinesOf(xml), expected);
    }
}
