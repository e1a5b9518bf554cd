// Common attributes: the defaults, the common block written entry by entry, reading it back
// (absent tags, conversions, unknown tags, a missing end tag), the resize rules, resizing by grab
// point, the containment tests, pulling strays back onto the card, the copy and the shape block
// of the card definition.
#include "layout/CommonAttrbutes.h"
#include "ErrorNumber.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/XMLStringList.h"
#include "layout/CardDefinitionTestSupport.h"
#include "layout/ElementTestSupport.h"
#include "layout/PointSet.h"
#include "layout/TagList.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ElementTesting;

// The rule is set last and does not change the sides already stored. Tests can therefore build
// rectangles that break their rule, such as 10 x 10 under Portrait or 0 x 10 under Proportional.
CommonAttrbutes Rect(double x, double y, double width, double height, qint32 rule = CommonAttrbutes::Free)
{
    CommonAttrbutes attribs;
    attribs.SetX(x);
    attribs.SetY(y);
    attribs.SetWidthValue(width);
    attribs.SetHeightValue(height);
    attribs.SetResizeInfo(rule);
    return attribs;
}

void ExpectRect(const CommonAttrbutes& attribs, double x, double y, double width, double height)
{
    // The tolerance allows for the rounding of decimal fractions such as 85.6 - 2, far below any
    // difference the tests are after.
    EXPECT_NEAR(attribs.X(), x, 1e-9);
    EXPECT_NEAR(attribs.Y(), y, 1e-9);
    EXPECT_NEAR(attribs.Width(), width, 1e-9);
    EXPECT_NEAR(attribs.Height(), height, 1e-9);
}

// Decodes the entries as a block whose opening tag 7 the caller has already taken.
void DecodeBlock(CommonAttrbutes& attribs, const std::vector<Entry>& entries, ErrorDetails& errors)
{
    // The iterator is started after the list is filled, and Decode goes on from wherever it
    // stands. Exceptions pass through to the caller, while messages about unknown tags gather in
    // errors.
    TagList tags;
    Fill(tags, entries);
    tags.StartIterator();
    attribs.Decode(tags, errors);
}

// The entries in the order Encode writes them, which is not numeric: 15 comes before 13. Both the
// codes and the kinds of the values count. Other tests rely on positions here, with tag 8 at index
// 1 and the closing tag 10 last, so a new entry has to be placed with them in mind.
const std::vector<Entry> DefaultBlock{
    Empty(7),     {8, Variant(0.0)}, {9, Variant(0.0)}, {11, Variant(20.0)}, {12, Variant(20.0)},
    {15, I32(2)}, {13, I32(-1)},     {14, I32(0)},      {17, I16(5)},        {20, Variant(false)},
    {25, I16(1)}, {53, I16(0)},      Empty(10),
};

// The identifier, the expression and the visible flag have their default values here and are not
// written, which leaves eleven entries between the opening 7 and the closing 10.
TEST(CommonAttrbutesTest, NewRecordHasTheDefaultsAndWritesElevenTagsInItsBlock)
{
    const CommonAttrbutes attribs;
    ExpectRect(attribs, 0, 0, 20, 20);
    EXPECT_EQ(attribs.ResizeInfo(), CommonAttrbutes::Free);
    EXPECT_EQ(attribs.FillColour(), -1);
    EXPECT_EQ(attribs.PenColour(), 0);
    EXPECT_EQ(attribs.BorderThickness(), 0);
    EXPECT_FALSE(attribs.Edited());
    EXPECT_EQ(attribs.LayerId(), 5);
    EXPECT_FALSE(attribs.Locked());
    EXPECT_EQ(attribs.Side(), 1);
    EXPECT_TRUE(attribs.IdString().isEmpty());
    EXPECT_TRUE(attribs.VisibleExpression().isEmpty());
    EXPECT_TRUE(attribs.Visible());
    EXPECT_EQ(attribs.CardDesign(), nullptr);

    TagList tags;
    attribs.Encode(tags);
    ExpectEntries(tags, DefaultBlock);
}

