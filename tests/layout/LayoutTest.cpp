// The layout document: sides and size, the element list and selection, layers, serial numbering
// and decoding into a layout that already holds something.
#include "ElementTestSupport.h"
#include "LayoutTestSupport.h"

#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "layout/MiFareEncodingRun.h"
#include "rendering/BoxElement.h"

#include <limits>

using namespace ElementTesting;
using namespace LayoutTesting;

namespace {

// Exercises Layout in memory, with no layout files involved. Most tests build a layout, fill it
// with plain boxes and check what its queries answer, while the decoding tests feed it tag lists
// directly. Elements are numbered from 1 and layers from 0, and many of the edge cases sit just
// outside those ranges. The message recorder comes from the fixture, and the creators for settings
// blocks are process-wide state that the fixture installs again before each test.
class LayoutTest : public LayoutFixture
{
};

// The box measures 10 by 10 from its top left corner, so BoxAt(12, 12, 3) reaches from 12 to 22
// both ways. It belongs to no layout until AddElement links the two.
std::shared_ptr<BoxElement> BoxAt(double x, double y, qint16 layer, qint16 side = 1)
{
    auto box = std::make_shared<BoxElement>();
    CommonAttrbutes& attribs = *box->Element_Attribs();
    attribs.SetX(x);
    attribs.SetY(y);
    attribs.SetWidthValue(10);
    attribs.SetHeightValue(10);
    attribs.SetLayerId(layer);
    attribs.SetSide(side);
    return box;
}

} // namespace

TEST_F(LayoutTest, OrientationDecidesWidthAndHeight)
{
    Layout layout;
    EXPECT_FALSE(layout.IsPortrait());
    EXPECT_EQ(layout.Width(), 85.6);
    EXPECT_EQ(layout.Height(), 53.98);
    EXPECT_EQ(layout.CurrentSide(), 1);
    EXPECT_EQ(layout.Sides(), 1);
    EXPECT_EQ(layout.FillColour(0), 0);
    EXPECT_EQ(layout.FillColour(1), -1);
    EXPECT_FALSE(layout.Orientation(0));
    EXPECT_FALSE(layout.Orientation(3));

    // False means portrait. Width and height trade places for the side in view, while the plastic
    // size stays as it is; side 2 keeps its own orientation, as the switch below shows.
    layout.SetOrientation(1, false);
    EXPECT_TRUE(layout.IsPortrait());
    EXPECT_EQ(layout.Width(), 53.98);
    EXPECT_EQ(layout.Height(), 85.6);
    EXPECT_EQ(layout.PlasticWidth(), 85.6);
    layout.SetSide(2);
    EXPECT_FALSE(layout.IsPortrait());

    // Text that reads as a number is accepted for an offset, and text that does not makes the
    // setter throw.
    layout.SetLeftOffset(Variant(QStringLiteral("1.5")));
    EXPECT_EQ(layout.LeftOffset().ToDouble(), 1.5);
    EXPECT_THROW(layout.SetTopOffset(Variant(QStringLiteral("left"))), LbxError);
}

TEST_F(LayoutTest, NumbersOutsideTheirRangeThrow)
{
    Layout layout;
    // With a single element in the list, 1 is the one valid number, which makes 0 and 2 the
    // nearest wrong ones.
    layout.AddElement(BoxAt(1, 1, 5));
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"Orientation(4)", [&] { layout.Orientation(4); }},
        {"Orientation(-1)", [&] { layout.SetOrientation(-1, true); }},
        {"FillColour(3)", [&] { layout.FillColour(3); }},
        {"SetFillColour(3)", [&] { layout.SetFillColour(3, 0); }},
        {"GetLayer(13)", [&] { layout.GetLayer(13); }},
        {"LockLayer(-1)", [&] { layout.LockLayer(-1, true); }},
        {"SetSide(4)", [&] { layout.SetSide(4); }},
        {"GetElement(0)", [&] { layout.GetElement(0); }},
        {"GetElement(2)", [&] { layout.GetElement(2); }},
        {"RemoveElement(2)", [&] { layout.RemoveElement(2); }},
        {"AddElement(nullptr)", [&] { layout.AddElement(nullptr); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_THROW(call(), LbxError);
    }
    // The refused calls must leave no trace: the list and the current side are as they were
    // before.
    EXPECT_EQ(layout.ElementCount(), 1);
    EXPECT_EQ(layout.CurrentSide(), 1);
}

