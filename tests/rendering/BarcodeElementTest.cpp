// The barcode element: a new element's settings, its record through the file's text form and
// back, unknown tags in the record and in its blocks, independent clones, the resin panel, placing
// with two clicks, the outline while it is placed, resized and moved, and its description.
#include "rendering/BarcodeElement.h"
#include "PictureFixture.h"
#include "foundation/ErrorDetails.h"
#include "layout/CommonAttrbutes.h"
#include "layout/ElementTestSupport.h"
#include "layout/PointSet.h"
#include "layout/RubberInfo.h"
#include "layout/TagList.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Gives the tag codes in list order without their values, so that two lists can be compared by
// structure alone. Positions in a TagList count from 1.
std::vector<int> CodesOf(const TagList& tags)
{
    std::vector<int> codes;
    for (qint16 i = 1; i <= tags.Count(); ++i)
        codes.push_back(tags.tag(i));
    return codes;
}

// Gives the common, text and barcode blocks values that differ from a new element's, such as code
// type 9 instead of 8 and the check digit off instead of on. The file form and clone tests check
// these same values, so a change here has to be made there too.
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

// The text attributes are compared by address: the element hands out its own text block, not a
// copy, so a change made through that pointer changes the element.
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

// The record is tag 0 with the element type, then the three blocks in fixed order, then an empty
// tag 1. Encoding the blocks separately gives the expected codes without listing those of the
// common and text blocks here.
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

    // The last eight codes are the seven of the barcode block and the closing 1. They are written
    // out because the expected list comes from the same Encode calls and would follow any change
    // in them.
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
    // Tag 0 is taken before Element_Decode is called, which starts with the tag behind it.
    ASSERT_EQ(read.GetNextTag(), 0);

    BarcodeElement decoded;
    ErrorDetails errors;
    decoded.Element_Decode(read, errors);
    EXPECT_TRUE(errors.IsEmpty());
    // Decoding has also consumed the closing 1, so nothing of the record is left for the caller.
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

    // Encoding the decoded element again and comparing the whole text also covers the fields not
    // checked one by one above, such as the position, the font and its size.
    TagList again;
    decoded.Element_Encode(again);
    EXPECT_EQ(again.Serialise(), written.Serialise());
}

// Tag 77 stands outside the blocks and is reported with its number. Tag 54 stands inside the
// barcode block, between 48 and 10, whose own decoding reports it without one. Code type 36 is
// still read, and both messages end up in the same ErrorDetails.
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
    // The clone comes back as a plain Element, so the cast both proves its type and gives access
    // to its barcode and text blocks.
    const std::shared_ptr<Element> clone = original.Element_Clone();
    auto* barcode = dynamic_cast<BarcodeElement*>(clone.get());
    ASSERT_NE(barcode, nullptr);
    TagList a;
    original.Element_Encode(a);
    TagList b;
    clone->Element_Encode(b);
    EXPECT_EQ(b.Serialise(), a.Serialise());

    // One change in each of the three blocks, since a clone that shared just one of them with the
    // original would still have passed the comparison above.
    barcode->Barcode().SetCodeType(0);
    barcode->Text().SetText(QStringLiteral("changed"));
    clone->Element_Attribs()->SetIdString(QStringLiteral("other"));
    EXPECT_EQ(original.Barcode().CodeType(), 9);
    EXPECT_EQ(original.Text().Text(), QStringLiteral("[MemberNumber]"));
    EXPECT_EQ(original.Element_Attribs()->IdString(), QStringLiteral("MemberBarcode"));
}

// The answer has to be the same whatever the fill and pen colours are, black or not.
TEST(BarcodeElementTest, BarcodesAlwaysGoOnTheResinPanel)
{
    for (const qint32 colour : {0, -1, 0x0000FF00}) {
        BarcodeElement element;
        element.Element_Attribs()->SetFillColour(colour);
        element.Element_Attribs()->SetPenColour(colour);
        EXPECT_TRUE(element.Element_ResinBlack());
    }
}