// Tags 103, 104 and 105 are written when their value differs from the default, and always in this
// order before the closing tag.
TEST(CommonAttrbutesTest, IdentifierExpressionAndHiddenFlagFollowTheBorderWhenSet)
{
    CommonAttrbutes attribs;
    attribs.SetVisible(false);
    attribs.SetIdString("A1");
    TagList tags;
    attribs.Encode(tags);
    // Everything but the closing tag is taken over, so that the optional entries can be added
    // before tag 10 follows again.
    std::vector<Entry> expected(DefaultBlock.begin(), DefaultBlock.end() - 1);
    expected.push_back({103, Variant("A1")});
    expected.push_back({105, Variant(false)});
    expected.push_back(Empty(10));
    ExpectEntries(tags, expected);

    attribs.SetVisibleExpression("Visitor.Type = \"VIP\"");
    TagList withExpression;
    attribs.Encode(withExpression);
    // At this point the list ends with 103, 105 and 10. Two places before the end is the position
    // of 105, so the expression lands between the identifier and the visible flag.
    expected.insert(expected.end() - 2, {104, Variant("Visitor.Type = \"VIP\"")});
    ExpectEntries(withExpression, expected);
}

TEST(CommonAttrbutesTest, EveryFieldButTheChangedFlagAndLayoutSurvivesTheFile)
{
    // The values differ from the defaults, so a field lost on the way would show up as a default.
    // The sides are unequal although the rule is Square: reading must restore the stored sides and
    // not apply the rule to them.
    CommonAttrbutes attribs = Rect(1.25, 2.5, 30.75, 40.125, CommonAttrbutes::Square);
    attribs.SetFillColour(0x00FF8040);
    attribs.SetPenColour(0x123456);
    attribs.SetBorderThickness(-1);
    attribs.SetEdited(true);
    attribs.SetLayerId(12);
    attribs.SetLocked(true);
    attribs.SetSide(2);
    attribs.SetIdString("Photo 1");
    attribs.SetVisibleExpression("[Visitor.Type]");
    attribs.SetVisible(false);
    TagList written;
    attribs.Encode(written);
    written.AddTag(62, Variant(true)); // the entry that follows the block

    TagList tags;
    ThroughText(written, tags);
    tags.StartIterator();
    // The caller takes the opening tag, as it has to find out from it which block follows; Decode
    // starts with the first entry inside.
    ASSERT_EQ(tags.GetNextTag(), 7);
    CommonAttrbutes read;
    ErrorDetails errors;
    read.Decode(tags, errors);
    EXPECT_TRUE(errors.IsEmpty());
    // Decode must consume the closing tag and nothing beyond it, or the reader of the next entry
    // would lose its place.
    EXPECT_EQ(tags.GetNextTag(), 62) << "the block ends at its tag 10";

    ExpectRect(read, 1.25, 2.5, 30.75, 40.125);
    EXPECT_EQ(read.ResizeInfo(), CommonAttrbutes::Square);
    EXPECT_EQ(read.FillColour(), 0x00FF8040);
    EXPECT_EQ(read.PenColour(), 0x123456);
    EXPECT_EQ(read.BorderThickness(), -1);
    // The flag was set before writing but has no entry in the block, so a record that was just
    // read counts as unchanged.
    EXPECT_FALSE(read.Edited());
    EXPECT_EQ(read.LayerId(), 12);
    EXPECT_TRUE(read.Locked());
    EXPECT_EQ(read.Side(), 2);
    EXPECT_EQ(read.IdString(), "Photo 1");
    EXPECT_EQ(read.VisibleExpression(), "[Visitor.Type]");
    EXPECT_FALSE(read.Visible());

    // Writing the record that was read must give the same entries again, including their order and
    // kinds.
    TagList again;
    read.Encode(again);
    TagList original;
    attribs.Encode(original);
    ExpectEntries(again, EntriesOf(original));
}

// A block may leave out entries, and then the record keeps what it held before. Only X differs
// from the default block here: 12.5 in place of 0.
TEST(CommonAttrbutesTest, AbsentTagsKeepTheirValues)
{
    CommonAttrbutes attribs;
    ErrorDetails errors;
    DecodeBlock(attribs, {{8, Variant(12.5)}, Empty(10)}, errors);
    EXPECT_TRUE(errors.IsEmpty());
    TagList tags;
    attribs.Encode(tags);
    std::vector<Entry> expected = DefaultBlock;
    expected[1] = {8, Variant(12.5)};
    ExpectEntries(tags, expected);
}

