/*
 * Builds one-pixel QPens from a style and a colour and selects them into a surface. The Create
 * methods all go through MakePen and take a fresh nonzero handle. Use remembers the surface by a
 * weak link, so that the destructor can release the pen there.
 */
#include "rendering/GDIPen.h"

#include "rendering/Surface.h"

#include <QList>

namespace {

qint32 NextHandle()
{
    static qint32 last = 0;
    return ++last;
}

// The on and off runs, in pixels, of the system's styled one-pixel pens.
QList<qreal> DashesOf(qint16 style)
{
    switch (style) {
    case GDIPen::Dash:
        return {18, 6};
    case GDIPen::Dot:
        return {3, 3};
    case GDIPen::DashDot:
        return {9, 6, 3, 6};
    case GDIPen::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

} // namespace

GDIPen::~GDIPen()
{
    if (auto surface = m_surface.lock())
        (*surface)->ReleasePen(*this);
    DeleteHandle();
}

std::optional<QPen> GDIPen::Use(Surface& surface)
{
    m_surface = surface.Link();
    if (m_handle == 0)
        return std::nullopt;
    return surface.SelectPen(m_pen);
}

void GDIPen::CreateSolidPen(qint32 colour)
{
    m_pen = MakePen(Solid, colour);
    m_handle = NextHandle();
}

void GDIPen::CreateNullPen()
{
    m_pen = MakePen(Null, 0);
    m_handle = NextHandle();
}

void GDIPen::CreateDottedPen(qint16 style, qint32 colour)
{
    m_pen = MakePen(style, colour);
    m_handle = NextHandle();
}

QPen GDIPen::MakePen(qint16 style, qint32 colour)
{
    if (style == Null)
        return QPen(Qt::NoPen);
    QPen pen(Surface::ToColour(colour));
    // Qt measures dashes in pen widths, so a width of 1 makes the runs of DashesOf count in
    // pixels; a cosmetic pen keeps that width when the painter is scaled.
    pen.setWidth(1);
    pen.setCosmetic(true);
    // Flat caps end each dash at its given length, where square ones would reach into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const QList<qreal> dashes = DashesOf(style);
    if (!dashes.isEmpty())
        pen.setDashPattern(dashes);
    return pen;
}

void GDIPen::DeleteHandle()
{
    m_handle = 0;
    m_pen = QPen();
}