namespace {

// Placing and outlines on a white picture at 10 pixels per millimetre.
class BarcodePlacingTest : public PictureTesting::PictureFixture
{
protected:
    // A new picture, and a new barcode element at (2, 3), 4 x 5 mm, whose rubber band in the
    // mode goes on it.
    void Start(qint32 mode)
    {
        // A fresh picture, element and rubber band each time, so that cases run in a loop do not
        // inherit the pixels or the outline state of the one before. At 10 pixels per millimetre
        // the picture is 20 mm square.
        Attach(200, 200);
        m_element = std::make_unique<BarcodeElement>();
        ElementTesting::PlaceAt(*m_element, 2, 3, 4, 5);
        m_rubber = std::make_unique<RubberInfo>();
        m_rubber->SetCanvas(m_surface.get());
        m_rubber->SetMode(mode);
    }

    // The bounds of the black pixels. QRect() means that no outline is left on the picture.
    QRect Outline() const { return BoundsOf(0xFF000000); }

    std::unique_ptr<BarcodeElement> m_element;
    std::unique_ptr<RubberInfo> m_rubber;
};

} // namespace

// The corners may be clicked in any order: (10, 10) then (4, 25) gives the left edge 4, the top
// 10, the width 10 - 4 = 6 and the height 25 - 10 = 15.
TEST_F(BarcodePlacingTest, TwoCornerClicksPlaceItAndAFlatOneWaitsForAnother)
{
    Start(RubberInfo::WaitingForFirstCorner);
    m_element->Element_AddClick(10, 10, *m_rubber);
    EXPECT_EQ(m_rubber->Mode(), RubberInfo::FirstCornerPlaced);
    // A second corner in line with the first beeps and is not taken.
    for (const auto& [x, y] : {std::pair{10.0, 30.0}, {40.0, 10.0}, {10.0, 10.0}}) {
        // Same x, same y, then the same point: each would make a box without width or height, so
        // the mode and the single stored point stay as they were.
        m_element->Element_AddClick(x, y, *m_rubber);
        EXPECT_EQ(m_rubber->Mode(), RubberInfo::FirstCornerPlaced) << x << ", " << y;
        EXPECT_EQ(m_rubber->Points()->Count(), 1);
    }
    m_element->Element_AddClick(4, 25, *m_rubber);
    EXPECT_EQ(m_rubber->Mode(), RubberInfo::PlacingFinished);
    const CommonAttrbutes& attribs = *m_element->Element_Attribs();
    EXPECT_EQ(QRectF(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height()), QRectF(4, 10, 6, 15));
}

TEST_F(BarcodePlacingTest, OutlineFollowsTheMouseAndErasesTheLastOne)
{
    struct Case
    {
        const char* name;
        qint32 mode;
        double firstX, firstY, secondX, secondY; // the two mouse positions
        // Both end pixels count: from 1 mm to 8 mm is pixel 10 to pixel 80, which is 71 wide.
        QRect outline;                           // in pixels, after the second
    };
    const Case cases[] = {
        // From the first corner (1, 1) to the mouse.
        {"placing", RubberInfo::FirstCornerPlaced, 5, 4, 8, 9, QRect(10, 10, 71, 81)},
        // Grab point 7 dragged by (1, 1), then by (2, 2): (2, 3) to (8, 10).
        {"resizing", RubberInfo::Resizing, 1, 1, 2, 2, QRect(20, 30, 61, 71)},
        // Moved by (1, 2), then by (3, 4): (5, 7) to (9, 12).
        {"moving", RubberInfo::Moving, 1, 2, 3, 4, QRect(50, 70, 41, 51)},
        {"waiting for the first corner", RubberInfo::WaitingForFirstCorner, 5, 4, 8, 9, QRect()},
        {"placing finished", RubberInfo::PlacingFinished, 5, 4, 8, 9, QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.mode);
        m_rubber->SetIndex(7);
        // Only this mode starts with a corner already placed; the mouse gives the opposite one.
        if (c.mode == RubberInfo::FirstCornerPlaced)
            m_rubber->Points()->Add(1, 1);
        m_element->Element_MouseMove(c.firstX, c.firstY, *m_rubber);
        // The second position replaces the first and is not added to it. If the first outline were
        // still there, the moving case would have bounds starting at (30, 50) instead of (50, 70).
        m_element->Element_MouseMove(c.secondX, c.secondY, *m_rubber);
        EXPECT_EQ(Outline(), c.outline);
        // The readout is expected while resizing and in no other mode.
        EXPECT_EQ(m_rubber->Message().isEmpty(), c.mode != RubberInfo::Resizing) << "the size readout";
        // Moving the mouse leaves the element where it is.
        EXPECT_EQ(m_element->Element_Attribs()->X(), 2);
        EXPECT_EQ(m_element->Element_Attribs()->Width(), 4);
    }
}

