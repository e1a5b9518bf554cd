// The rules that every element kind keeps, run on each of the five: a record written and read back
// through the file's text form comes back the same, unknown tags are reported one line each and
// skipped, a record cut short at any entry reads without reaching past the list, and a clone
// changes alone.
#include "layout/ElementTestSupport.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BitmapElement.h"
#include "rendering/BoxElement.h"
#include "rendering/ImageElement.h"
#include "rendering/Shadow.h"
#include "rendering/TextElement.h"

#include <gtest/gtest.h>

namespace {

using namespace ElementTesting;

// What each kind has of its own: a value other than its default for every property that its
// record carries, and a change to a clone's own properties and the objects it holds.
template <typename Kind> struct KindRules;

void SetShadow(Shadow& shadow)
{
    shadow.SetEnabled(true);
    shadow.SetColour(0x00808080);
    shadow.SetLeft(true);
    shadow.SetTop(false);
    shadow.SetSize(5);
}

void SetText(TextAttributes& text)
{
    text.SetText(QStringLiteral("[Visitor.Name] of [Visitor.Company]"));
    text.SetFontName(QStringLiteral("DejaVu Serif"));
    text.SetSize(17);
    text.SetBold(true);
    text.SetAngle(90);
    text.SetWordWrap(true);
}

template <> struct KindRules<BoxElement>
{
    static void Customise(BoxElement& box)
    {
        SetShadow(*box.GetShadowObject());
        box.SetGradientFill(true);
        box.SetGradientDestColour(0x0000FF00);
        box.SetGradientLeftRight(true);
    }
    static void ChangeOwn(BoxElement& box)
    {
        box.SetGradientDestColour(0x00FF0000);
        box.GetShadowObject()->SetSize(9);
    }
};

template <> struct KindRules<ImageElement>
{
    static void Customise(ImageElement& image)
    {
        image.SetPictavoField(QStringLiteral("Staff"));
        image.SetSourceType(ImageElement::FileSource);
        image.SetSourceDir(QStringLiteral("/srv/pictures"));
        image.SetClipMode(ImageElement::Stretch);
        SetShadow(*image.OurShadow());
    }
    static void ChangeOwn(ImageElement& image)
    {
        image.SetClipMode(ImageElement::ReduceToFit);
        image.OurShadow()->SetSize(9);
    }
};

template <> struct KindRules<TextElement>
{
    static void Customise(TextElement& text) { SetText(text.Text()); }
    static void ChangeOwn(TextElement& text) { text.Text().SetSize(30); }
};

template <> struct KindRules<BarcodeElement>
{
    static void Customise(BarcodeElement& barcode)
    {
        SetText(barcode.Text());
        barcode.Barcode().SetCodeType(12);
        barcode.Barcode().SetRatio(2);
        barcode.Barcode().SetCheckDigit(false);
        barcode.Barcode().SetPrintText(true);
        barcode.Barcode().SetShowCheckDigit(true);
    }
    static void ChangeOwn(BarcodeElement& barcode)
    {
        barcode.Barcode().SetRatio(3);
        barcode.Text().SetSize(30);
    }
};

template <> struct KindRules<BitmapElement>
{
    static void Customise(BitmapElement& bitmap)
    {
        bitmap.SetFilename(QStringLiteral("/srv/pictures/logo.png"));
        bitmap.SetLastLoadedFrom(QStringLiteral("/home/desk/logo.png"));
        bitmap.SetLinkedToFile(false);
        bitmap.SetTransparency(true);
        bitmap.SetUseFillAsTransparentColour(true);
    }
    static void ChangeOwn(BitmapElement& bitmap) { bitmap.SetFilename(QStringLiteral("other.png")); }
};

// The element's record in the file's text form.
QString Serialised(Element& element)
{
    TagList tags;
    element.Element_Encode(tags);
    return tags.Serialise();
}

template <typename Kind> class ElementKindRulesTest : public ::testing::Test
{
protected:
    // An element of the kind with every common attribute and every property of its own changed.
    static std::shared_ptr<Kind> Customised()
    {
        auto element = std::make_shared<Kind>();
        SetEveryAttribute(*element->Element_Attribs());
        KindRules<Kind>::Customise(*element);
        return element;
    }

    // The record as a list that a test may change entry by entry.
    static std::vector<Entry> RecordEntries() { return RecordOf(*Customised()); }

    // Decodes the entries into a new element of the kind as the layout does.
    static std::shared_ptr<Kind> Decoded(const std::vector<Entry>& entries, ErrorDetails& errors, TagList& tags)
    {
        Fill(tags, entries);
        return DecodeRecord<Kind>(tags, errors);
    }
};

using Kinds = ::testing::Types<BoxElement, ImageElement, TextElement, BarcodeElement, BitmapElement>;
TYPED_TEST_SUITE(ElementKindRulesTest, Kinds);

TYPED_TEST(ElementKindRulesTest, RecordSurvivesTheFileAndReadsBackTheSame)
{
    const std::shared_ptr<TypeParam> element = this->Customised();
    const std::vector<Entry> record = RecordOf(*element);
    ASSERT_GE(record.size(), 2u);
    EXPECT_EQ(record.front().code, Element::RecordStartTag);
    EXPECT_EQ(record.front().value.ToLong(), element->Element_ElementType());
    EXPECT_EQ(record.back().code, Element::RecordEndTag);

    ErrorDetails errors;
    const std::shared_ptr<TypeParam> readBack = ThroughFile<TypeParam>(*element, errors);
    EXPECT_EQ(errors.ErrorMsg(), QString());
    TagList again;
    readBack->Element_Encode(again);
    ExpectEntries(again, record);
}

TYPED_TEST(ElementKindRulesTest, UnknownTagsAreReportedOneLineEachAndSkipped)
{
    std::vector<Entry> entries = this->RecordEntries();
    const std::vector<Entry> record = entries;
    // One behind tag 0, two before the end tag, and a following record that is not read.
    entries.insert(entries.begin() + 1, Entry{900, Variant(QStringLiteral("stray"))});
    entries.insert(entries.end() - 1, Entry{901, I32(5)});
    entries.insert(entries.end() - 1, Empty(902));
    entries.push_back(Entry{Element::RecordStartTag, I32(BoxKind)});
    entries.push_back(Empty(903));

    ErrorDetails errors;
    TagList tags;
    const std::shared_ptr<TypeParam> element = this->Decoded(entries, errors, tags);
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Unknown tag: 900\r\nUnknown tag: 901\r\nUnknown tag: 902\r\n"));
    EXPECT_EQ(tags.GetTag(), Element::RecordEndTag) << "reading stops at the record's end";
    TagList again;
    element->Element_Encode(again);
    ExpectEntries(again, record);
}

TYPED_TEST(ElementKindRulesTest, RecordCutShortAnywhereReadsWhatIsThere)
{
    const std::vector<Entry> record = this->RecordEntries();
    for (size_t kept = 1; kept < record.size(); ++kept) {
        SCOPED_TRACE("the first " + std::to_string(kept) + " entries");
        ErrorDetails errors;
        TagList tags;
        const std::vector<Entry> cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(kept));
        const std::shared_ptr<TypeParam> element = this->Decoded(cut, errors, tags);
        EXPECT_EQ(errors.ErrorMsg(), QString());
        EXPECT_FALSE(tags.MoreTags());
        EXPECT_EQ(tags.GetTag(), cut.back().code) << "the cursor stays on the list's last entry";
        if (kept == record.size() - 1) {
            // Only the end tag is missing: everything was read.
            TagList again;
            element->Element_Encode(again);
            ExpectEntries(again, record);
        }
    }
}

