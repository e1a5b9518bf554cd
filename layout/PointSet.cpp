/*
 * Keeps the coordinates in two parallel arrays that are always one slot longer than the capacity,
 * while a separate count says how many slots are points. Adding grows the arrays first and then
 * writes; deleting and the bounds go by the count, but the slot accessors go by the capacity.
 */
#include "layout/PointSet.h"

#include "foundation/LbxError.h"

namespace {

// Counts and capacities are 16-bit numbers.
constexpr int MaxCapacity = 32767;
// Storage grows to the requested size plus this many.
constexpr int GrowthMargin = 10;

} // namespace

// Relies on m_capacity being declared before the arrays, so that it is already 10 here and each
// array gets slots 0 to 10.
PointSet::PointSet() : m_x(m_capacity + 1, 0.0), m_y(m_capacity + 1, 0.0) {}

void PointSet::EnsureCanHold(int n)
{
    if (m_capacity >= n)
        return;
    // Tested before any member changes. A request of 32,757 gives capacity 32,767, the most a
    // qint16 holds; 32,758 throws.
    if (n > MaxCapacity - GrowthMargin)
        throw LbxError(LbxError::Overflow);
    m_capacity = static_cast<qint16>(n + GrowthMargin);
    m_x.resize(m_capacity + 1, 0.0);
    m_y.resize(m_capacity + 1, 0.0);
}

void PointSet::Add(double x, double y)
{
    if (m_count >= MaxCapacity)
        throw LbxError(LbxError::Overflow);
    EnsureCanHold(m_count + 1);
    m_x[m_count] = x;
    m_y[m_count] = y;
    ++m_count;
}

void PointSet::Delete(int index)
{
    if (index < 0 || index >= m_count)
        throw LbxError(LbxError::SubscriptOutOfRange);
    // With three points, deleting 0 copies slot 1 to 0 and slot 2 to 1; slot 2 keeps its old
    // values but falls outside the count.
    for (int i = index; i < m_count - 1; ++i) {
        m_x[i] = m_x[i + 1];
        m_y[i] = m_y[i + 1];
    }
    --m_count;
}

void PointSet::CheckSlot(int index) const
{
    if (index < 0 || index > m_capacity)
        throw LbxError(LbxError::SubscriptOutOfRange);
}

double PointSet::X(int index) const
{
    CheckSlot(index);
    return m_x[index];
}

void PointSet::SetX(int index, double value)
{
    CheckSlot(index);
    m_x[index] = value;
}

double PointSet::Y(int index) const
{
    CheckSlot(index);
    return m_y[index];
}

void PointSet::SetY(int index, double value)
{
    CheckSlot(index);
    m_y[index] = value;
}

void PointSet::Bounds(double& minX, double& minY, double& maxX, double& maxY) const
{
    if (m_count == 0)
        throw LbxError(NoPointsError, QStringLiteral("The point set holds no points"));
    // Starts from the first point, not from 0, which would pull the origin into the rectangle.
    double lowX = m_x[0];
    double highX = m_x[0];
    double lowY = m_y[0];
    double highY = m_y[0];
    for (int i = 1; i < m_count; ++i) {
        if (m_x[i] < lowX)
            lowX = m_x[i];
        if (m_x[i] > highX)
            highX = m_x[i];
        if (m_y[i] < lowY)
            lowY = m_y[i];
        if (m_y[i] > highY)
            highY = m_y[i];
    }
    minX = lowX;
    minY = lowY;
    maxX = highX;
    maxY = highY;
}

bool PointSet::IsPointInBounds(double x, double y) const
{
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    Bounds(minX, minY, maxX, maxY);
    return minX <= x && x <= maxX && minY <= y && y <= maxY;
}

void PointSet::AddFrom(const PointSet& other)
{
    // The other set may be this one: its count is taken before anything is appended.
    const int count = other.m_count;
    // Add takes the coordinates by value, so growing the arrays does not disturb them even when a
    // set is appended to itself. If Add throws midway, the points appended so far stay.
    for (int i = 0; i < count; ++i)
        Add(other.m_x[i], other.m_y[i]);
}