// Drawing an outline twice in the same place clears it, so the element has to know whether one is
// on the picture. Erasing one that has already gone would draw it again.
TEST_F(BarcodePlacingTest, AHiddenOutlineIsNotErasedAgain)
{
    struct Case
    {
        const char* name;
        std::function<void(BarcodeElement&)> hide;
    };
    const Case cases[] = {
        {"the canvas repainted", [](BarcodeElement& element) { element.Element_OutlineHidden(); }},
        {"drawn while edited",
         [this](BarcodeElement& element) {
             // Drawing an element that is being edited puts nothing on the picture, but it makes
             // the outline count as hidden, just as Element_OutlineHidden does.
             element.Element_SetEdited(true);
             element.Element_Draw(*m_surface);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(RubberInfo::Moving);
        m_element->Element_MouseMove(1, 2, *m_rubber);
        ASSERT_EQ(Outline(), QRect(30, 50, 41, 51));
        c.hide(*m_element);
        // Hiding changes only what the element remembers; the pixels stay, which is what lets the
        // next move show whether it erased first.
        EXPECT_EQ(Outline(), QRect(30, 50, 41, 51)) << "an edited barcode draws nothing";
        // The same outline again: drawn over itself, which clears it, since nothing is erased first.
        m_element->Element_MouseMove(1, 2, *m_rubber);
        EXPECT_EQ(Outline(), QRect());
    }

    // While an outline counts as shown, showing it again erases it first and so keeps it.
    Start(RubberInfo::Moving);
    // The second call erases and then draws, three drawings in all, so the outline stays visible.
    // In the cases above there were only two, which cancelled out.
    PointSet points;
    points.Add(1, 1);
    points.Add(3, 3);
    m_element->Element_ShowOutline(*m_surface, points);
    m_element->Element_ShowOutline(*m_surface, points);
    EXPECT_EQ(Outline(), QRect(10, 10, 21, 21));
}

// Exactly 40 characters stay whole; with 41, the first 40 are kept and "..." follows. An empty
// text drops its comma too, so the description starts with the font.
TEST(BarcodeElementTest, DescriptionIsTheTextCutTo40AndTheFont)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    const QString forty = QStringLiteral("0123456789").repeated(4);
    const Case cases[] = {
        {QStringLiteral("1234567890"), QStringLiteral("1234567890, Font: DejaVu Sans 12pt")},
        {forty, forty + QStringLiteral(", Font: DejaVu Sans 12pt")},
        {forty + QStringLiteral("X"), forty + QStringLiteral("..., Font: DejaVu Sans 12pt")},
        {QString(), QStringLiteral("Font: DejaVu Sans 12pt")},
    };
    for (const Case& c : cases) {
        BarcodeElement element;
        element.Text().SetText(c.text);
        element.Text().SetFontName(QStringLiteral("DejaVu Sans"));
        element.Text().SetSize(12);
        element.Element_Attribs()->SetPenColour(0x0000FF); // no colour part, unlike a text element
        EXPECT_EQ(element.Element_GetAdditionalDescription(), c.expected) << c.text.toStdString();
    }
}
