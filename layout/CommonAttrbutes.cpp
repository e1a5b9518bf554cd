/*
 * Sizing runs through ApplyResizeRestriction, which holds one corner fixed and adjusts the other.
 * SetPosition, SetHeight and SetWidth store its result, while CalculateResize leaves the element
 * alone and hands the proposed corners to the caller. The Proportional rule takes its ratio from
 * the stored width and height, so a new size has to be worked out in locals and stored last.
 * Encode and Decode are a pair, with the start tag consumed before Decode begins. DeltaMove,
 * EnsureVisible and the plain value setters bypass the resize rule.
 */
#include "layout/CommonAttrbutes.h"

#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/XMLStringList.h"
#include "layout/BureauConverter.h"
#include "layout/PointSet.h"
#include "layout/TagList.h"

#include <cmath>

namespace {

// Tags of the common block.
enum : qint16
{
    // Codes 7 and 10 are absent because the header gives them to the start and end of the block.
    // Encode and Decode share these numbers, so a changed one would no longer match records
    // already written.
    XTag = 8,
    YTag = 9,
    WidthTag = 11,
    HeightTag = 12,
    FillColourTag = 13,
    PenColourTag = 14,
    ResizeInfoTag = 15,
    LayerIdTag = 17,
    LockedTag = 20,
    SideTag = 25,
    BorderThicknessTag = 53,
    IdStringTag = 103,
    VisibleExpressionTag = 104,
    VisibleTag = 105,
};

// Grab points: 0 the move handle, 1 to 4 the middles of the top, right, bottom and left edges,
// 5 to 8 the top-left, top-right, bottom-right and bottom-left corners.
enum : qint16
{
    TopGrab = 1,
    RightGrab = 2,
    BottomGrab = 3,
    LeftGrab = 4,
    TopLeftGrab = 5,
    TopRightGrab = 6,
    BottomRightGrab = 7,
    BottomLeftGrab = 8,
};

// The width of a Portrait element is its height divided by this.
constexpr double PortraitRatio = 1.25;

// Zero gives 0 rather than a direction, so an extent that has collapsed to nothing stays collapsed
// under the resize rules.
double Sgn(double value)
{
    return value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0);
}

} // namespace

// The top-left of the bounds is the fixed corner, so the rule moves the right or bottom edge.
// Under Square, bounds from (10, 10) to (40, 30) are 30 by 20; the smaller extent wins and the
// element becomes 20 by 20 at (10, 10).
void CommonAttrbutes::SetPosition(const PointSet& points)
{
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    points.Bounds(minX, minY, maxX, maxY);
    // The rule is applied before anything is stored, so a failure leaves the rectangle whole.
    ApplyResizeRestriction(minX, minY, maxX, maxY);
    m_x = minX;
    m_y = minY;
    m_width = maxX - minX;
    m_height = maxY - minY;
}

void CommonAttrbutes::Encode(TagList& tags) const
{
    tags.AddEmptyTag(BlockStartTag);
    tags.AddTag(XTag, Variant(m_x));
    tags.AddTag(YTag, Variant(m_y));
    tags.AddTag(WidthTag, Variant(m_width));
    tags.AddTag(HeightTag, Variant(m_height));
    tags.AddTag(ResizeInfoTag, Variant(m_resizeInfo));
    tags.AddTag(FillColourTag, Variant(m_fillColour));
    tags.AddTag(PenColourTag, Variant(m_penColour));
    tags.AddTag(LayerIdTag, Variant(m_layerId));
    tags.AddTag(LockedTag, Variant(m_locked));
    tags.AddTag(SideTag, Variant(m_side));
    tags.AddTag(BorderThicknessTag, Variant(m_borderThickness));
    // These three are left out at their default values, and Decode keeps the old value of an
    // absent tag. A record must therefore be decoded into a fresh object, or an earlier identifier
    // or hidden state would survive.
    if (!m_idString.isEmpty())
        tags.AddTag(IdStringTag, Variant(m_idString));
    if (!m_visibleExpression.isEmpty())
        tags.AddTag(VisibleExpressionTag, Variant(m_visibleExpression));
    if (!m_visible)
        tags.AddTag(VisibleTag, Variant(false));
    tags.AddEmptyTag(BlockEndTag);
}