TYPED_TEST(ElementKindRulesTest, CloneIsAnEqualElementThatChangesAlone)
{
    const std::shared_ptr<TypeParam> original = this->Customised();
    const std::vector<Entry> record = RecordOf(*original);
    const std::shared_ptr<Element> clone = original->Element_Clone();
    auto* sameKind = dynamic_cast<TypeParam*>(clone.get());
    ASSERT_NE(sameKind, nullptr);
    EXPECT_EQ(Serialised(*clone), Serialised(*original));
    EXPECT_NE(clone->Element_Attribs(), original->Element_Attribs());
    if (original->Element_GetTextAttributes() != nullptr) {
        EXPECT_NE(clone->Element_GetTextAttributes(), original->Element_GetTextAttributes());
    }

    CommonAttrbutes& attribs = *clone->Element_Attribs();
    attribs.SetX(attribs.X() + 1);
    attribs.SetIdString(QStringLiteral("Other"));
    KindRules<TypeParam>::ChangeOwn(*sameKind);
    clone->Element_SetEdited(!original->Element_Edited());

    EXPECT_NE(Serialised(*clone), Serialised(*original));
    TagList after;
    original->Element_Encode(after);
    ExpectEntries(after, record);
    EXPECT_FALSE(original->Element_Edited());
}

} // namespace
