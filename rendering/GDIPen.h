// Owner of one pen for a Surface: created solid, null or in a line style, one pixel wide, and
// selected into a surface, which keeps its current pen alive until another replaces it, the
// surface is finished or the pen is released. The pen is deleted with its wrapper.
#pragma once

#include <QPen>
#include <QtGlobal>
#include <memory>
#include <optional>

class Surface;

class GDIPen
{
public:
    // Line styles: solid, dashed, dotted, dash-dot, dash-dot-dot, null, inside frame (solid).
    enum Style : qint16
    {
        Solid = 0,
        Dash = 1,
        Dot = 2,
        DashDot = 3,
        DashDotDot = 4,
        Null = 5,
        InsideFrame = 6,
    };

    GDIPen() = default;
    ~GDIPen();
    GDIPen(const GDIPen&) = delete;
    GDIPen& operator=(const GDIPen&) = delete;

    // A number that names the pen; 0 while the wrapper holds none.
    qint32 Handle() const { return m_handle; }
    const QPen& Pen() const { return m_pen; }

    // Selects the pen into the surface and gives what was selected before; nothing happens, and
    // nothing is given, while the wrapper holds no pen.
    std::optional<QPen> Use(Surface& surface);

    void CreateSolidPen(qint32 colour);
    void CreateNullPen();
    // style is one of Style; another value draws solid.
    void CreateDottedPen(qint16 style, qint32 colour);

    // The one-pixel pen of that style and colour.
    static QPen MakePen(qint16 style, qint32 colour);

private:
    void DeleteHandle();

    qint32 m_handle = 0;
    QPen m_pen;
    std::weak_ptr<Surface*> m_surface;
};
