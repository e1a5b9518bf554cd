// A horizontal scroll bar's range and value in 32 bits over an inner bar of small positions: a
// range inside -32700 to 32700 is the inner bar's own (direct mode); a larger one is mapped onto
// positions 0 to 30000 (scaled mode). HBigScroller keeps a QScrollBar at InnerPosition and
// reports its moves to InnerMoved.
//
// A value set from outside the range is limited to it, the thumb goes to the limit and Change
// is raised, in both modes; a range whose ends are equal puts the thumb at 0 with the value Min.
#pragma once

#include <QObject>
#include <QtGlobal>

class HBigScrollerModel : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 DirectLimit = 32700;
    static constexpr qint32 ScaledPositions = 30000;

    HBigScrollerModel();

    void SetRange(qint32 min, qint32 max);
    qint32 Min() const { return m_min; }
    qint32 Max() const { return m_max; }
    void SetMin(qint32 min);
    void SetMax(qint32 max);
    qint32 Value() const { return m_value; }
    // Moves the thumb; raises no Change unless the value lay outside the range.
    void SetValue(qint32 value);
    bool DirectMode() const { return m_direct; }

    // The inner bar's steps, in its positions.
    qint16 SmallChange() const { return m_smallChange; }
    void SetSmallChange(qint16 step);
    qint16 LargeChange() const { return m_largeChange; }
    void SetLargeChange(qint16 step);

    // Whether the bar can be used; a change shows on the inner bar at once.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    qint32 InnerMin() const { return m_direct ? m_min : 0; }
    qint32 InnerMax() const { return m_direct ? m_max : ScaledPositions; }
    qint32 InnerPosition() const { return m_position; }
    qint32 LastPos() const { return m_lastPos; }

    // The inner bar stands at this position after the user moved it (a step, a page or a drag):
    // the value follows and Change is raised, unless the position is the last one seen.
    void InnerMoved(qint32 position);

signals:
    void Change();
    // Part of the bar's events for its hosts; never raised, since the inner bar's drags already
    // raise Change.
    void Scroll();
    // The inner bar's range, steps or position changed.
    void InnerChanged();

private:
    qint32 PositionOf(qint32 value) const;
    void ReadThumb(qint32 position);

    qint32 m_min = 0;
    qint32 m_max = 0;
    qint32 m_value = 0;
    bool m_direct = true;
    bool m_enabled = true;
    qint32 m_lastPos = 0;
    qint32 m_position = 0;
    qint16 m_smallChange = 1;
    qint16 m_largeChange = 1;
};