void CommonAttrbutes::Decode(TagList& tags, ErrorDetails& errors)
{
    // Tags may come in any order, and each value is stored as soon as it converts. If a later one
    // throws, the attributes read before it have already changed.
    while (tags.MoreTags()) {
        const qint16 code = tags.GetNextTag();
        const Variant value = tags.GetValue();
        switch (code) {
        case XTag:
            m_x = value.ToDouble();
            break;
        case YTag:
            m_y = value.ToDouble();
            break;
        case WidthTag:
            m_width = value.ToDouble();
            break;
        case HeightTag:
            m_height = value.ToDouble();
            break;
        case ResizeInfoTag:
            m_resizeInfo = value.ToLong();
            break;
        case FillColourTag:
            m_fillColour = value.ToLong();
            break;
        case PenColourTag:
            m_penColour = value.ToLong();
            break;
        case LayerIdTag:
            m_layerId = value.ToInteger();
            break;
        case SideTag:
            m_side = value.ToInteger();
            break;
        case BorderThicknessTag:
            m_borderThickness = value.ToInteger();
            break;
        case LockedTag:
            m_locked = value.ToBoolean();
            break;
        case VisibleTag:
            m_visible = value.ToBoolean();
            break;
        case IdStringTag:
            m_idString = value.ToText();
            break;
        case VisibleExpressionTag:
            m_visibleExpression = value.ToText();
            break;
        // Returning here leaves the tags behind the block for the caller to read.
        case BlockEndTag:
            return;
        default:
            errors.AddLine(QStringLiteral("Unknown tag"));
            break;
        }
    }
}

// The four distances go through the converter; layer and border thickness are written as stored.
void CommonAttrbutes::OutputXML(XMLStringList& xml, BureauConverter& converter) const
{
    xml.AddOpenTag(QStringLiteral("shape"));
    xml.AddTagAndValue(QStringLiteral("top"), converter.BureauDistanceAsPixels(m_y));
    xml.AddTagAndValue(QStringLiteral("left"), converter.BureauDistanceAsPixels(m_x));
    xml.AddTagAndValue(QStringLiteral("width"), converter.BureauDistanceAsPixels(m_width));
    xml.AddTagAndValue(QStringLiteral("height"), converter.BureauDistanceAsPixels(m_height));
    xml.AddTagAndColour(QStringLiteral("bgcolor"), m_fillColour);
    xml.AddTagAndColour(QStringLiteral("color"), m_penColour);
    xml.AddTagAndValue(QStringLiteral("layer"), Variant(m_layerId));
    xml.AddTagAndValue(QStringLiteral("borderthickness"), Variant(m_borderThickness));
    xml.AddCloseTag(QStringLiteral("shape"));
}

void CommonAttrbutes::DeltaMove(double dx, double dy)
{
    m_x += dx;
    m_y += dy;
}

// Each case passes the corner that stays put first and the dragged one second, because the rule
// moves the second. The limits use the current size: with a height of 20, dragging the top edge
// down by 20 gives height zero and is accepted, while 21 is refused. The points already obey the
// rule, so giving just these two to SetPosition keeps the fixed corner in place, apart from
// rounding.
bool CommonAttrbutes::CalculateResize(qint16 grabPoint, qint16 /*shift*/, double dx, double dy, PointSet& points) const
{
    const double r = Right();
    const double b = Bottom();
    switch (grabPoint) {
    case TopGrab:
        if (!(dy <= m_height))
            return false;
        AddWithResizeRestriction(points, r, b, m_x, m_y + dy);
        return true;
    // Under Proportional the width is derived from the unchanged height, so a side drag springs
    // back: an element 20 wide and 40 high dragged by 10 still ends 20 wide.
    case RightGrab:
        if (!(-m_width <= dx))
            return false;
        AddWithResizeRestriction(points, m_x, m_y, r + dx, b);
        return true;
    case BottomGrab:
        if (!(-m_height <= dy))
            return false;
        AddWithResizeRestriction(points, m_x, m_y, r, b + dy);
        return true;
    case LeftGrab:
        if (!(dx <= m_width))
            return false;
        AddWithResizeRestriction(points, r, b, m_x + dx, m_y);
        return true;
    case TopLeftGrab:
        if (!(dx <= m_width && dy <= m_height))
            return false;
        AddWithResizeRestriction(points, r, b, m_x + dx, m_y + dy);
        return true;
    case TopRightGrab:
        if (!(-m_width <= dx && dy <= m_height))
            return false;
        AddWithResizeRestriction(points, m_x, b, r + dx, m_y + dy);
        return true;
    case BottomRightGrab:
        if (!(-m_width <= dx && -m_height <= dy))
            return false;
        AddWithResizeRestriction(points, m_x, m_y, r + dx, b + dy);
        return true;
    case BottomLeftGrab:
        if (!(dx <= m_width && -m_height <= dy))
            return false;
        AddWithResizeRestriction(points, r, m_y, m_x + dx, b + dy);
        return true;
    default:
        // The move handle and unknown numbers: nothing to resize.
        return true;
    }
}

