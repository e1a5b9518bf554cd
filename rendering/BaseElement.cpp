/*
 * Supplies the default behaviour of a layout element: placing by mouse, outlines, hit testing,
 * moving, resizing, aligning and the framing of its stored record. Nearly all of it works on one
 * attributes object that is made on first use, so geometry changes go there. Mouse input arrives
 * with a RubberInfo whose mode selects the step, and placing clicks move that mode on. Outlines
 * pass through Element_ShowOutline, which remembers the last one. A derived kind passes a placing
 * rule to the constructor and overrides the virtual methods whose neutral defaults do not suit it.
 */
#include "rendering/BaseElement.h"

#include "foundation/ErrorDetails.h"
#include "foundation/RUtilsMessages.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/PointSet.h"
#include "layout/RubberInfo.h"
#include "layout/TagList.h"
#include "rendering/GDIBrush.h"
#include "rendering/GDIPen.h"
#include "rendering/Surface.h"

#include <QCoreApplication>

namespace {

// Frame colours of the selection marquee, 0x00BBGGRR.
constexpr qint32 VisibleMarqueeColour = 0x808000;
constexpr qint32 HiddenMarqueeColour = 0xA0A0A0;

} // namespace

// Without a placing rule Element_AddClick and Element_MouseMove do nothing, so such a kind gets no
// rubber band for moving or resizing either unless it overrides them.
BaseElement::BaseElement() = default;

BaseElement::BaseElement(Placing placing, const QString& placingMessage, bool restrictToRule)
    : m_placingRule(PlacingRule{placing, placingMessage, restrictToRule})
{}

BaseElement::~BaseElement() = default;

// Callers receive the element's own object, so changes made through it affect the element. After a
// null pointer has been set, the next call makes fresh attributes.
std::shared_ptr<CommonAttrbutes> BaseElement::Element_Attribs()
{
    if (!m_attribs)
        m_attribs = std::make_shared<CommonAttrbutes>();
    return m_attribs;
}

// The object is shared with the caller, not copied; CopyOfAttribs gives a separate one.
void BaseElement::Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs)
{
    m_attribs = std::move(attribs);
}

void BaseElement::Element_Draw(Surface&) {}

void BaseElement::Element_DrawMarquee(Surface& surface)
{
    const CommonAttrbutes& attribs = Attribs();
    // A hollow brush leaves the element visible inside its marquee.
    auto brush = std::make_shared<GDIBrush>();
    brush->CreateHollowBrush();
    surface.SetBrush(brush);
    surface.DrawBorder(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height(), 0, GDIPen::Dot,
                       attribs.Visible() ? VisibleMarqueeColour : HiddenMarqueeColour);
    surface.ReleaseBrush(*brush);
}

void BaseElement::Element_DrawOutline(Surface& surface, const PointSet& points)
{
    if (points.Count() >= 2)
        surface.DrawOutlineRect(points.X(0), points.Y(0), points.X(1), points.Y(1));
    // points may be m_lastOutline itself, and clearing that first would lose them; hence the
    // detour through a copy. An outline of fewer than two points is remembered too, though nothing
    // is drawn for it.
    PointSet copy;
    copy.AddFrom(points);
    m_lastOutline.Clear();
    m_lastOutline.AddFrom(copy);
}

void BaseElement::Element_AddClick(double x, double y, RubberInfo& rubber)
{
    if (!m_placingRule)
        return;
    if (m_placingRule->placing == Placing::Centred)
        PlaceCentred(x, y, rubber);
    else
        PlaceByCorners(x, y, rubber);
}

void BaseElement::Element_MouseMove(double x, double y, RubberInfo& rubber)
{
    if (m_placingRule)
        RubberBand(x, y, rubber, m_placingRule->placing, m_placingRule->message, m_placingRule->restrictToRule);
}

// While an outline counts as shown, it is drawn once more before the new one. The order matters,
// because each Element_DrawOutline overwrites m_lastOutline and the newest outline has to be the
// one that remains.
void BaseElement::Element_ShowOutline(Surface& surface, const PointSet& points)
{
    if (m_outlineShown) {
        PointSet previous;
        previous.AddFrom(m_lastOutline);
        Element_DrawOutline(surface, previous);
    }
    Element_DrawOutline(surface, points);
    m_outlineShown = true;
}

// The remembered points stay, but the next Element_ShowOutline no longer draws them again.
void BaseElement::Element_OutlineHidden()
{
    m_outlineShown = false;
}

qint16 BaseElement::PenStyleFor(qint32 colour)
{
    // A colour of -1 stands for no line at all.
    return colour == -1 ? GDIPen::Null : GDIPen::Solid;
}

