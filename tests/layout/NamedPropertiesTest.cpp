// Named properties and the small document members: which properties the file keeps, document
// information, legacy card sizes, layers with elements and pulling stray elements back.
#include "ElementTestSupport.h"
#include "LayoutTestSupport.h"

#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "rendering/BoxElement.h"

using namespace ElementTesting;
using namespace LayoutTesting;

namespace {

class NamedPropertiesTest : public LayoutFixture
{
};

// The named-property pairs that the layout block holds, as name and value.
std::vector<std::pair<QString, Variant>> WrittenProperties(Layout& layout)
{
    // The pairs are read from the encoded block and not from the layout's list, as the tests are
    // about what gets written.
    TagList tags;
    layout.Encode(tags);
    std::vector<std::pair<QString, Variant>> pairs;
    // The loop ends one short of Count because a name needs an entry after it: at the last index,
    // i + 1 would be past the end.
    for (qint16 i = 1; i < tags.Count(); ++i) {
        if (tags.tag(i) == 79) {
            pairs.emplace_back(tags.Value(i).ToText(), tags.Value(i + 1));
            // The value has been read with its name, so it is skipped and cannot be taken for a
            // name itself.
            ++i;
        }
    }
    return pairs;
}

// The shared pointer lets a test keep hold of the element after handing it to a layout.
std::shared_ptr<BoxElement> Box(qint16 layer, qint16 side, bool visible)
{
    auto box = std::make_shared<BoxElement>();
    box->Element_Attribs()->SetLayerId(layer);
    box->Element_Attribs()->SetSide(side);
    box->Element_Attribs()->SetVisible(visible);
    return box;
}

} // namespace

TEST_F(NamedPropertiesTest, NamesIgnoreLetterCaseAndNewLayoutsHaveTwo)
{
    Layout layout;
    // One of the two is the font switch, off at first; the other is an empty password.
    ASSERT_EQ(layout.NamedProperties().size(), 2u);
    EXPECT_FALSE(layout.UsePrecisionFonts());
    EXPECT_EQ(layout.GetNamedProperty(QStringLiteral("password")).ToText(), QString());

    // A known name in other letter case changes the existing property, which keeps its first
    // spelling.
    layout.SetNamedProperty(QStringLiteral("newfontdrawer"), Variant(true));
    EXPECT_EQ(layout.NamedProperties().size(), 2u);
    EXPECT_EQ(layout.NamedProperties()[0].Name, QStringLiteral("NewFontDrawer"));
    EXPECT_TRUE(layout.UsePrecisionFonts());

    // An unknown name is no error. The answer is a variant holding a null object, so callers must
    // check for that before using it as text or number.
    const Variant missing = layout.GetNamedProperty(QStringLiteral("Never"));
    EXPECT_TRUE(missing.IsObject());
    EXPECT_EQ(missing.Object(), nullptr);

    // Any value can be stored under a name. The failure comes later, when the text has to be read
    // as true or false.
    layout.SetNamedProperty(QStringLiteral("NewFontDrawer"), Variant(QStringLiteral("maybe")));
    EXPECT_THROW(layout.UsePrecisionFonts(), LbxError);
}

TEST_F(NamedPropertiesTest, OnlyPropertiesAwayFromTheirDefaultAreWritten)
{
    Layout layout;
    EXPECT_TRUE(WrittenProperties(layout).empty());

    layout.SetNamedProperty(QStringLiteral("NewFontDrawer"), Variant(true));
    auto written = WrittenProperties(layout);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].first, QStringLiteral("NewFontDrawer"));
    EXPECT_TRUE(written[0].second.IsBoolean());
    EXPECT_TRUE(written[0].second.ToBoolean());

    // Going back to the default takes the property out of the file again, so what counts is the
    // present value and not that it was once changed.
    layout.SetNamedProperty(QStringLiteral("NewFontDrawer"), Variant(false));
    EXPECT_TRUE(WrittenProperties(layout).empty());

    // For a property the layout does not know yet, the first value set becomes its default, so it
    // is not written until a different one follows.
    layout.SetNamedProperty(QStringLiteral("Desk"), Variant(QStringLiteral("North")));
    EXPECT_TRUE(WrittenProperties(layout).empty());
    layout.SetNamedProperty(QStringLiteral("Desk"), Variant(QStringLiteral("south")));
    written = WrittenProperties(layout);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].first, QStringLiteral("Desk"));
    EXPECT_EQ(written[0].second.ToText(), QStringLiteral("south"));
}

