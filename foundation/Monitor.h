// One display monitor of the virtual desktop: its handle, its rectangle in desktop pixels (right
// and bottom exclusive) and its work area, the rectangle without panels and task bars. The record
// checks nothing: Width and Height are kept as set.
#pragma once

#include <QRect>
#include <QtGlobal>

class Monitor
{
public:
    qint32 Handle() const { return m_handle; }
    void SetHandle(qint32 value) { m_handle = value; }
    qint32 Height() const { return m_height; }
    void SetHeight(qint32 value) { m_height = value; }
    qint32 Width() const { return m_width; }
    void SetWidth(qint32 value) { m_width = value; }
    qint32 Left() const { return m_left; }
    void SetLeft(qint32 value) { m_left = value; }
    qint32 Right() const { return m_right; }
    void SetRight(qint32 value) { m_right = value; }
    qint32 Top() const { return m_top; }
    void SetTop(qint32 value) { m_top = value; }
    qint32 Bottom() const { return m_bottom; }
    void SetBottom(qint32 value) { m_bottom = value; }
    qint32 WorkLeft() const { return m_workLeft; }
    void SetWorkLeft(qint32 value) { m_workLeft = value; }
    qint32 WorkRight() const { return m_workRight; }
    void SetWorkRight(qint32 value) { m_workRight = value; }
    qint32 WorkTop() const { return m_workTop; }
    void SetWorkTop(qint32 value) { m_workTop = value; }
    qint32 WorkBottom() const { return m_workBottom; }
    void SetWorkBottom(qint32 value) { m_workBottom = value; }

    // Fills every property from a monitor rectangle and a work area.
    void Fill(qint32 handle, const QRect& area, const QRect& workArea);
    // The monitor's rectangle and its work area as Qt rectangles.
    QRect Area() const;
    QRect WorkArea() const;

private:
    qint32 m_handle = 0;
    qint32 m_height = 0;
    qint32 m_width = 0;
    qint32 m_left = 0;
    qint32 m_right = 0;
    qint32 m_top = 0;
    qint32 m_bottom = 0;
    qint32 m_workLeft = 0;
    qint32 m_workRight = 0;
    qint32 m_workTop = 0;
    qint32 m_workBottom = 0;
};