// Extents are compared without sign and the sign is put back afterwards, so the moving corner may
// lie on any side of the fixed one.
void CommonAttrbutes::ApplyResizeRestriction(double x1, double y1, double& x2, double& y2) const
{
    const double dx = std::abs(x2 - x1);
    const double dy = std::abs(y2 - y1);
    switch (m_resizeInfo) {
    case Square:
        if (dx < dy)
            y2 = y1 + Sgn(y2 - y1) * dx;
        else
            x2 = x1 + Sgn(x2 - x1) * dy;
        break;
    // Height leads here: a height of 50 gives a width of 50 / 1.25 = 40, whatever x2 was.
    case Portrait:
        x2 = x1 + Sgn(x2 - x1) * (dy / PortraitRatio);
        break;
    case Proportional:
        // The current ratio is undefined for a collapsed element.
        if (m_width == 0 || m_height == 0)
            throw LbxError(LbxError::DivisionByZero);
        // An element 20 wide and 40 high has the ratio 2, so a new height of 60 gives a width of
        // 30.
        x2 = x1 + Sgn(x2 - x1) * dy / (m_height / m_width);
        break;
    default:
        break;
    }
}

// The corners arrive by value, so the restriction does not reach the caller's variables.
void CommonAttrbutes::AddWithResizeRestriction(PointSet& points, double x1, double y1, double x2, double y2) const
{
    ApplyResizeRestriction(x1, y1, x2, y2);
    points.Add(x1, y1);
    points.Add(x2, y2);
}

bool CommonAttrbutes::ContainedWithin(double x1, double y1, double x2, double y2) const
{
    return m_x >= x1 && m_y >= y1 && Right() <= x2 && Bottom() <= y2;
}

// Touching edges count as meeting. For an element from 0 to 20 on both axes, a rectangle from 5 to
// 15 gives False because it lies strictly inside, while one from 0 to 15 gives True because it
// shares an edge.
bool CommonAttrbutes::IsAnyPartInWithin(double x1, double y1, double x2, double y2) const
{
    if (x2 < m_x || x1 > Right() || y2 < m_y || y1 > Bottom())
        return false;
    // A rectangle strictly inside the element meets none of its edges.
    if (x1 > m_x && x2 < Right() && y1 > m_y && y2 < Bottom())
        return false;
    return true;
}

// The top-left corner stays. Under Square a height above the current width is cut back to that
// width, so a 20 by 20 element given height 30 stays 20 by 20, while height 10 makes it 10 by 10.
void CommonAttrbutes::SetHeight(double height)
{
    double x2 = m_x + m_width;
    double y2 = m_y + height;
    ApplyResizeRestriction(m_x, m_y, x2, y2);
    m_width = x2 - m_x;
    m_height = y2 - m_y;
}

// Under Square a smaller width also shrinks the height, and a larger one is cut back to the
// height.
void CommonAttrbutes::SetWidth(double width)
{
    double x2 = m_x + width;
    double y2 = m_y + m_height;
    ApplyResizeRestriction(m_x, m_y, x2, y2);
    m_width = x2 - m_x;
    m_height = y2 - m_y;
}

// The layout pointer is copied as it is, so both records refer to the same layout and neither owns
// it.
std::shared_ptr<CommonAttrbutes> CommonAttrbutes::CopyOf() const
{
    return std::make_shared<CommonAttrbutes>(*this);
}

// Small overhangs are tolerated. On a card 100 wide, an element at x 105 stays, one at 111 moves
// to 98, and a width of 160 becomes 95. An element wholly off the left by more than 1 mm moves to
// x 1. The axes are handled separately, so cutting one size can change the proportions.
void CommonAttrbutes::EnsureVisible(double cardWidth, double cardHeight)
{
    if (m_x + m_width < -1)
        m_x = 1;
    if (m_y + m_height < -1)
        m_y = 1;
    if (cardWidth * 1.1 < m_x)
        m_x = cardWidth - 2;
    if (cardHeight * 1.1 < m_y)
        m_y = cardHeight - 2;
    if (cardWidth * 1.5 < m_width)
        m_width = cardWidth * 0.95;
    if (cardHeight * 1.5 < m_height)
        m_height = cardHeight * 0.95;
}