// The reader accepts a value stored as another kind and converts it to the field's own: the text
// "7" becomes the width 7, the number 42 the identifier "42", and 0 the hidden state.
TEST(CommonAttrbutesTest, ValuesOfAnotherKindAreConverted)
{
    CommonAttrbutes attribs;
    ErrorDetails errors;
    DecodeBlock(attribs,
                {{8, I16(12)},
                 {11, Variant("7")},
                 {13, I16(-1)},
                 {15, Variant(1.0)},
                 {17, Variant(6.5)},
                 {20, I32(1)},
                 {25, I32(2)},
                 {103, I32(42)},
                 {105, I16(0)},
                 Empty(10)},
                errors);
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_EQ(attribs.X(), 12);
    EXPECT_EQ(attribs.Width(), 7);
    EXPECT_EQ(attribs.FillColour(), -1);
    EXPECT_EQ(attribs.ResizeInfo(), 1);
    EXPECT_EQ(attribs.LayerId(), 6); // halves go to the even neighbour
    EXPECT_TRUE(attribs.Locked());
    EXPECT_EQ(attribs.Side(), 2);
    EXPECT_EQ(attribs.IdString(), "42");
    EXPECT_FALSE(attribs.Visible());
}

// A value that cannot become the field's kind ends the read with an exception, unlike an unknown
// tag, which is merely noted. 70000 is too large for a 16-bit layer and 3e10 for a 32-bit colour,
// so both overflow; "abc" and "maybe" are no number and no truth value.
TEST(CommonAttrbutesTest, ValuesThatDoNotConvertFailTheRead)
{
    struct Case
    {
        Entry entry;
        int error;
    };
    const Case cases[] = {
        {{8, Variant("abc")}, LbxError::TypeMismatch},
        {{17, I32(70000)}, LbxError::Overflow},
        {{13, Variant(3e10)}, LbxError::Overflow},
        {{20, Variant("maybe")}, LbxError::TypeMismatch},
    };
    for (const Case& c : cases) {
        CommonAttrbutes attribs;
        ErrorDetails errors;
        EXPECT_EQ(ErrorNumberOf([&] { DecodeBlock(attribs, {c.entry, Empty(10)}, errors); }), c.error) << c.entry.code;
    }
}

// Each unknown tag adds one line to the errors, and the reading goes on: Y comes after both of
// them and is still taken. Tag 0 counts as unknown like any other.
TEST(CommonAttrbutesTest, UnknownTagsAreCollectedAndSkipped)
{
    CommonAttrbutes attribs;
    ErrorDetails errors;
    DecodeBlock(attribs, {{8, Variant(5.0)}, {200, Variant("x")}, {0, I32(3)}, {9, Variant(6.0)}, Empty(10)}, errors);
    EXPECT_EQ(errors.ErrorMsg(), "Unknown tag\r\nUnknown tag\r\n");
    EXPECT_EQ(attribs.X(), 5);
    EXPECT_EQ(attribs.Y(), 6);
}

TEST(CommonAttrbutesTest, BlockWithoutEndTagEndsWithTheList)
{
    CommonAttrbutes attribs;
    ErrorDetails errors;
    TagList tags;
    // There is no tag 10 in this list, so the end of the list has to stop the loop.
    tags.AddTag(8, Variant(1.0));
    tags.StartIterator();
    attribs.Decode(tags, errors);
    EXPECT_EQ(attribs.X(), 1);
    EXPECT_FALSE(tags.MoreTags());
    attribs.Decode(tags, errors); // nothing left to read
    EXPECT_TRUE(errors.IsEmpty());
}

