/*
 * Converts between Qt rectangles and stored edges whose right and bottom are exclusive.
 */
#include "foundation/Monitor.h"

void Monitor::Fill(qint32 handle, const QRect& area, const QRect& workArea)
{
    m_handle = handle;
    m_left = area.left();
    m_top = area.top();
    // Computed from the width because QRect::right() is one less: left 0 and width 1920 give 1920
    // here, not 1919.
    m_right = area.left() + area.width();
    m_bottom = area.top() + area.height();
    m_width = m_right - m_left;
    m_height = m_bottom - m_top;
    m_workLeft = workArea.left();
    m_workTop = workArea.top();
    m_workRight = workArea.left() + workArea.width();
    m_workBottom = workArea.top() + workArea.height();
}

// Uses the edges only, so a value given to SetWidth or SetHeight does not change the result.
QRect Monitor::Area() const
{
    return QRect(m_left, m_top, m_right - m_left, m_bottom - m_top);
}

QRect Monitor::WorkArea() const
{
    return QRect(m_workLeft, m_workTop, m_workRight - m_workLeft, m_workBottom - m_workTop);
}
