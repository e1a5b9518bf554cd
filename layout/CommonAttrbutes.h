// The attributes that every card element carries: its rectangle on the card in millimetres, fill
// and pen colours, border thickness, layer, side, lock, identifier, visibility, resize rule and
// the layout that holds it. It writes and reads the common block of every element record and
// applies the resize rules when an element is placed, resized or given a new width or height.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class BureauConverter;
class ErrorDetails;
class Layout;
class PointSet;
class TagList;
class XMLStringList;

class CommonAttrbutes
{
public:
    // Resize rules (ResizeInfo); any other code restricts nothing.
    enum ResizeRule : qint32
    {
        Square = 0,       // width and height equal, the smaller extent wins
        Portrait = 1,     // width = height / 1.25
        Free = 2,         // no restriction
        Proportional = 3, // width = height x the current Width / Height
    };

    // Tag codes of the common block.
    static constexpr qint16 BlockStartTag = 7;
    static constexpr qint16 BlockEndTag = 10;

    double X() const { return m_x; }
    void SetX(double x) { m_x = x; }
    double Y() const { return m_y; }
    void SetY(double y) { m_y = y; }
    // The size as stored; SetWidth and SetHeight below apply the resize rule instead.
    double Width() const { return m_width; }
    void SetWidthValue(double width) { m_width = width; }
    double Height() const { return m_height; }
    void SetHeightValue(double height) { m_height = height; }
    qint32 ResizeInfo() const { return m_resizeInfo; }
    void SetResizeInfo(qint32 rule) { m_resizeInfo = rule; }
    // Colours 0x00BBGGRR; -1 is no colour.
    qint32 FillColour() const { return m_fillColour; }
    void SetFillColour(qint32 colour) { m_fillColour = colour; }
    qint32 PenColour() const { return m_penColour; }
    void SetPenColour(qint32 colour) { m_penColour = colour; }
    // Quarter points; 0 is one device pixel, a negative value draws no border.
    qint16 BorderThickness() const { return m_borderThickness; }
    void SetBorderThickness(qint16 thickness) { m_borderThickness = thickness; }
    // The designer's changed flag; never written.
    bool Edited() const { return m_edited; }
    void SetEdited(bool edited) { m_edited = edited; }
    qint16 LayerId() const { return m_layerId; }
    void SetLayerId(qint16 layer) { m_layerId = layer; }
    bool Locked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    qint16 Side() const { return m_side; }
    void SetSide(qint16 side) { m_side = side; }
    QString IdString() const { return m_idString; }
    void SetIdString(const QString& id) { m_idString = id; }
    // Kept, copied and written back; nothing evaluates it (Visible alone decides drawing).
    QString VisibleExpression() const { return m_visibleExpression; }
    void SetVisibleExpression(const QString& expression) { m_visibleExpression = expression; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // The layout that holds the element, not owned; set when the layout adds the element.
    Layout* CardDesign() const { return m_cardDesign; }
    void SetCardDesign(Layout* layout) { m_cardDesign = layout; }

    double Right() const { return m_x + m_width; }
    double Bottom() const { return m_y + m_height; }
    double MiddleX() const { return m_x + m_width / 2; }
    double MiddleY() const { return m_y + m_height / 2; }

    // The rectangle from the points' bounds under the resize rule. Throws LbxError when the set
    // is empty (513) or the rule cannot be applied (see ApplyResizeRestriction); the rectangle is
    // then unchanged.
    void SetPosition(const PointSet& points);

    // Appends the common block: empty tag 7, the attribute tags, empty tag 10. The identifier,
    // the visibility expression and the hidden flag are written only when they are set.
    void Encode(TagList& tags) const;
    // Reads the block from behind its tag 7 up to and including tag 10, or to the end of the
    // list. Tags absent keep their values; an unknown tag adds the line "Unknown tag" to errors
    // and is skipped. A value that does not convert throws LbxError.
    void Decode(TagList& tags, ErrorDetails& errors);
    // Appends the "shape" block of the card definition: the rectangle in the converter's pixels,
    // the fill and pen colours, the layer and the border thickness in quarter points. The
    // converter's failures reach the caller.
    void OutputXML(XMLStringList& xml, BureauConverter& converter) const;

    void DeltaMove(double dx, double dy);

    // The rectangle for dragging grab point 1 to 8 by (dx, dy), restricted by the rule, appended
    // to points as the fixed and the moving corner. False, with nothing appended, when the drag
    // would turn the rectangle inside out (a zero width or height is allowed). Grab point 0 and
    // any number outside 1 to 8 append nothing and give True. The shift state does not change
    // the result. The element itself does not change.
    bool CalculateResize(qint16 grabPoint, qint16 shift, double dx, double dy, PointSet& points) const;
    // Restricts the rectangle from the fixed corner (x1, y1) to the moving corner (x2, y2); only
    // x2 or y2 changes. The Proportional rule on an element of zero width or height throws
    // LbxError (division by zero).
    void ApplyResizeRestriction(double x1, double y1, double& x2, double& y2) const;
    // Restricts a copy of (x2, y2) against (x1, y1), then appends both corners to points.
    void AddWithResizeRestriction(PointSet& points, double x1, double y1, double x2, double y2) const;

    // Whether the element lies wholly inside the rectangle (x1 <= x2, y1 <= y2), edges included.
    bool ContainedWithin(double x1, double y1, double x2, double y2) const;
    // Whether the element's outline reaches into the rectangle: False when they do not touch and
    // when the rectangle lies strictly inside the element.
    bool IsAnyPartInWithin(double x1, double y1, double x2, double y2) const;

    // A new height or width under the resize rule (under Portrait and Proportional the width
    // follows the height, so SetWidth leaves it as the height dictates). Unchanged on failure.
    void SetHeight(double height);
    void SetWidth(double width);

    // A new record with every field copied, the changed flag, identifier and layout included.
    std::shared_ptr<CommonAttrbutes> CopyOf() const;

    // Brings an element that strayed off a card of the given size (the layout's Width and
    // Height for the current side) back onto it.
    void EnsureVisible(double cardWidth, double cardHeight);

private:
    double m_x = 0;
    double m_y = 0;
    double m_width = 20;
    double m_height = 20;
    qint32 m_resizeInfo = Free;
    qint32 m_fillColour = -1;
    qint32 m_penColour = 0;
    qint16 m_borderThickness = 0;
    bool m_edited = false;
    qint16 m_layerId = 5;
    bool m_locked = false;
    qint16 m_side = 1;
    QString m_idString;
    QString m_visibleExpression;
    bool m_visible = true;
    Layout* m_cardDesign = nullptr;
};
