/*
 * Translates between a 32-bit value and the small position of an inner scroll bar. SetValue maps a
 * value to a position through PositionOf, and ReadThumb maps a moved position back to a value.
 * Both record the position in m_lastPos, by which InnerMoved tells a real move from an echo.
 */
#include "dbadmin/HBigScrollerModel.h"

#include "foundation/Variant.h"

#include <algorithm>
#include <cstdlib>

HBigScrollerModel::HBigScrollerModel()
{
    SetRange(0, 100);
}

void HBigScrollerModel::SetRange(qint32 min, qint32 max)
{
    m_min = min;
    m_max = max;
    m_direct = min > -DirectLimit && max < DirectLimit;
    // InnerMin reads m_direct, so the mode must be decided first.
    m_lastPos = InnerMin();
    m_position = m_lastPos;
    m_value = m_min;
    emit InnerChanged();
}

void HBigScrollerModel::SetMin(qint32 min)
{
    if (min != m_min)
        SetRange(min, m_max);
}

void HBigScrollerModel::SetMax(qint32 max)
{
    if (max != m_max)
        SetRange(m_min, max);
}

void HBigScrollerModel::SetSmallChange(qint16 step)
{
    m_smallChange = step;
    emit InnerChanged();
}

void HBigScrollerModel::SetLargeChange(qint16 step)
{
    m_largeChange = step;
    emit InnerChanged();
}

qint32 HBigScrollerModel::PositionOf(qint32 value) const
{
    if (m_direct)
        return value;
    if (m_max == m_min)
        return 0;
    // With a range of 0 to 60000, the value 15000 gives 15000 / 60000 * 30000 = position 7500.
    return static_cast<qint32>(
        RoundHalfEven(double(value - m_min) / (double(m_max) - double(m_min)) * ScaledPositions));
}

void HBigScrollerModel::SetValue(qint32 value)
{
    if (value == m_value)
        return;
    const qint32 limited = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
    m_value = limited;
    m_lastPos = PositionOf(limited);
    m_position = m_lastPos;
    emit InnerChanged();
    if (limited != value)
        emit Change();
}

void HBigScrollerModel::ReadThumb(qint32 position)
{
    const qint32 step = position - m_lastPos;
    m_lastPos = position;
    if (m_direct) {
        m_value = position;
    } else if (std::abs(step) == m_smallChange || std::abs(step) == m_largeChange) {
        // A step moves the value by as many units as the bar moved positions, unlimited.
        m_value += step;
    } else {
        // A drag reverses PositionOf: over 0 to 60000, position 7500 reads as 15000.
        m_value = static_cast<qint32>(
            RoundHalfEven(double(position) / ScaledPositions * (double(m_max) - double(m_min)) + m_min));
    }
}

void HBigScrollerModel::InnerMoved(qint32 position)
{
    m_position = position;
    // SetValue stores m_lastPos before it signals, so a bar that reports the new position back
    // raises no Change.
    if (position == m_lastPos)
        return;
    ReadThumb(position);
    emit Change();
}

void HBigScrollerModel::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    emit InnerChanged();
}
