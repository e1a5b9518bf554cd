/*
 * Keeps one record per screen and answers placement questions by searching that list. Window and
 * point look-ups scan the monitors' areas first and hand what no monitor holds to Fallback, which
 * applies the caller's flag. Centring a form chains these: a look-up gives a handle, Find turns it
 * into a record, and handle 0 means working from the primary screen instead. The list does not
 * follow later screen changes until Refresh runs again.
 */
#include "foundation/Monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <limits>

namespace {

QRect PrimaryScreenArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

// The window's rectangle on the desktop, its frame included.
QRect WindowArea(const QWidget& window)
{
    // Qt gives a child widget's geometry relative to its parent, so only a top-level window can
    // use frameGeometry; a child's corner is mapped to the desktop first.
    if (window.isWindow()) {
        return window.frameGeometry();
    }
    return QRect(window.mapToGlobal(QPoint(0, 0)), window.size());
}

// How far the point lies outside the rectangle (0 inside), squared.
qint64 DistanceSquared(const QRect& area, const QPoint& point)
{
    // QRect's right() and bottom() are the last pixels inside, so for an area of 1920 x 1080 at 0,
    // 0 the point 1922, -4 is 3 and 4 away and gives 25. Squares rank distances just as their
    // roots would.
    const qint64 dx = point.x() < area.left()    ? area.left() - point.x()
                      : point.x() > area.right() ? point.x() - area.right()
                                                 : 0;
    const qint64 dy = point.y() < area.top()      ? area.top() - point.y()
                      : point.y() > area.bottom() ? point.y() - area.bottom()
                                                  : 0;
    return dx * dx + dy * dy;
}

} // namespace

Monitors::Monitors()
{
    Refresh();
}

// The pointer refers into the list, so it must not be kept across Refresh or SetItems. Keys are
// compared as text: "01" does not find handle 1.
const Monitor* Monitors::Item(const QString& key) const
{
    for (const Monitor& monitor : m_items) {
        if (QString::number(monitor.Handle()) == key) {
            return &monitor;
        }
    }
    return nullptr;
}

qint32 Monitors::DesktopLeft() const
{
    return Desktop().left();
}

qint32 Monitors::DesktopTop() const
{
    return Desktop().top();
}

qint32 Monitors::DesktopWidth() const
{
    return Desktop().width();
}

qint32 Monitors::DesktopHeight() const
{
    return Desktop().height();
}

qint32 Monitors::GetMonitorFromWindow(const QWidget* window, int flags) const
{
    if (window == nullptr) {
        return 0;
    }
    const QRect area = WindowArea(*window);
    qint64 largest = 0;
    qint32 handle = 0;
    for (const Monitor& monitor : m_items) {
        const QRect shared = monitor.Area().intersected(area);
        const qint64 size = shared.isEmpty() ? 0 : qint64{shared.width()} * shared.height();
        // Strictly greater, so of two monitors showing equal parts the earlier one wins, and one
        // that shares nothing is never chosen.
        if (size > largest) {
            largest = size;
            handle = monitor.Handle();
        }
    }
    return largest > 0 ? handle : Fallback(area, flags);
}

qint32 Monitors::GetMonitorFromXYPoint(qint32 x, qint32 y, int flags) const
{
    for (const Monitor& monitor : m_items) {
        if (monitor.Area().contains(x, y)) {
            return monitor.Handle();
        }
    }
    // The 1 x 1 rectangle has the point itself as its centre, which is what Fallback measures
    // from.
    return Fallback(QRect(x, y, 1, 1), flags);
}

void Monitors::CenterFormOnMonitor(QWidget* form, const QWidget* referenceWindow) const
{
    if (form == nullptr) {
        return;
    }
    const qint32 handle = referenceWindow != nullptr ? GetMonitorFromWindow(referenceWindow, DefaultToPrimary)
                                                     : GetMonitorFromXYPoint(1, 1, DefaultToPrimary);
    const QSize size = form->frameGeometry().size();
    if (handle != 0) {
        if (const Monitor* monitor = Find(handle)) {
            const QRect work = monitor->WorkArea();
            // With a monitor at left 1920, a work area 1920 wide and a form 800 wide, x is 1920 +
            // 560 = 2480. A form wider than the work area gets a negative offset.
            form->move(monitor->Left() + (work.width() - size.width()) / 2,
                       monitor->Top() + (work.height() - size.height()) / 2);
        }
        return;
    }
    const QRect screen = PrimaryScreenArea();
    if (!screen.isEmpty()) {
        form->move((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
    }
}

void Monitors::Refresh()
{
    m_items.clear();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) {
        Monitor single;
        single.Fill(0, QRect(), QRect());
        m_items.append(single);
        return;
    }
    for (qsizetype index = 0; index < screens.size(); ++index) {
        Monitor monitor;
        // Handles start at 1 because the look-ups and CenterFormOnMonitor take 0 as no monitor.
        monitor.Fill(static_cast<qint32>(index + 1), screens.at(index)->geometry(),
                     screens.at(index)->availableGeometry());
        m_items.append(monitor);
    }
}

QRect Monitors::Desktop() const
{
    QRect desktop;
    for (const Monitor& monitor : m_items) {
        // Uniting with a null rectangle returns the other one, so the empty start adds nothing:
        // screens at 0 and -1280, 1920 and 1280 wide, give left -1280 and width 3200.
        desktop = desktop.united(monitor.Area());
    }
    return m_items.isEmpty() ? PrimaryScreenArea() : desktop;
}

const Monitor* Monitors::Find(qint32 handle) const
{
    for (const Monitor& monitor : m_items) {
        if (monitor.Handle() == handle) {
            return &monitor;
        }
    }
    return nullptr;
}

qint32 Monitors::Fallback(const QRect& area, int flags) const
{
    if (m_items.isEmpty()) {
        return 0;
    }
    if (flags == DefaultToPrimary) {
        for (const Monitor& monitor : m_items) {
            if (monitor.Area().contains(0, 0)) {
                return monitor.Handle();
            }
        }
        return m_items.first().Handle();
    }
    if (flags == DefaultToNearest) {
        qint64 nearest = std::numeric_limits<qint64>::max();
        qint32 handle = 0;
        for (const Monitor& monitor : m_items) {
            const qint64 distance = DistanceSquared(monitor.Area(), area.center());
            if (distance < nearest) {
                nearest = distance;
                handle = monitor.Handle();
            }
        }
        return handle;
    }
    return 0;
}
