// Shared by the element tests of layout and rendering: a tag list's entries as a table that
// tests compare with the records worked out by hand, the trip of a list through its text form,
// and a minimal element kind for the containers that only need an element's attributes.
#pragma once

#include "foundation/ErrorDetails.h"
#include "foundation/Variant.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/TagList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ElementTesting {

struct Entry
{
    qint16 code;
    Variant value;
};

inline Variant I16(int value)
{
    return Variant(static_cast<qint16>(value));
}

inline Variant I32(qint32 value)
{
    return Variant(value);
}

// The empty tag that opens and closes blocks and records.
inline Entry Empty(qint16 code)
{
    return Entry{code, I32(0)};
}

inline std::vector<Entry> EntriesOf(const TagList& tags)
{
    std::vector<Entry> entries;
    for (qint16 i = 1; i <= tags.Count(); ++i)
        entries.push_back(Entry{tags.tag(i), tags.Value(i)});
    return entries;
}

inline std::vector<Entry> EntriesOf(const std::vector<std::vector<Entry>>& parts)
{
    std::vector<Entry> entries;
    for (const std::vector<Entry>& part : parts)
        entries.insert(entries.end(), part.begin(), part.end());
    return entries;
}

inline std::string Describe(const Entry& entry)
{
    return std::to_string(entry.code) + " -> " + std::to_string(static_cast<int>(entry.value.Type())) + ":" +
           entry.value.ToText().toStdString();
}

// Same codes in the same order, each value of the same kind and equal.
inline void ExpectEntries(const TagList& tags, const std::vector<Entry>& expected)
{
    const std::vector<Entry> actual = EntriesOf(tags);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1) + ": " + Describe(actual[i]));
        EXPECT_EQ(actual[i].code, expected[i].code);
        EXPECT_EQ(static_cast<int>(actual[i].value.Type()), static_cast<int>(expected[i].value.Type()));
        EXPECT_TRUE(VariantEquals(actual[i].value, expected[i].value)) << "expected " << Describe(expected[i]);
    }
}

inline void Fill(TagList& tags, const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries)
        tags.AddTag(entry.code, entry.value);
}

// The list as a layout file carries it: serialised, then read back into a new list.
inline void ThroughText(const TagList& tags, TagList& readBack)
{
    readBack.DeSerialise(tags.Serialise());
}

// Reads one element record from the start of the list as the layout does: tag 0 first, then a
// new element of the kind decodes the rest.
template <typename Kind> std::shared_ptr<Kind> DecodeRecord(TagList& tags, ErrorDetails& errors)
{
    tags.StartIterator();
    EXPECT_EQ(tags.GetNextTag(), Element::RecordStartTag);
    auto element = std::make_shared<Kind>();
    element->Element_Decode(tags, errors);
    return element;
}

// Encodes the element, takes the record through its text form and decodes it into a new
// element of the kind.
template <typename Kind> std::shared_ptr<Kind> ThroughFile(Element& element, ErrorDetails& errors)
{
    TagList written;
    element.Element_Encode(written);
    TagList tags;
    ThroughText(written, tags);
    return DecodeRecord<Kind>(tags, errors);
}

// The element's record.
inline std::vector<Entry> RecordOf(Element& element)
{
    TagList tags;
    element.Element_Encode(tags);
    return EntriesOf(tags);
}

// The element's record is the parts one after the other.
inline void ExpectRecordIs(Element& element, const std::vector<std::vector<Entry>>& parts)
{
    TagList tags;
    element.Element_Encode(tags);
    ExpectEntries(tags, EntriesOf(parts));
}

// The common block of a new element with the given resize rule.
inline std::vector<Entry> DefaultCommonBlock(qint32 rule = CommonAttrbutes::Free)
{
    return {Empty(7),        {8, Variant(0.0)}, {9, Variant(0.0)}, {11, Variant(20.0)}, {12, Variant(20.0)},
            {15, I32(rule)}, {13, I32(-1)},     {14, I32(0)},      {17, I16(5)},        {20, Variant(false)},
            {25, I16(1)},    {53, I16(0)},      Empty(10)};
}

