// Shared by the print job and layout drawing tests: an element that marks its rectangle in black
// (or fails to draw), a layout of marks on chosen sides and layers, and the check that a picture
// holds a mark at a place in millimetres.
#pragma once

#include "layout/CommonAttrbutes.h"
#include "layout/ElementTestSupport.h"
#include "layout/Layout.h"
#include "rendering/BaseElement.h"
#include "rendering/GDIBrush.h"
#include "rendering/GDIPen.h"
#include "rendering/Surface.h"

#include <QImage>
#include <memory>
#include <stdexcept>

namespace PrintTesting {

// A black rectangle over the element's rectangle; with m_fail set, drawing throws as a failing
// element kind would.
class MarkElement final : public BaseElement
{
public:
    void Element_Draw(Surface& surface) override
    {
        if (m_fail)
            throw std::runtime_error("the mark cannot be drawn");
        auto pen = std::make_shared<GDIPen>();
        pen->CreateNullPen();
        auto brush = std::make_shared<GDIBrush>();
        brush->CreateSolidBrush(m_colour);
        surface.SetPenBrush(pen, brush);
        CommonAttrbutes& attribs = Attribs();
        surface.DrawRect(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height());
        surface.ReleasePenBrush(*pen, *brush);
    }

    bool m_fail = false;
    qint32 m_colour = 0;
};

inline std::shared_ptr<MarkElement> AddMark(Layout& layout, qint16 side, double x, double y, double width = 10,
                                            double height = 10, qint16 layer = 1)
{
    auto mark = std::make_shared<MarkElement>();
    ElementTesting::PlaceAt(*mark, x, y, width, height, side);
    mark->Attribs().SetLayerId(layer);
    layout.AddElement(mark);
    return mark;
}

// Whether the pixel at the middle of the rectangle in mm is dark, at the given pixels per mm.
inline bool IsMarkedAt(const QImage& picture, double x, double y, double width, double height, double pixelsPerMm,
                       double originX = 0, double originY = 0)
{
    const int px = int((x + width / 2 - originX) * pixelsPerMm);
    const int py = int((y + height / 2 - originY) * pixelsPerMm);
    if (!picture.valid(px, py))
        return false;
    return qGray(picture.pixel(px, py)) < 64;
}

} // namespace PrintTesting