void BaseElement::DrawBorderOf(Surface& surface)
{
    const CommonAttrbutes& attribs = Attribs();
    // A negative thickness means no border; zero still draws one.
    if (attribs.BorderThickness() < 0)
        return;
    auto hollow = std::make_shared<GDIBrush>();
    hollow->CreateHollowBrush();
    surface.SetBrush(hollow);
    surface.DrawBorder(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height(), attribs.BorderThickness(),
                       PenStyleFor(attribs.PenColour()), attribs.PenColour());
    surface.ReleaseBrush(*hollow);
}

// A single click finishes the placing and the size stays as it is. A click at (100, 50) with width
// 40 and height 20 sets X to 80 and Y to 40.
void BaseElement::PlaceCentred(double x, double y, RubberInfo& rubber)
{
    CommonAttrbutes& attribs = Attribs();
    attribs.SetX(x - attribs.Width() / 2);
    attribs.SetY(y - attribs.Height() / 2);
    rubber.SetMode(RubberInfo::PlacingFinished);
}

void BaseElement::PlaceByCorners(double x, double y, RubberInfo& rubber)
{
    PointSet& points = *rubber.Points();
    if (points.Count() == 0) {
        points.Add(x, y);
        rubber.SetMode(RubberInfo::FirstCornerPlaced);
        return;
    }
    // A second corner level with the first in either direction would give a rectangle without
    // width or height. The click is refused with a beep, and the first corner stays for another
    // try.
    if (x == points.X(0) || y == points.Y(0)) {
        BrlDummyDefs::Beep();
        return;
    }
    points.Add(x, y);
    Attribs().SetPosition(points);
    rubber.SetMode(RubberInfo::PlacingFinished);
}

void BaseElement::ShowOnCanvas(RubberInfo& rubber, const PointSet& points)
{
    if (Surface* canvas = rubber.Canvas())
        Element_ShowOutline(*canvas, points);
}

void BaseElement::RubberBand(double x, double y, RubberInfo& rubber, Placing placing, const QString& placingMessage,
                             bool restrictToRule)
{
    // Works on a copy, so that following the mouse does not add corners to the points which the
    // clicks collect.
    PointSet points;
    points.AddFrom(*rubber.Points());
    const CommonAttrbutes& attribs = Attribs();
    switch (rubber.Mode()) {
    case RubberInfo::FirstCornerPlaced:
        if (placing != Placing::ByCorners || points.Count() == 0)
            return;
        // Comes before the corner is added, so that the outline uses x and y as the restriction
        // leaves them.
        if (restrictToRule)
            attribs.ApplyResizeRestriction(points.X(0), points.Y(0), x, y);
        points.Add(x, y);
        ShowOnCanvas(rubber, points);
        return;
    case RubberInfo::WaitingForPlacingClick:
        if (placing != Placing::Centred)
            return;
        // The same arithmetic as in PlaceCentred, so the outline shows where a click would put the
        // element: pointer (100, 50) with size 40 by 20 gives (80, 40) to (120, 60).
        points.Clear();
        points.Add(x - attribs.Width() / 2, y - attribs.Height() / 2);
        points.Add(x + attribs.Width() / 2, y + attribs.Height() / 2);
        ShowOnCanvas(rubber, points);
        rubber.SetMessage(placingMessage);
        return;
    case RubberInfo::Resizing:
        if (attribs.CalculateResize(rubber.Index(), rubber.Shift(), x, y, points))
            ShowOnCanvas(rubber, points);
        // The message is updated even when the resize was refused and no outline was drawn.
        rubber.SetResizeMessage(points);
        return;
    case RubberInfo::Moving:
        // While moving, x and y are distances from the present position, not a place on the
        // layout.
        points.Add(attribs.X() + x, attribs.Y() + y);
        points.Add(attribs.Right() + x, attribs.Bottom() + y);
        ShowOnCanvas(rubber, points);
        return;
    default:
        return;
    }
}

bool BaseElement::Element_IsAt(double x, double y)
{
    const CommonAttrbutes& attribs = Attribs();
    // All four edges count as inside: with X 10 and Right 30, both 10 and 30 are hits.
    return attribs.X() <= x && x <= attribs.Right() && attribs.Y() <= y && y <= attribs.Bottom();
}

void BaseElement::Element_FillGrabPoints(Surface& surface, RList& grabPoints, qint16 flags)
{
    BrlDummyDefs::FillElementGrabPoints(*this, surface, grabPoints, flags);
}

void BaseElement::Element_Encode(TagList& tags)
{
    // Writes the attribute block alone, without start or end tag; kinds with a full record use
    // EncodeRecord instead.
    Attribs().Encode(tags);
}

void BaseElement::Element_Decode(TagList&, ErrorDetails&) {}

