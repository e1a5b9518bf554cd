#include "rendering/BaseElement.h"

#include "foundation/RUtilsMessages.h"
#include "layout/CommonAttrbutes.h"
#include "layout/PointSet.h"
#include "layout/RubberInfo.h"

#include <QCoreApplication>

BaseElement::BaseElement() = default;

BaseElement::~BaseElement() = default;

std::shared_ptr<CommonAttrbutes> BaseElement::Element_Attribs()
{
    if (!m_attribs)
        m_attribs = std::make_shared<CommonAttrbutes>();
    return m_attribs;
}

void BaseElement::Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs)
{
    m_attribs = std::move(attribs);
}

void BaseElement::Element_Draw(Surface&) {}

void BaseElement::Element_DrawMarquee(Surface&)
{
    // The selection frame is drawn through the surface, which arrives with the drawing.
}

void BaseElement::Element_DrawOutline(Surface&, const PointSet&) {}

void BaseElement::Element_AddClick(double, double, RubberInfo&) {}

void BaseElement::Element_MouseMove(double, double, RubberInfo&) {}

void BaseElement::Element_ShowOutline(Surface&, const PointSet&) {}

void BaseElement::Element_OutlineHidden() {}

bool BaseElement::Element_IsAt(double x, double y)
{
    const CommonAttrbutes& attribs = Attribs();
    return attribs.X() <= x && x <= attribs.Right() && attribs.Y() <= y && y <= attribs.Bottom();
}

void BaseElement::Element_FillGrabPoints(Surface&, RList&, qint16) {}

void BaseElement::Element_Encode(TagList& tags)
{
    Attribs().Encode(tags);
}

void BaseElement::Element_Decode(TagList&, ErrorDetails&) {}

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

bool BaseElement::Element_Resize(double dx, double dy, RubberInfo& rubber)
{
    PointSet points;
    CommonAttrbutes& attribs = Attribs();
    const bool taken = attribs.CalculateResize(rubber.Index(), rubber.Shift(), dx, dy, points);
    if (taken)
        attribs.SetPosition(points);
    return taken;
}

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
    if (!across && !down) {
        RUtils::ShowInfo(QStringLiteral("unknown align op"), QCoreApplication::applicationName());
        return;
    }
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
    return nullptr;
}

std::shared_ptr<Element> BaseElement::Element_Clone()
{
    return nullptr;
}

bool BaseElement::Element_ResinBlack()
{
    return false;
}