TEST_F(NamedPropertiesTest, PropertiesReadFromAFileStayInIt)
{
    Layout source;
    // The value is set twice because the first only fixes the default; with North alone, Desk
    // would not reach the file.
    source.SetNamedProperty(QStringLiteral("Desk"), Variant(QStringLiteral("North")));
    source.SetNamedProperty(QStringLiteral("Desk"), Variant(QStringLiteral("South")));
    source.SetNamedProperty(QStringLiteral("Password"), Variant(QStringLiteral("secret")));
    const QString path = PathIn(QStringLiteral("Props.bnl"));
    source.SaveTo(path);

    // Each load and save keeps the pairs, however often it is repeated.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        Layout layout;
        ASSERT_TRUE(layout.LoadFrom(path));
        const auto written = WrittenProperties(layout);
        // A value that comes from a file must not become the default as a first value set in code
        // does, or it would vanish at the next save. Password comes first because new layouts
        // already have it.
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(written[0].first, QStringLiteral("Password"));
        EXPECT_EQ(written[0].second.ToText(), QStringLiteral("secret"));
        EXPECT_EQ(written[1].first, QStringLiteral("Desk"));
        EXPECT_EQ(written[1].second.ToText(), QStringLiteral("South"));
        // Saving over the same file makes the second round read what the first one wrote.
        layout.SaveTo(path);
    }
}

TEST_F(NamedPropertiesTest, DocInfoListsFileTemplateAndCreationDate)
{
    Layout layout;
    // Taken before the save, so the second check also shows that saving does not alter the
    // creation date.
    const QString created = RegionalSettings::FormatDate(layout.Created());
    EXPECT_EQ(layout.DocInfo(), QStringLiteral("Filename: \r\nTemplate: \r\nCreated: ") + created);

    layout.SetTemplate(QStringLiteral("Staff.bnt"));
    const QString path = PathIn(QStringLiteral("Doc.bnl"));
    // Saving gives the layout its file name, which the information then lists with its full path.
    layout.SaveTo(path);
    EXPECT_EQ(layout.DocInfo(),
              QStringLiteral("Filename: ") + path + QStringLiteral("\r\nTemplate: Staff.bnt\r\nCreated: ") + created);
}

TEST_F(NamedPropertiesTest, LegacyCardSizesGiveOneSideInMillimetres)
{
    struct Case
    {
        float width, height;
        bool landscape;
    };
    // An upright, a lying and a square card. The square one does not count as landscape, since its
    // width is not greater than its height.
    for (const Case c : {Case{2.125f, 3.375f, false}, Case{3.375f, 2.125f, true}, Case{2.0f, 2.0f, false}}) {
        SCOPED_TRACE(c.width);
        Layout layout;
        // Two sides are set first so that the return to one side is visible.
        layout.SetSides(2);
        layout.SetLegacyCardSize(c.width, c.height);
        EXPECT_EQ(layout.Sides(), 1);
        // Sizes come in inches. The longer edge becomes the plastic width whichever way the card
        // lies, and only the orientation remembers the difference.
        EXPECT_DOUBLE_EQ(layout.PlasticWidth(), std::max(c.width, c.height) * 25.4);
        EXPECT_DOUBLE_EQ(layout.PlasticHeight(), std::min(c.width, c.height) * 25.4);
        EXPECT_EQ(layout.Orientation(1), c.landscape);
    }
    Layout layout;
    layout.SetLegacyCardSize(2.125f, 3.375f);
    // 3.375 times 25.4 is 85.725, and 2.125 times 25.4 is 53.975.
    EXPECT_DOUBLE_EQ(layout.PlasticWidth(), 85.725);
    EXPECT_DOUBLE_EQ(layout.PlasticHeight(), 53.975);
}

TEST_F(NamedPropertiesTest, LayersWithElementsCountVisibleElementsOfTheSideOnly)
{
    Layout layout;
    EXPECT_FALSE(layout.AreElementsInLayer(5, 1));
    // One box has the right layer and side but is hidden; the other is visible but on side 2.
    // Neither may count for side 1.
    layout.AddElement(Box(5, 1, false));
    layout.AddElement(Box(6, 2, true));
    EXPECT_FALSE(layout.AreElementsInLayer(5, 1));
    EXPECT_FALSE(layout.AreElementsInLayer(6, 1));
    EXPECT_TRUE(layout.AreElementsInLayer(6, 2));
}

TEST_F(NamedPropertiesTest, RefreshBringsStrayElementsBackOntoTheCard)
{
    Layout layout;
    auto stray = Box(5, 1, true);
    // Placed far to the right and above the top edge, so both directions need correcting.
    stray->Element_Attribs()->SetX(300);
    stray->Element_Attribs()->SetY(-50);
    layout.AddElement(stray);
    layout.Refresh();
    // The box only has to touch the card again: its left edge lies before the right border, and
    // its bottom not above the top.
    EXPECT_LT(stray->Element_Attribs()->X(), layout.Width());
    EXPECT_GE(stray->Element_Attribs()->Bottom(), 0);
}

TEST_F(NamedPropertiesTest, LayoutAsStringIsTheSerialisedLayoutBlock)
{
    Layout layout;
    layout.AddElement(Box(5, 1, true));
    TagList tags;
    layout.Encode(tags);
    // This also needs two encodings of an unchanged layout to be equal, since each side of the
    // comparison encodes it separately.
    EXPECT_EQ(layout.GetLayoutAsString(), tags.Serialise());
}
