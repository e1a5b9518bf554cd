// The barcode element: a new element's settings, its record through the file's text form and
// back, unknown tags in the record and in its blocks, independent clones and the resin panel.
#include "rendering/BarcodeElement.h"
#include "foundation/ErrorDetails.h"
#include "layout/CommonAttrbutes.h"
#include "layout/TagList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> CodesOf(const TagList& tags)
{
    std::vector<int> codes;
    for (qint16 i = 1; i <= tags.Count(); ++i)
        codes.push_back(tags.tag(i));
    return codes;
}

void FillEveryField(BarcodeElement& element)
{
    CommonAttrbutes& attribs = *element.Element_Attribs();
    attribs.SetX(5);
    attribs.SetY(40);
    attribs.SetWidthValue(60);
    attribs.SetHeightValue(10);
    attribs.SetIdString(QStringLiteral("MemberBarcode"));
    element.Text().SetText(QStringLiteral("[MemberNumber]"));
    element.Text().SetFontName(QStringLiteral("DejaVu Sans Mono"));
    element.Text().SetSize(8);
    element.Text().SetAngle(270);
    element.Barcode().SetCodeType(9);
    element.Barcode().SetRatio(2);
    element.Barcode().SetCheckDigit(false);
    element.Barcode().SetPrintText(true);
    element.Barcode().SetShowCheckDigit(true);
}

} // namespace

TEST(BarcodeElementTest, NewElementEncodesItsNumberAsCode39)
{
    BarcodeElement element;
    EXPECT_EQ(element.Text().Text(), QStringLiteral("1234567890"));
    EXPECT_EQ(element.Text().FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(element.Barcode().CodeType(), 8);
    EXPECT_TRUE(element.Barcode().CheckDigit());
    EXPECT_EQ(element.Element_ElementName(), QStringLiteral("Barcode"));
    EXPECT_EQ(element.Element_ElementType(), 3);
    EXPECT_TRUE(element.Element_HasEditor());
    EXPECT_EQ(element.Element_GetTextAttributes(), &element.Text());
}

TEST(BarcodeElementTest, RecordIsTypeCommonBlockTextBlockBarcodeBlockAndEnd)
{
    BarcodeElement element;
    TagList tags;
    element.Element_Encode(tags);
    EXPECT_EQ(tags.Value(1).Type(), VariantType::Long);
    EXPECT_EQ(tags.Value(1).ToLong(), 3);

    TagList parts;
    element.Element_Attribs()->Encode(parts);
    element.Text().Encode(parts);
    element.Barcode().Encode(parts);
    std::vector<int> expected{0};
    for (const int code : CodesOf(parts))
        expected.push_back(code);
    expected.push_back(1);
    EXPECT_EQ(CodesOf(tags), expected);

    const std::vector<int> tail(expected.end() - 8, expected.end());
    EXPECT_EQ(tail, (std::vector<int>{48, 49, 50, 51, 52, 109, 10, 1}));
    for (qint16 i = 1; i <= tags.Count(); ++i) {
        if (tags.tag(i) == 31) {
            EXPECT_EQ(tags.Value(i).ToText(), QStringLiteral("1234567890"));
        }
    }
}

TEST(BarcodeElementTest, EveryFieldSurvivesTheFileForm)
{
    BarcodeElement original;
    FillEveryField(original);
    TagList written;
    original.Element_Encode(written);
    TagList read;
    read.DeSerialise(written.Serialise());
    read.StartIterator();
    ASSERT_EQ(read.GetNextTag(), 0);

    BarcodeElement decoded;
    ErrorDetails errors;
    decoded.Element_Decode(read, errors);
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_FALSE(read.MoreTags());
    EXPECT_EQ(decoded.Element_Attribs()->IdString(), QStringLiteral("MemberBarcode"));
    EXPECT_EQ(decoded.Element_Attribs()->Width(), 60);
    EXPECT_EQ(decoded.Text().Text(), QStringLiteral("[MemberNumber]"));
    EXPECT_EQ(decoded.Text().Angle(), 270);
    EXPECT_EQ(decoded.Barcode().CodeType(), 9);
    EXPECT_EQ(decoded.Barcode().Ratio(), 2);
    EXPECT_FALSE(decoded.Barcode().CheckDigit());
    EXPECT_TRUE(decoded.Barcode().PrintText());
    EXPECT_TRUE(decoded.Barcode().ShowCheckDigit());

    TagList again;
    decoded.Element_Encode(again);
    EXPECT_EQ(again.Serialise(), written.Serialise());
}

TEST(BarcodeElementTest, UnknownTagsAreCollectedAndTheRestIsRead)
{
    TagList tags;
    tags.AddTag(77, Variant("picture.bmp"));
    tags.AddEmptyTag(48);
    tags.AddTag(49, Variant(qint16{36}));
    tags.AddTag(54, Variant("Visitor"));
    tags.AddEmptyTag(10);
    tags.AddEmptyTag(1);

    BarcodeElement element;
    ErrorDetails errors;
    tags.StartIterator();
    element.Element_Decode(tags, errors);
    EXPECT_EQ(element.Barcode().CodeType(), 36);
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Unknown tag: 77\r\nUnknown tag\r\n"));
}

TEST(BarcodeElementTest, CloneIsACopyThatChangesAlone)
{
    BarcodeElement original;
    FillEveryField(original);
    const std::shared_ptr<Element> clone = original.Element_Clone();
    auto* barcode = dynamic_cast<BarcodeElement*>(clone.get());
    ASSERT_NE(barcode, nullptr);
    TagList a;
    original.Element_Encode(a);
    TagList b;
    clone->Element_Encode(b);
    EXPECT_EQ(b.Serialise(), a.Serialise());

    barcode->Barcode().SetCodeType(0);
    barcode->Text().SetText(QStringLiteral("changed"));
    clone->Element_Attribs()->SetIdString(QStringLiteral("other"));
    EXPECT_EQ(original.Barcode().CodeType(), 9);
    EXPECT_EQ(original.Text().Text(), QStringLiteral("[MemberNumber]"));
    EXPECT_EQ(original.Element_Attribs()->IdString(), QStringLiteral("MemberBarcode"));
}

TEST(BarcodeElementTest, BarcodesAlwaysGoOnTheResinPanel)
{
    for (const qint32 colour : {0, -1, 0x0000FF00}) {
        BarcodeElement element;
        element.Element_Attribs()->SetFillColour(colour);
        element.Element_Attribs()->SetPenColour(colour);
        EXPECT_TRUE(element.Element_ResinBlack());
    }
}
