// Owner of one brush for a Surface: solid, hollow (fills nothing) or hatched, selected into a
// surface as a pen is (see GDIPen).
#pragma once

#include <QBrush>
#include <QtGlobal>
#include <memory>
#include <optional>

class Surface;

class GDIBrush
{
public:
    // Brush styles and hatch patterns as brush records carry them.
    enum Style : qint16
    {
        SolidStyle = 0,
        HollowStyle = 1,
        HatchedStyle = 2,
    };
    enum Hatch : qint16
    {
        Horizontal = 0,
        Vertical = 1,
        ForwardDiagonal = 2,
        BackwardDiagonal = 3,
        Cross = 4,
        DiagonalCross = 5,
    };

    GDIBrush() = default;
    ~GDIBrush();
    GDIBrush(const GDIBrush&) = delete;
    GDIBrush& operator=(const GDIBrush&) = delete;

    qint32 Handle() const { return m_handle; }
    const QBrush& Brush() const { return m_brush; }

    std::optional<QBrush> Use(Surface& surface);

    // Another style draws solid; another hatch draws horizontal lines.
    void CreateBrush(qint16 style, qint32 colour, qint16 hatch);
    void CreateSolidBrush(qint32 colour);
    void CreateHollowBrush();

private:
    void DeleteHandle();

    qint32 m_handle = 0;
    QBrush m_brush;
    std::weak_ptr<Surface*> m_surface;
};