// Sets every common attribute to a value other than its default.
inline void SetEveryAttribute(CommonAttrbutes& attribs)
{
    attribs.SetX(3.5);
    attribs.SetY(-1.25);
    attribs.SetWidthValue(44.4);
    attribs.SetHeightValue(12.75);
    attribs.SetResizeInfo(CommonAttrbutes::Square);
    attribs.SetFillColour(0x00336699);
    attribs.SetPenColour(0x00FFFFFF);
    attribs.SetBorderThickness(5);
    attribs.SetLayerId(9);
    attribs.SetLocked(true);
    attribs.SetSide(2);
    attribs.SetIdString("Name");
    attribs.SetVisibleExpression("Visitor.Badge");
    attribs.SetVisible(false);
}

// Puts the element's rectangle on the side.
inline void PlaceAt(Element& element, double x, double y, double width, double height, qint16 side = 1)
{
    CommonAttrbutes& attribs = *element.Element_Attribs();
    attribs.SetX(x);
    attribs.SetY(y);
    attribs.SetWidthValue(width);
    attribs.SetHeightValue(height);
    attribs.SetSide(side);
}

// An element kind with nothing of its own: attributes only.
class StubElement : public Element
{
public:
    std::shared_ptr<CommonAttrbutes> Element_Attribs() override
    {
        if (!m_attribs)
            m_attribs = std::make_shared<CommonAttrbutes>();
        return m_attribs;
    }
    void Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs) override { m_attribs = std::move(attribs); }
    void Element_Draw(Surface&) override {}
    void Element_DrawMarquee(Surface&) override {}
    void Element_DrawOutline(Surface&, const PointSet&) override {}
    void Element_AddClick(double, double, RubberInfo&) override {}
    void Element_MouseMove(double, double, RubberInfo&) override {}
    void Element_ShowOutline(Surface&, const PointSet&) override {}
    void Element_OutlineHidden() override {}
    bool Element_IsAt(double, double) override { return false; }
    void Element_FillGrabPoints(Surface&, RList&, qint16) override {}
    void Element_Encode(TagList&) override {}
    void Element_Decode(TagList&, ErrorDetails&) override {}
    QString Element_ElementName() override { return QString(); }
    qint32 Element_ElementType() override { return 0; }
    void Element_DeltaMove(double, double) override {}
    bool Element_Edited() override { return false; }
    void Element_SetEdited(bool) override {}
    bool Element_Resize(double, double, RubberInfo&) override { return false; }
    void Element_AlignTo(qint32, double, double, double, double) override {}
    Variant Element_Edit() override { return Variant(); }
    bool Element_HasEditor() override { return false; }
    void Element_SaveAdditionalFilesTo(const QString&) override {}
    bool Element_ElementSpecific(qint32, const Variant&) override { return false; }
    QString Element_GetAdditionalDescription() override { return QString(); }
    void Element_GetFileList(StringList&) override {}
    TextAttributes* Element_GetTextAttributes() override { return nullptr; }
    std::shared_ptr<Element> Element_Clone() override { return nullptr; }
    bool Element_ResinBlack() override { return false; }
    void Element_OutputXML(XMLStringList&, BureauConverter&) override {}

private:
    std::shared_ptr<CommonAttrbutes> m_attribs;
};

// A stub element with the given rectangle, side and identifier.
inline std::shared_ptr<StubElement> StubAt(double x, double y, double width, double height, qint16 side = 1,
                                           const QString& id = QString())
{
    auto element = std::make_shared<StubElement>();
    PlaceAt(*element, x, y, width, height, side);
    element->Element_Attribs()->SetIdString(id);
    return element;
}

} // namespace ElementTesting
