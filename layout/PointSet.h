// A growable list of points in millimetres with their bounds: element placement and resizing
// pass rectangle corners in it, and rubber-band outlines are drawn from it. Points are numbered
// from 0 to Count - 1.
#pragma once

#include <QtGlobal>
#include <vector>

class PointSet
{
public:
    // Error number of Bounds on a set without points.
    static constexpr int NoPointsError = 513;

    PointSet();

    // Grows the storage so that n points fit: when the capacity is below n it becomes n + 10,
    // keeping the points. Throws LbxError (overflow) when that passes 32,767; nothing changes.
    void EnsureCanHold(int n);
    // Appends a point; throws LbxError (overflow) when the set is full, leaving it as it was.
    void Add(double x, double y);
    // Removes point index, moving the later ones down; throws LbxError (subscript out of range)
    // for an index outside 0 to Count - 1, leaving the set as it was.
    void Delete(int index);

    // Slot index of the storage, 0 to the capacity: a slot beyond Count holds what was last
    // stored there, or 0. Any other index throws LbxError (subscript out of range).
    double X(int index) const;
    void SetX(int index, double value);
    double Y(int index) const;
    void SetY(int index, double value);

    qint16 Count() const { return m_count; }
    qint16 Capacity() const { return m_capacity; }

    // The bounding rectangle of the points; throws LbxError(NoPointsError) on an empty set and
    // leaves the out-values untouched.
    void Bounds(double& minX, double& minY, double& maxX, double& maxY) const;
    // Whether the point lies in the bounding rectangle, edges included; throws as Bounds does.
    bool IsPointInBounds(double x, double y) const;

    // Count becomes 0; the storage and its values stay.
    void Clear() { m_count = 0; }
    // Appends the other set's points in order.
    void AddFrom(const PointSet& other);

private:
    void CheckSlot(int index) const;

    qint16 m_capacity = 10;
    qint16 m_count = 0;
    std::vector<double> m_x;
    std::vector<double> m_y;
};