// The type comes from the virtual Element_ElementType, so the record carries the derived kind's
// number. The callback runs after the common block and should write just the kind's own tags, as
// the end tag follows here.
void BaseElement::EncodeRecord(TagList& tags, const std::function<void()>& writeOwnTags)
{
    tags.AddTag(RecordStartTag, Variant(Element_ElementType()));
    Attribs().Encode(tags);
    writeOwnTags();
    tags.AddEmptyTag(RecordEndTag);
}

// The start tag has to be read before the call, as there is no branch for it here. Reading stops
// at the end tag or, without a message, when the tags run out. An unknown code adds one line and
// the loop goes on with the next tag.
void BaseElement::DecodeRecord(TagList& tags, ErrorDetails& errors, const std::function<bool(qint16 code)>& readOwnTag)
{
    while (tags.MoreTags()) {
        const qint16 code = tags.GetNextTag();
        if (code == RecordEndTag)
            return;
        if (code == CommonAttrbutes::BlockStartTag)
            Attribs().Decode(tags, errors);
        else if (!readOwnTag(code))
            errors.AddLine(QStringLiteral("Unknown tag: ") + QString::number(code));
    }
}

std::shared_ptr<CommonAttrbutes> BaseElement::CopyOfAttribs()
{
    return Attribs().CopyOf();
}

QString BaseElement::Element_ElementName()
{
    return QString();
}

qint32 BaseElement::Element_ElementType()
{
    return 0;
}

void BaseElement::Element_DeltaMove(double dx, double dy)
{
    Attribs().DeltaMove(dx, dy);
}

bool BaseElement::Element_Edited()
{
    return Attribs().Edited();
}

void BaseElement::Element_SetEdited(bool edited)
{
    Attribs().SetEdited(edited);
}

// The position changes only when CalculateResize accepts the distances; otherwise the element
// stays as it was and the caller gets false.
bool BaseElement::Element_Resize(double dx, double dy, RubberInfo& rubber)
{
    PointSet points;
    CommonAttrbutes& attribs = Attribs();
    const bool taken = attribs.CalculateResize(rubber.Index(), rubber.Shift(), dx, dy, points);
    if (taken)
        attribs.SetPosition(points);
    return taken;
}

// Operations 0 to 3 align to the left, right, top and bottom edge, 4 and 7 centre across, 5 and 8
// centre down, 6 and 9 do both. The size does not change.
void BaseElement::Element_AlignTo(qint32 operation, double left, double top, double right, double bottom)
{
    CommonAttrbutes& attribs = Attribs();
    const bool across = operation == 4 || operation == 6 || operation == 7 || operation == 9;
    const bool down = operation == 5 || operation == 6 || operation == 8 || operation == 9;
    switch (operation) {
    case 0:
        attribs.SetX(left);
        return;
    case 1:
        attribs.SetX(right - attribs.Width());
        return;
    case 2:
        attribs.SetY(top);
        return;
    case 3:
        attribs.SetY(bottom - attribs.Height());
        return;
    default:
        break;
    }
    // Any other number is reported to the user and leaves the element where it is.
    if (!across && !down) {
        RUtils::ShowInfo(QStringLiteral("unknown align op"), QCoreApplication::applicationName());
        return;
    }
    // The centre is found from the sum of the edges: left 20, right 120 and width 40 give (140 -
    // 40) / 2 = 50, which leaves 30 on either side.
    if (across)
        attribs.SetX((left + right - attribs.Width()) / 2);
    if (down)
        attribs.SetY((top + bottom - attribs.Height()) / 2);
}

Variant BaseElement::Element_Edit()
{
    return Variant();
}

bool BaseElement::Element_HasEditor()
{
    return false;
}

void BaseElement::Element_SaveAdditionalFilesTo(const QString&) {}

bool BaseElement::Element_ElementSpecific(qint32, const Variant&)
{
    return false;
}

QString BaseElement::Element_GetAdditionalDescription()
{
    return QString();
}

void BaseElement::Element_GetFileList(StringList&) {}

TextAttributes* BaseElement::Element_GetTextAttributes()
{
    // Null tells callers that the element has no text, so they have to test for it.
    return nullptr;
}

std::shared_ptr<Element> BaseElement::Element_Clone()
{
    // A kind that does not override this cannot be cloned, and its callers get null.
    return nullptr;
}

bool BaseElement::Element_ResinBlack()
{
    return false;
}

void BaseElement::Element_OutputXML(XMLStringList& xml, BureauConverter& converter)
{
    // Adds no enclosing tag; an overriding kind opens its own first and then calls this, as
    // BarcodeElement does.
    Attribs().OutputXML(xml, converter);
}
