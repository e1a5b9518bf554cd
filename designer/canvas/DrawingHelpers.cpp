/*
 * Builds the handles of an element from its attribute rectangle, and converts lengths between
 * pixels, millimetres, inches and display text. Each handle is turned into pixels by
 * GrabPoint::Init and appended to the caller's list, which is not cleared here. The length texts
 * follow the program-wide unit setting and the regional locale, while the numeric conversions
 * depend on neither.
 */
#include "designer/canvas/DrawingHelpers.h"

#include "designer/canvas/GrabPoint.h"
#include "designer/documents/DesignerSettings.h"
#include "foundation/LbxError.h"
#include "foundation/RList.h"
#include "foundation/RegionalSettings.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/Layout.h"
#include "rendering/Surface.h"

namespace DrawingHelpers {

void FillElementGrabPoints(Element& element, Surface& surface, RList& list, qint16 flags)
{
    const CommonAttrbutes& a = *element.Element_Attribs();
    struct Handle
    {
        qint16 index;
        double x;
        double y;
        qint16 cursor;
        bool edge;
    };
    const Handle handles[] = {
        {0, a.MiddleX(), a.MiddleY(), GrabPoint::Move, false},
        {1, a.MiddleX(), a.Y(), GrabPoint::NorthSouth, true},
        {2, a.Right(), a.MiddleY(), GrabPoint::WestEast, true},
        {3, a.MiddleX(), a.Bottom(), GrabPoint::NorthSouth, true},
        {4, a.X(), a.MiddleY(), GrabPoint::WestEast, true},
        {5, a.X(), a.Y(), GrabPoint::NorthWestSouthEast, false},
        {6, a.Right(), a.Y(), GrabPoint::NorthEastSouthWest, false},
        {7, a.Right(), a.Bottom(), GrabPoint::NorthWestSouthEast, false},
        {8, a.X(), a.Bottom(), GrabPoint::NorthEastSouthWest, false},
    };
    // The handle refers to its owner through the layout's own shared reference.
    std::shared_ptr<Element> owner;
    // The element arrives as a plain reference, so its shared pointer is found by comparing
    // addresses over the 1-based positions. With no layout, or an element that is not in it, the
    // owner stays null and the handles are still made.
    if (Layout* design = a.CardDesign()) {
        for (int position = 1; position <= design->ElementCount() && !owner; ++position) {
            if (design->GetElement(position).get() == &element) {
                owner = design->GetElement(position);
            }
        }
    }
    for (const Handle& handle : handles) {
        // An element that does not resize freely keeps the middle and corner handles, so it gets
        // at most five instead of nine, still numbered 0 and 5 to 8.
        if (handle.edge && a.ResizeInfo() != CommonAttrbutes::Free) {
            continue;
        }
        auto point = std::make_shared<GrabPoint>();
        try {
            point->Init(owner, handle.index, a.Locked() ? qint16(GrabPoint::Arrow) : handle.cursor, handle.x, handle.y,
                        surface, flags);
        } catch (const LbxError&) {
            // Only the handle that failed is dropped; the loop goes on with the others.
            continue;
        }
        list.AddReference(Variant(std::static_pointer_cast<VariantObject>(point)));
    }
}

QString FormatLength(double mm)
{
    QLocale locale = RegionalSettings::Current();
    // Without this a locale that groups thousands would show 1234.5 as 1,234.50mm instead of
    // 1234.50mm.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (DesignerSettings::Program().UnitsMetric) {
        return locale.toString(mm, 'f', 2) + QStringLiteral("mm");
    }
    // For example, 85.6 mm is 85.6 / 25.4 = 3.37008 inches, shown as 3.370in. where the decimal
    // sign is a point.
    return locale.toString(mm / 25.4, 'f', 3) + QStringLiteral("in.");
}

double PixelsToMmX(double pixels)
{
    // The inner quotient is about 11.81 pixels per millimetre, so 300 pixels give 25.4 mm.
    return pixels / (300 / 25.4);
}

double PixelsToMmY(double pixels)
{
    return PixelsToMmX(pixels);
}

double MmToInches(double mm)
{
    return BrlDummyDefs::MmToInches(Variant(mm)).ToDouble();
}

double InchesToMm(double inches)
{
    return BrlDummyDefs::InchesToMm(Variant(inches)).ToDouble();
}

QString FormatRatio(double a, double b)
{
    return BrlDummyDefs::FormatRatio(Variant(a), Variant(b)).ToText();
}

std::unique_ptr<Surface> PixelSurface(QImage& picture)
{
    auto surface = std::make_unique<Surface>();
    // Both pairs carry the same numbers, which makes one unit one pixel; the second pair is kept
    // at 1 or more for a picture without width or height.
    surface->Init(Surface::RoundToInteger(picture.width()), Surface::RoundToInteger(picture.height()),
                  qMax(1, picture.width()), qMax(1, picture.height()));
    surface->SetPictureBox(picture);
    return surface;
}

} // namespace DrawingHelpers