// Square takes the shorter side, so a 30 x 10 drag gives 10 x 10. Portrait makes the width 0.8 of
// the height: 25 gives 20, whatever the drag's own width. Proportional keeps the earlier ratio: 20
// x 10 dragged to a height of 30 becomes 60 x 30. The corners may come in either order, as the
// smaller coordinates become X and Y.
TEST(CommonAttrbutesTest, SetPositionAppliesTheResizeRule)
{
    struct Case
    {
        const char* name;
        qint32 rule;
        double width, height; // before (the Proportional rule keeps their ratio)
        double x1, y1, x2, y2;
        double x, y, w, h; // after
    };
    const Case cases[] = {
        {"square, wide drag", CommonAttrbutes::Square, 20, 20, 0, 0, 30, 10, 0, 0, 10, 10},
        {"square, tall drag", CommonAttrbutes::Square, 20, 20, 0, 0, 10, 30, 0, 0, 10, 10},
        {"square, corners given backwards", CommonAttrbutes::Square, 20, 20, 30, 10, 0, 0, 0, 0, 10, 10},
        {"portrait", CommonAttrbutes::Portrait, 20, 20, 0, 0, 40, 25, 0, 0, 20, 25},
        {"free", CommonAttrbutes::Free, 20, 20, 5, 6, 1, 2, 1, 2, 4, 4},
        {"proportional", CommonAttrbutes::Proportional, 20, 10, 0, 0, 100, 30, 0, 0, 60, 30},
        {"unknown rule restricts nothing", 7, 20, 20, 0, 0, 30, 10, 0, 0, 30, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The element starts away from the dragged corners, so its old position cannot be mistaken
        // for the new one.
        CommonAttrbutes attribs = Rect(50, 50, c.width, c.height, c.rule);
        PointSet points;
        points.Add(c.x1, c.y1);
        points.Add(c.x2, c.y2);
        attribs.SetPosition(points);
        ExpectRect(attribs, c.x, c.y, c.w, c.h);
    }
}

// With a side of zero there is no ratio to keep, so the rule fails with a division by zero,
// whichever of the two sides is missing. The failure has to come before anything is stored:
// position, sides and the caller's points must be as they were.
TEST(CommonAttrbutesTest, ProportionalRuleOnACollapsedElementFailsAndChangesNothing)
{
    for (const auto& [width, height] : {std::pair{0.0, 10.0}, std::pair{10.0, 0.0}, std::pair{0.0, 0.0}}) {
        CommonAttrbutes attribs = Rect(5, 6, width, height, CommonAttrbutes::Proportional);
        PointSet points;
        points.Add(0, 0);
        points.Add(30, 30);
        EXPECT_EQ(ErrorNumberOf([&] { attribs.SetPosition(points); }), LbxError::DivisionByZero);
        EXPECT_EQ(ErrorNumberOf([&] { attribs.SetHeight(40); }), LbxError::DivisionByZero);
        EXPECT_EQ(ErrorNumberOf([&] { attribs.SetWidth(40); }), LbxError::DivisionByZero);
        PointSet resized;
        EXPECT_EQ(ErrorNumberOf([&] { attribs.CalculateResize(7, 0, 5, 5, resized); }), LbxError::DivisionByZero);
        EXPECT_EQ(resized.Count(), 0);
        ExpectRect(attribs, 5, 6, width, height);
    }
    CommonAttrbutes attribs;
    PointSet empty;
    // A set without points has an error of its own, which is raised under the Free rule too and
    // leaves the default rectangle alone.
    EXPECT_EQ(ErrorNumberOf([&] { attribs.SetPosition(empty); }), PointSet::NoPointsError);
    ExpectRect(attribs, 0, 0, 20, 20);
}

// Under Proportional the height leads: a height of 20 turns 20 x 10 into 40 x 20, whereas a new
// width of 30 is overruled, since the unchanged height of 10 still gives 20. Portrait derives the
// width from the height as well, 25 giving 20, and Square makes both sides equal. X and Y stay
// where they are.
TEST(CommonAttrbutesTest, NewHeightOrWidthFollowsTheRule)
{
    struct Case
    {
        const char* name;
        qint32 rule;
        double width, height;
        // Chooses the setter that receives the value: SetHeight when true, SetWidth when false.
        bool setHeight;
        double value;
        double w, h;
    };
    const Case cases[] = {
        {"proportional height", CommonAttrbutes::Proportional, 20, 10, true, 20, 40, 20},
        {"proportional width is dictated by the height", CommonAttrbutes::Proportional, 20, 10, false, 30, 20, 10},
        {"portrait height", CommonAttrbutes::Portrait, 10, 10, true, 25, 20, 25},
        {"square width", CommonAttrbutes::Square, 20, 20, false, 10, 10, 10},
        {"free width", CommonAttrbutes::Free, 20, 10, false, 30, 30, 10},
        {"free height", CommonAttrbutes::Free, 20, 10, true, 3, 20, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommonAttrbutes attribs = Rect(4, 8, c.width, c.height, c.rule);
        if (c.setHeight)
            attribs.SetHeight(c.value);
        else
            attribs.SetWidth(c.value);
        ExpectRect(attribs, 4, 8, c.w, c.h);
    }
}

// A side may be dragged until it is exactly zero but not past the opposite side. With a height of
// 15, moving the top down by 15 is taken and by 15.01 refused. Corner points apply this limit to
// both directions, and one that goes too far refuses the whole drag.
TEST(CommonAttrbutesTest, CalculateResizeByGrabPoint)
{
    struct Case
    {
        // Points 1 to 4 are the top, right, bottom and left edges; 5 to 8 are the corners top
        // left, top right, bottom right and bottom left.
        qint16 grab;
        double dx, dy;
        bool taken;
        double x = 0, y = 0, w = 0, h = 0; // the rectangle the points give
    };
    // The element: X 10, Y 10, 20 x 15 (Right 30, Bottom 25), free.
    const Case cases[] = {
        {1, 0, 5, true, 10, 15, 20, 10},
        {1, 0, 15, true, 10, 25, 20, 0},
        {1, 0, 15.01, false},
        {2, 5, 0, true, 10, 10, 25, 15},
        {2, -20, 0, true, 10, 10, 0, 15},
        {2, -20.01, 0, false},
        {3, 0, -15, true, 10, 10, 20, 0},
        {3, 0, -15.01, false},
        {4, 20, 0, true, 30, 10, 0, 15},
        {4, 20.01, 0, false},
        {5, -5, -5, true, 5, 5, 25, 20},
        {5, 20.01, 0, false},
        {5, 0, 15.01, false},
        {6, 5, -5, true, 10, 5, 25, 20},
        {6, -20.01, 0, false},
        {6, 0, 15.01, false},
        {7, 5, -3, true, 10, 10, 25, 12},
        {7, -20, 0, true, 10, 10, 0, 15},
        {7, -25, 0, false},
        {7, 0, -15.01, false},
        {8, -5, 5, true, 5, 10, 25, 20},
        {8, 20.01, 0, false},
        {8, 0, -15.01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("grab point " + std::to_string(c.grab) + " by " + std::to_string(c.dx) + ", " +
                     std::to_string(c.dy));
        const CommonAttrbutes attribs = Rect(10, 10, 20, 15);
        PointSet points;
        ASSERT_EQ(attribs.CalculateResize(c.grab, 0, c.dx, c.dy, points), c.taken);
        // The calculation leaves the element alone; its result is in the points, and the change
        // happens when they are given to SetPosition.
        ExpectRect(attribs, 10, 10, 20, 15);
        if (!c.taken) {
            // A refused drag adds no points, so the caller has no half-finished rectangle to
            // apply.
            EXPECT_EQ(points.Count(), 0);
            continue;
        }
        ASSERT_EQ(points.Count(), 2);
        // The two points may come in any corner order, so the comparison goes through SetPosition,
        // the way they are meant to be used.
        CommonAttrbutes result = attribs;
        result.SetPosition(points);
        ExpectRect(result, c.x, c.y, c.w, c.h);
    }
}

TEST(CommonAttrbutesTest, CalculateResizeKeepsTheRuleAndIgnoresTheMoveHandle)
{
    const CommonAttrbutes portrait = Rect(10, 10, 12, 15, CommonAttrbutes::Portrait);
    PointSet points;
    // The drag of 5 down makes the height 20, and Portrait then wants a width of 0.8 x 20 = 16.
    // The moving corner is thus at 26, 30, and the drag of 10 to the right, which would have given
    // a width of 22, has no effect.
    ASSERT_TRUE(portrait.CalculateResize(7, 1, 10, 5, points));
    // The fixed corner first, then the moving one with the width following the height.
    EXPECT_EQ(points.X(0), 10);
    EXPECT_EQ(points.Y(0), 10);
    EXPECT_DOUBLE_EQ(points.X(1), 26);
    EXPECT_DOUBLE_EQ(points.Y(1), 30);

    // Grab points outside 1 to 8 resize nothing, yet the call returns true. A caller must
    // therefore look at the number of points before using them, as SetPosition fails on an empty
    // set.
    for (const qint16 grab : {0, 9, -1}) {
        PointSet none;
        EXPECT_TRUE(portrait.CalculateResize(grab, 0, 5, 5, none));
        EXPECT_EQ(none.Count(), 0);
    }
}

TEST(CommonAttrbutesTest, ContainmentTests)
{
    // The element covers 10 to 30 in both directions.
    const CommonAttrbutes attribs = Rect(10, 10, 20, 20);
    struct Case
    {
        double x1, y1, x2, y2;
        bool contained, anyPart;
    };
    // Edges count as inside, so the area 10 to 30 contains the element and one ending at 29.99
    // does not. IsAnyPartInWithin asks whether the element's outline meets the area: touching at
    // the corner 30, 30 is enough, but the area 15 to 20 lies wholly in the interior, meets no
    // edge and gives false. Moved to begin at x 10, it touches the left edge and gives true.
    const Case cases[] = {
        {0, 0, 30, 30, true, true},       {0, 0, 29.99, 30, false, true},   {10, 10, 30, 30, true, true},
        {10.01, 0, 40, 40, false, true},  {0, 0, 5, 5, false, false},       {15, 15, 20, 20, false, false},
        {5, 5, 15, 15, false, true},      {30, 30, 40, 40, false, true},    {10, 15, 20, 20, false, true},
        {30.01, 0, 40, 40, false, false}, {0, 30.01, 40, 40, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(attribs.ContainedWithin(c.x1, c.y1, c.x2, c.y2), c.contained)
            << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2;
        EXPECT_EQ(attribs.IsAnyPartInWithin(c.x1, c.y1, c.x2, c.y2), c.anyPart)
            << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2;
    }
}

// An element that has left the card on the left or at the top comes back to 1. One that has left
// it on the right or at the bottom comes back to 2 short of that edge: 85.6 - 2 = 83.6 and 53.98 -
// 2 = 51.98. A side that is too long shrinks to 95 percent of the card's, 0.95 x 85.6 = 81.32.
TEST(CommonAttrbutesTest, EnsureVisibleBringsStraysBackOntoTheCard)
{
    struct Case
    {
        const char* name;
        double x, y, w, h;
        double ex, ey, ew, eh;
    };
    // There is some tolerance before an element is moved: at X -21 with width 20 its right edge is
    // at -1 and it stays, and so does one starting at 90, beyond the card's 85.6.
    const Case cases[] = {
        {"far left", -30, 5, 20, 10, 1, 5, 20, 10},
        {"just touching the margin on the left", -21, 5, 20, 10, -21, 5, 20, 10},
        {"far up", 5, -30, 20, 10, 5, 1, 20, 10},
        {"beyond the right", 95, 5, 20, 10, 83.6, 5, 20, 10},
        {"inside the right margin", 90, 5, 20, 10, 90, 5, 20, 10},
        {"beyond the bottom", 5, 60, 20, 10, 5, 51.98, 20, 10},
        {"too wide", 5, 5, 140, 10, 5, 5, 81.32, 10},
        {"too tall", 5, 5, 20, 90, 5, 5, 20, 51.281},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommonAttrbutes attribs = Rect(c.x, c.y, c.w, c.h);
        attribs.EnsureVisible(85.6, 53.98);
        ExpectRect(attribs, c.ex, c.ey, c.ew, c.eh);
    }
}

TEST(CommonAttrbutesTest, CopyOfCopiesEveryFieldAndIsIndependent)
{
    // The fields get values other than the defaults, so one that CopyOf forgot would be noticed. A
    // field added to the class needs a line here and a check below.
    CommonAttrbutes attribs = Rect(1, 2, 3, 4, CommonAttrbutes::Proportional);
    attribs.SetFillColour(255);
    attribs.SetPenColour(-1);
    attribs.SetBorderThickness(6);
    attribs.SetEdited(true);
    attribs.SetLayerId(3);
    attribs.SetLocked(true);
    attribs.SetSide(2);
    attribs.SetIdString("Logo");
    attribs.SetVisibleExpression("x");
    attribs.SetVisible(false);
    int owner = 0;
    Layout* layout = reinterpret_cast<Layout*>(&owner); // only kept, never used
    attribs.SetCardDesign(layout);

    const std::shared_ptr<CommonAttrbutes> copy = attribs.CopyOf();
    ExpectRect(*copy, 1, 2, 3, 4);
    EXPECT_EQ(copy->ResizeInfo(), CommonAttrbutes::Proportional);
    EXPECT_EQ(copy->FillColour(), 255);
    EXPECT_EQ(copy->PenColour(), -1);
    EXPECT_EQ(copy->BorderThickness(), 6);
    // The changed flag is copied, although Encode leaves it out of the block.
    EXPECT_TRUE(copy->Edited());
    EXPECT_EQ(copy->LayerId(), 3);
    EXPECT_TRUE(copy->Locked());
    EXPECT_EQ(copy->Side(), 2);
    EXPECT_EQ(copy->IdString(), "Logo");
    EXPECT_EQ(copy->VisibleExpression(), "x");
    EXPECT_FALSE(copy->Visible());
    // The copy refers to the same layout object; the layout itself is not duplicated.
    EXPECT_EQ(copy->CardDesign(), layout);

    // Changes to the copy must not reach the original, so the two may share no state behind these
    // fields.
    copy->DeltaMove(10, 20);
    copy->SetIdString("Other");
    EXPECT_EQ(attribs.X(), 1);
    EXPECT_EQ(attribs.Y(), 2);
    EXPECT_EQ(attribs.IdString(), "Logo");
    EXPECT_EQ(copy->X(), 11);
    EXPECT_EQ(copy->Y(), 22);
}

// At 254 dpi a millimetre is 10 pixels.
TEST(CommonAttrbutesTest, ShapeBlockGivesTheRectangleInPixelsColoursLayerAndBorder)
{
    // The position has fractions on purpose: 12.25 mm become 122.5 pixels, which shows that the
    // block does not round to whole pixels.
    CommonAttrbutes placed = Rect(3.5, 12.25, 40, 7.5);
    // Colours are stored with red in the lowest byte, while the block writes red first. The bytes
    // are thus reversed: 0x0080FF becomes #FF8000, and the pen's 0x123456 becomes #563412.
    placed.SetFillColour(0x0080FF);
    placed.SetPenColour(0x123456);
    placed.SetLayerId(11);
    placed.SetBorderThickness(-1);
    struct Case
    {
        const char* name;
        CommonAttrbutes attribs;
        QStringList expected;
    };
    // The default side of 20 mm gives 200 pixels. The fill colour -1 is written as a plain number
    // and not as a colour, whereas the pen colour 0 is written out to six digits. The order of the
    // lines is part of the expectation, with top before left.
    const Case cases[] = {
        {"new record",
         CommonAttrbutes(),
         {"<shape>", "   <top>0</top>", "   <left>0</left>", "   <width>200</width>", "   <height>200</height>",
          "   <bgcolor>-1</bgcolor>", "   <color>#000000</color>", "   <layer>5</layer>",
          "   <borderthickness>0</borderthickness>", "</shape>"}},
        {"placed and coloured",
         placed,
         {"<shape>", "   <top>122.5</top>", "   <left>35</left>", "   <width>400</width>", "   <height>75</height>",
          "   <bgcolor>#FF8000</bgcolor>", "   <color>#563412</color>", "   <layer>11</layer>",
          "   <borderthickness>-1</borderthickness>", "</shape>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XMLStringList xml;
        DpiBureauConverter converter(254);
        c.attribs.OutputXML(xml, converter);
        EXPECT_EQ(CardDefinitionTesting::LinesOf(xml), c.expected);
        // Back at 0, the list shows that the block closed the shape tag it opened.
        EXPECT_EQ(xml.CurrentIndex(), 0);
    }
}

TEST(CommonAttrbutesTest, ShapeBlockPassesTheConvertersFailureOn)
{
    // The conversion to pixels is the one thing OutputXML has to ask the converter for, so a
    // failure there is enough to test how errors travel.
    class FailingConverter : public BureauConverter
    {
    public:
        Variant BureauDistanceAsPixels(double) override { throw LbxError(LbxError::Overflow); }
    };
    XMLStringList xml;
    FailingConverter converter;
    // OutputXML neither swallows the exception nor turns it into another: the caller sees the
    // converter's own error number.
    EXPECT_EQ(ErrorNumberOf([&] { CommonAttrbutes().OutputXML(xml, converter); }), LbxError::Overflow);
}

} // namespace
