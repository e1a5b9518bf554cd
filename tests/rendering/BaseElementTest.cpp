// The helper every element kind keeps: its defaults, the attributes it creates on first use, the
// hit test, resizing by grab point, aligning, moving and the changed flag, and that a kind hands
// these to it.
#include "rendering/BaseElement.h"
#include "foundation/LbxError.h"
#include "foundation/RecordingNotifier.h"
#include "layout/ElementTestSupport.h"
#include "layout/PointSet.h"
#include "layout/RubberInfo.h"
#include "rendering/BoxElement.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using namespace ElementTesting;

// Writes through the pointer Element_Attribs returns, so it relies on that being the element's own
// object and not a copy.
void SetRect(Element& element, double x, double y, double width, double height)
{
    CommonAttrbutes& attribs = *element.Element_Attribs();
    attribs.SetX(x);
    attribs.SetY(y);
    attribs.SetWidthValue(width);
    attribs.SetHeightValue(height);
}

// The tolerance is needed because results such as 85.6 - 20 have no exact binary form.
void ExpectRect(Element& element, double x, double y, double width, double height)
{
    const CommonAttrbutes& attribs = *element.Element_Attribs();
    EXPECT_NEAR(attribs.X(), x, 1e-9);
    EXPECT_NEAR(attribs.Y(), y, 1e-9);
    EXPECT_NEAR(attribs.Width(), width, 1e-9);
    EXPECT_NEAR(attribs.Height(), height, 1e-9);
}

// The notifier is declared before the scope that takes it by reference, so it is built first and
// destroyed last.
class BaseElementTest : public ::testing::Test
{
protected:
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
};

TEST_F(BaseElementTest, HelperAnswersTheEmptyDefaultsAndWritesOnlyTheCommonBlock)
{
    BaseElement helper;
    EXPECT_EQ(helper.Element_ElementName(), "");
    EXPECT_EQ(helper.Element_ElementType(), 0);
    EXPECT_TRUE(helper.Element_Edit().IsEmpty());
    EXPECT_FALSE(helper.Element_HasEditor());
    EXPECT_FALSE(helper.Element_ElementSpecific(0, Variant()));
    EXPECT_EQ(helper.Element_GetAdditionalDescription(), "");
    EXPECT_EQ(helper.Element_GetTextAttributes(), nullptr);
    EXPECT_EQ(helper.Element_Clone(), nullptr);
    EXPECT_FALSE(helper.Element_ResinBlack());

    TagList tags;
    helper.Element_Encode(tags);
    // A kind's record has a type entry 0 in front of this block and an empty entry 1 at its end;
    // the helper writes neither.
    ExpectEntries(tags, DefaultCommonBlock());

    ErrorDetails errors;
    tags.StartIterator();
    helper.Element_Decode(tags, errors);
    // The iterator still stands before the first entry, where StartIterator put it. A decode that
    // had taken even one entry would leave that entry's tag here.
    EXPECT_EQ(tags.GetTag(), -1) << "the helper reads nothing";
}

TEST_F(BaseElementTest, AttributesAreCreatedOnceAndReplacedAsAnObject)
{
    BaseElement helper;
    const std::shared_ptr<CommonAttrbutes> first = helper.Element_Attribs();
    ASSERT_NE(first, nullptr);
    // Compares the pointers: the second call must hand out the same object, or values set through
    // the first would be lost.
    EXPECT_EQ(helper.Element_Attribs(), first);

    auto replacement = std::make_shared<CommonAttrbutes>();
    replacement->SetX(42);
    helper.Element_SetAttribs(replacement);
    EXPECT_EQ(helper.Element_Attribs(), replacement);
    replacement->SetY(7); // shared, not copied
    EXPECT_EQ(helper.Element_Attribs()->Y(), 7);

    // Null takes the replacement away; the next request makes a new object, so X is 0 again and
    // not 42.
    helper.Element_SetAttribs(nullptr);
    ASSERT_NE(helper.Element_Attribs(), nullptr);
    EXPECT_EQ(helper.Element_Attribs()->X(), 0);
}

TEST_F(BaseElementTest, IsAtIncludesTheEdgesAndNothingBeyond)
{
    BoxElement box;
    SetRect(box, 10, 10, 20, 15);
    struct Case
    {
        double x, y;
        bool at;
    };
    // The box spans 10 to 30 across and 10 to 25 down. The corners and edges count as hits, a
    // thousandth outside does not.
    const Case cases[] = {{10, 10, true},     {30, 25, true},     {30, 10, true},     {10, 25, true},
                          {20, 10, true},     {20, 17, true},     {9.999, 17, false}, {30.001, 17, false},
                          {20, 9.999, false}, {20, 25.001, false}};
    for (const Case& c : cases)
        EXPECT_EQ(box.Element_IsAt(c.x, c.y), c.at) << c.x << ", " << c.y;
}