TEST_F(LayoutTest, ElementListKeepsOrderAndFindsElementsByIdentity)
{
    Layout layout;
    auto first = BoxAt(1, 1, 5);
    auto second = BoxAt(2, 2, 5);
    layout.AddElement(first);
    layout.AddElement(second);
    EXPECT_EQ(first->Element_Attribs()->CardDesign(), &layout);
    EXPECT_EQ(layout.ElementId(second), 2);

    // Removal is by position, so the second box moves up from 2 to 1. The first stays alive
    // through the test's own pointer and can still be asked for below.
    layout.RemoveElement(1);
    EXPECT_EQ(layout.ElementCount(), 1);
    EXPECT_EQ(layout.GetElement(1), second);
    EXPECT_TRUE(Messages().empty());

    // An element that is not in the list gives -1 and a message box, not an exception.
    EXPECT_EQ(layout.ElementId(first), -1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, QStringLiteral("Element not found"));
}

TEST_F(LayoutTest, ElementsAtAPointComeHigherLayersFirst)
{
    Layout layout;
    // Boxes that start at 10, 12 or 14 and are 10 wide all cover the point (15, 15). Those that
    // must not be found differ from the upper box in one respect, such as side or layer, so a
    // wrong result points to the rule that failed.
    auto lowerFirst = BoxAt(10, 10, 3);
    auto lowerSecond = BoxAt(12, 12, 3);
    auto upper = BoxAt(14, 14, 5);
    auto otherSide = BoxAt(14, 14, 5, 2);
    auto hiddenLayer = BoxAt(14, 14, 6);
    auto lockedLayer = BoxAt(14, 14, 7);
    auto background = BoxAt(14, 14, 0);
    auto ownLock = BoxAt(14, 14, 8);
    // An element's own lock does not keep it from being found or selected; a lock on its layer
    // does.
    ownLock->Element_Attribs()->SetLocked(true);
    auto elsewhere = BoxAt(50, 40, 5);
    for (const auto& box :
         {lowerFirst, lowerSecond, upper, otherSide, hiddenLayer, lockedLayer, background, ownLock, elsewhere})
        layout.AddElement(box);
    layout.GetLayer(6).SetVisible(false);
    layout.LockLayer(7, true);

    const ShapeRList found = layout.GetElementsAt(15, 15);
    // The order is layer 8, then layer 5, then the two boxes on layer 3. Within one layer the
    // boxes keep the order in which they were added.
    ASSERT_EQ(found.Count(), 4);
    EXPECT_EQ(found.ItemsReference(1), ownLock);
    EXPECT_EQ(found.ItemsReference(2), upper);
    EXPECT_EQ(found.ItemsReference(3), lowerFirst);
    EXPECT_EQ(found.ItemsReference(4), lowerSecond);

    EXPECT_TRUE(layout.IsElementSelectable(*ownLock));
    for (const auto& box : {otherSide, hiddenLayer, lockedLayer, background})
        EXPECT_FALSE(layout.IsElementSelectable(*box));
    // Layer 0 is locked in a new layout, and that lock is all that kept the background box from
    // being selected.
    layout.LockLayer(0, false);
    EXPECT_TRUE(layout.IsElementSelectable(*background));
    // The box at (50, 40) ends at 60 across, so the point at 70 misses it.
    EXPECT_EQ(layout.GetElementsAt(70, 50).Count(), 0);

    // Layers the card does not have, as a damaged record may name them.
    for (const qint16 stored : {qint16(-1), qint16(13), qint16(200)}) {
        auto stray = BoxAt(14, 14, 5);
        stray->Element_Attribs()->SetLayerId(stored);
        layout.AddElement(stray);
        EXPECT_FALSE(layout.IsElementSelectable(*stray)) << stored;
        // The count is the four boxes found before plus the background, now unlocked. It stays at
        // 5 while strays are added, so they are stored but not found.
        EXPECT_EQ(layout.GetElementsAt(15, 15).Count(), 5) << stored;
    }
}

TEST_F(LayoutTest, CardPrintedAdvancesTheSerialNumberOnce)
{
    Layout layout;
    layout.SetNextSerial(99);
    layout.SetSerialIncrement(5);
    EXPECT_FALSE(layout.IsChanged());
    layout.CardPrinted();
    // One printed card adds the increment once: 99 + 5 = 104.
    EXPECT_EQ(layout.NextSerial(), 104);
    EXPECT_TRUE(layout.IsChanged());

    Layout full;
    full.SetNextSerial(std::numeric_limits<qint32>::max());
    // Adding the default increment of 1 to the largest value would overflow. The call throws and
    // keeps the number, yet the layout counts as changed. The lower end is tested with an
    // increment of -1 further down.
    EXPECT_THROW(full.CardPrinted(), LbxError);
    EXPECT_EQ(full.NextSerial(), std::numeric_limits<qint32>::max());
    EXPECT_TRUE(full.IsChanged());

    full.SetNextSerial(std::numeric_limits<qint32>::min());
    full.SetSerialIncrement(-1);
    EXPECT_THROW(full.CardPrinted(), LbxError);
}

