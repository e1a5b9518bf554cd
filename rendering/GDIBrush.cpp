/*
 * Builds a QBrush from a brush record's style, colour and hatch and selects it into a surface. The
 * Create methods make the brush and give it a nonzero handle. Use then selects it and remembers
 * the last surface through a weak link, which the destructor follows to release the brush.
 */
#include "rendering/GDIBrush.h"

#include "rendering/Surface.h"

namespace {

qint32 NextHandle()
{
    // Counting starts at 1, which leaves 0 to mean that no brush is held.
    static qint32 last = 0;
    return ++last;
}

Qt::BrushStyle HatchPattern(qint16 hatch)
{
    switch (hatch) {
    case GDIBrush::Vertical:
        return Qt::VerPattern;
    case GDIBrush::ForwardDiagonal:
        return Qt::FDiagPattern;
    case GDIBrush::BackwardDiagonal:
        return Qt::BDiagPattern;
    case GDIBrush::Cross:
        return Qt::CrossPattern;
    case GDIBrush::DiagonalCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::HorPattern;
    }
}

} // namespace

GDIBrush::~GDIBrush()
{
    // An expired link means there is no surface left to tell.
    if (auto surface = m_surface.lock())
        (*surface)->ReleaseBrush(*this);
    DeleteHandle();
}

std::optional<QBrush> GDIBrush::Use(Surface& surface)
{
    m_surface = surface.Link();
    if (m_handle == 0)
        return std::nullopt;
    return surface.SelectBrush(m_brush);
}

void GDIBrush::CreateBrush(qint16 style, qint32 colour, qint16 hatch)
{
    switch (style) {
    case HollowStyle:
        m_brush = QBrush(Qt::NoBrush);
        break;
    case HatchedStyle:
        m_brush = QBrush(Surface::ToColour(colour), HatchPattern(hatch));
        break;
    default:
        m_brush = QBrush(Surface::ToColour(colour));
        break;
    }
    m_handle = NextHandle();
}

void GDIBrush::CreateSolidBrush(qint32 colour)
{
    CreateBrush(SolidStyle, colour, 0);
}

void GDIBrush::CreateHollowBrush()
{
    CreateBrush(HollowStyle, 0, 0);
}

void GDIBrush::DeleteHandle()
{
    m_handle = 0;
    m_brush = QBrush();
}