TEST_F(BaseElementTest, ResizeAppliesTheDragOfTheGrabPoint)
{
    struct Case
    {
        qint16 grab;
        double dx, dy;
        bool taken;
        double x, y, w, h;
    };
    // Grab 7 moves the right and bottom sides: 20 + 5 = 25 and 15 - 3 = 12. A drag of -25 would
    // leave a width of -5 and is refused as a whole, while -20 leaves exactly 0 and is taken. Grab
    // 1 moves the top from 10 to 15, so the height falls to 10 and the bottom stays at 25. Grab 5
    // moves the left side, and 20.01 would carry it past the right one.
    const Case cases[] = {
        {7, 5, -3, true, 10, 10, 25, 12}, {7, -25, 0, false, 10, 10, 20, 15},   {7, -20, 0, true, 10, 10, 0, 15},
        {1, 0, 5, true, 10, 15, 20, 10},  {5, 20.01, 0, false, 10, 10, 20, 15},
    };
    for (const Case& c : cases) {
        // Each case starts from a new box, so a refused drag is compared with the starting
        // rectangle and not with an earlier result.
        BoxElement box;
        SetRect(box, 10, 10, 20, 15);
        RubberInfo rubber;
        rubber.SetIndex(c.grab);
        EXPECT_EQ(box.Element_Resize(c.dx, c.dy, rubber), c.taken) << c.grab << " by " << c.dx << ", " << c.dy;
        ExpectRect(box, c.x, c.y, c.w, c.h);
    }

    // The move handle gives no rectangle to take.
    BoxElement box;
    // A new RubberInfo has index 0. That is answered with an exception, unlike a drag that is too
    // long, which returns false.
    RubberInfo rubber;
    try {
        box.Element_Resize(1, 1, rubber);
        ADD_FAILURE() << "grab point 0 resized";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), PointSet::NoPointsError);
    }
    // The rectangle of a new box, untouched by the failed call.
    ExpectRect(box, 0, 0, 20, 20);
}

TEST_F(BaseElementTest, ResizeKeepsTheElementsRule)
{
    BoxElement box;
    SetRect(box, 10, 10, 12, 15);
    // The free drag would give 22 by 20. Under Portrait the height of 20 stands and the width
    // becomes four fifths of it, 16, the same ratio as 12 to 15.
    box.Element_Attribs()->SetResizeInfo(CommonAttrbutes::Portrait);
    RubberInfo rubber;
    rubber.SetIndex(7);
    ASSERT_TRUE(box.Element_Resize(10, 5, rubber));
    ExpectRect(box, 10, 10, 16, 20);
}

TEST_F(BaseElementTest, AlignToMovesRelativeToTheReferenceRectangle)
{
    // Far sides: 85.6 - 20 = 65.6 and 53.98 - 10 = 43.98. Centres: (85.6 - 20) / 2 = 32.8 and
    // (53.98 - 10) / 2 = 21.99. Operations 0 to 5 and 7 and 8 change one coordinate at most; 6 and
    // 9 set both.
    struct Case
    {
        qint32 operation;
        double x, y;
    };
    // A 20 x 10 element at (5, 7) against the card (0, 0, 85.6, 53.98).
    const Case cases[] = {{0, 0, 7},     {1, 65.6, 7},     {2, 5, 0},    {3, 5, 43.98}, {4, 32.8, 7},
                          {5, 5, 21.99}, {6, 32.8, 21.99}, {7, 32.8, 7}, {8, 5, 21.99}, {9, 32.8, 21.99}};
    for (const Case& c : cases) {
        SCOPED_TRACE("operation " + std::to_string(c.operation));
        BoxElement box;
        SetRect(box, 5, 7, 20, 10);
        box.Element_AlignTo(c.operation, 0, 0, 85.6, 53.98);
        ExpectRect(box, c.x, c.y, 20, 10);
    }
    EXPECT_TRUE(m_notifier.Messages().empty());
}

TEST_F(BaseElementTest, UnknownAlignOperationIsReportedAndMovesNothing)
{
    // The nearest values on either side of the known operations 0 to 9.
    for (const qint32 operation : {10, -1}) {
        BoxElement box;
        SetRect(box, 5, 7, 20, 10);
        box.Element_AlignTo(operation, 0, 0, 85.6, 53.98);
        ExpectRect(box, 5, 7, 20, 10);
    }
    // One message for each of the two calls: the operation is reported to the user and not thrown.
    ASSERT_EQ(m_notifier.Messages().size(), 2u);
    const RecordingNotifier::Message& shown = m_notifier.Messages().front();
    EXPECT_EQ(shown.kind, Notifier::Kind::Info);
    EXPECT_EQ(shown.text, "unknown align op");
    EXPECT_EQ(shown.title, QCoreApplication::applicationName());
}

TEST_F(BaseElementTest, MovingAndTheChangedFlagGoToTheAttributes)
{
    BoxElement box;
    SetRect(box, 5, 7, 20, 10);
    box.Element_DeltaMove(2.5, -7);
    ExpectRect(box, 7.5, 0, 20, 10);

    EXPECT_FALSE(box.Element_Edited());
    box.Element_SetEdited(true);
    // Set through the element and read from its attributes: both look at one flag.
    EXPECT_TRUE(box.Element_Attribs()->Edited());
    EXPECT_TRUE(box.Element_Edited());
    // The changed flag is never written.
    EXPECT_EQ(RecordOf(box).size(), RecordOf(*std::make_shared<BoxElement>()).size());
}

} // namespace