TEST_F(LayoutTest, DecodingWithoutResetAddsToWhatTheLayoutHolds)
{
    Layout source;
    source.AddElement(BoxAt(30, 30, 4));
    TagList withoutMifare;
    source.Encode(withoutMifare);

    Layout layout;
    layout.AddElement(BoxAt(1, 1, 5));
    layout.MifareInfo().SetEnabled(true);
    layout.MifareInfo().RunList().Add(std::make_unique<MiFareEncodingRun>());
    layout.SmartInfo().SetEnabled(true);
    ErrorDetails errors;
    // Without a reset the decoded box is added behind the existing one, and MIFARE settings the
    // list does not mention are kept. The smart-card block behaves differently and ends up
    // switched off.
    layout.Decode(withoutMifare, false, errors);
    EXPECT_TRUE(errors.IsEmpty());
    ASSERT_EQ(layout.ElementCount(), 2);
    EXPECT_EQ(layout.GetElement(2)->Element_Attribs()->X(), 30);
    EXPECT_EQ(layout.GetElement(2)->Element_Attribs()->CardDesign(), &layout);
    EXPECT_TRUE(layout.MifareInfo().Enabled());
    EXPECT_EQ(layout.MifareInfo().RunList().Count(), 1);
    EXPECT_FALSE(layout.SmartInfo().Enabled());

    // With a reset the layout is emptied first, so the source's box is the only element left and
    // the MIFARE run is gone.
    layout.Decode(withoutMifare, true, errors);
    EXPECT_EQ(layout.ElementCount(), 1);
    EXPECT_FALSE(layout.MifareInfo().Enabled());
    EXPECT_EQ(layout.MifareInfo().RunList().Count(), 0);
}

TEST_F(LayoutTest, RepeatedPropertiesTakeTheirLastValue)
{
    TagList tags;
    // Tag 6 is the number of sides and 74 the template. The later record overwrites the earlier
    // one without an error, so the layout ends with 2 and "Second".
    tags.AddTag(6, I16(1));
    tags.AddTag(74, Variant(QStringLiteral("First")));
    tags.AddTag(6, I16(2));
    tags.AddTag(74, Variant(QStringLiteral("Second")));
    Layout layout;
    ErrorDetails errors;
    layout.Decode(tags, true, errors);
    EXPECT_EQ(layout.Sides(), 2);
    EXPECT_EQ(layout.Template(), QStringLiteral("Second"));
}

TEST_F(LayoutTest, WithoutInstalledCreatorsEncodingFailsLoudly)
{
    // With no creators installed the layout can still be constructed, and the failure comes when
    // it is encoded. The same object encodes normally once they are back.
    SettingsBlocks::Install(nullptr, nullptr);
    Layout layout;
    TagList tags;
    EXPECT_THROW(layout.Encode(tags), LbxError);
    SettingsBlocks::Install<MagData, PrintSettings>();
    EXPECT_NO_THROW(layout.Encode(tags));
}

TEST_F(LayoutTest, PrintersAreCheckedForTheEncodingsTheLayoutAsksFor)
{
    Layout layout;
    QString message = QStringLiteral("untouched");
    // A layout that asks for no encoding accepts the printer, and the message is left alone; it is
    // filled in only on a refusal.
    EXPECT_TRUE(layout.CanWePrintTo(QStringLiteral("Office laser"), message));
    EXPECT_EQ(message, QStringLiteral("untouched"));

    layout.MifareInfo().SetEnabled(true);
    layout.MifareInfo().SetMadMode(2);
    // The decision rests on the printer's name: this one is accepted for MIFARE, while the office
    // printer is refused with a message that quotes its name.
    EXPECT_TRUE(layout.CanWePrintTo(QStringLiteral("HDP5000 Card Printer"), message));
    EXPECT_EQ(message, QStringLiteral("untouched"));
    EXPECT_FALSE(layout.CanWePrintTo(QStringLiteral("Office laser"), message));
    EXPECT_EQ(message, QStringLiteral("I do not know how to encode MiFare to 'Office laser'."));
}
