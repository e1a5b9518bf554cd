// The diary window's state: the date shown (its month on screen), the month scroll bar (1 to 12)
// and the moves between months by the arrows, the bar and the grid's keys.
#pragma once

#include "diary/DiaryClock.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

class OverviewDiaryModel
{
public:
    static constexpr int ScrollerMin = 1;
    static constexpr int ScrollerMax = 12;

    QDateTime Date() const { return m_date; }
    int Month() const { return m_month; }
    int ScrollerValue() const { return m_scroller; }

    // Keeps the date as the one shown; the bar follows its month.
    void Shown(const QDateTime& date);
    // "December 2006".
    QString Caption() const;

    // One step of the bar (an arrow or the grid running off its edge): the date to load, if any.
    std::optional<QDateTime> ScrollBy(int step);
    // The bar moved to the value (by the user or by ScrollBy): the date to load, if any.
    std::optional<QDateTime> ScrollerChanged(int value);

    // Inside means strictly inside: a point on the edge is outside.
    static bool Contains(const QRect& area, QPoint point)
    {
        return point.x() > area.left() && point.x() < area.left() + area.width() && point.y() > area.top() &&
               point.y() < area.top() + area.height();
    }

private:
    QDateTime m_date = DiaryClock::Now();
    int m_month = 0;
    int m_scroller = ScrollerMin;
};
