// The display monitors of the virtual desktop: one Monitor record per screen, the desktop's
// bounds, the monitor of a window or a point, and centring a form on a monitor. Positions are
// desktop pixels. The list is built from the screens that Qt reports when the object is made and
// by each Refresh; it can also be assigned, and the desktop bounds then follow the assigned
// monitors, so window placement can be tried on any monitor layout.
#pragma once

#include "foundation/Monitor.h"

#include <QList>
#include <QString>

class QWidget;

class Monitors
{
public:
    // What the monitor look-ups answer when no monitor holds the window or point.
    enum Default
    {
        DefaultToNull = 0,    // no monitor: handle 0
        DefaultToPrimary = 1, // the primary monitor: the one at the desktop's origin
        DefaultToNearest = 2  // the monitor nearest to the window or point
    };

    // Builds the list (Refresh).
    Monitors();

    // The monitors in screen order, the primary screen first. A monitor's key is its handle in
    // decimal digits ("0" for the single record made when there is no screen).
    const QList<Monitor>& Items() const { return m_items; }
    void SetItems(const QList<Monitor>& items) { m_items = items; }
    // The monitor of the key; nullptr when none has it.
    const Monitor* Item(const QString& key) const;

    // The bounds of all monitors together; the primary screen's when the list is empty.
    qint32 DesktopLeft() const;
    qint32 DesktopTop() const;
    qint32 DesktopWidth() const;
    qint32 DesktopHeight() const;

    // The handle of the monitor that shows the largest part of the window; with none, the answer
    // that the flags ask for (Default). 0 for no window.
    qint32 GetMonitorFromWindow(const QWidget* window, int flags) const;
    // The handle of the monitor that holds the point; with none, the answer the flags ask for.
    qint32 GetMonitorFromXYPoint(qint32 x, qint32 y, int flags) const;

    // Moves the form, keeping its size, to the middle of the work area's size measured from the
    // monitor's own left and top edges: the monitor of the reference window, or without one the
    // monitor at the desktop's origin. Without any monitor the form is centred on the primary
    // screen.
    void CenterFormOnMonitor(QWidget* form, const QWidget* referenceWindow = nullptr) const;

    // Rebuilds the list from the screens; a single record under the key "0" when there is none.
    void Refresh();

private:
    QRect Desktop() const;
    const Monitor* Find(qint32 handle) const;
    qint32 Fallback(const QRect& area, int flags) const;

    QList<Monitor> m_items;
};
