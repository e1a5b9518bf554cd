/*
 * An event filter on the application hands a widget to Place when its Show event arrives, and
 * Place moves and resizes it if it is a top-level window or dialog. The arithmetic is done on
 * frame rectangles: the wanted client size grows by the frame margins, is fitted into the screen's
 * available area, and loses the margins again before the resize. Without a usable screen area the
 * window stays as it is.
 */
#include "foundation/DialogPlacement.h"

#include "foundation/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

bool IsPlacedWindow(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    // A frameless window covers the area the program gave it (the visitor's monitor), and a
    // maximised or full-screen one is the window system's to place.
    const bool ownArea = window.windowFlags().testFlag(Qt::FramelessWindowHint) ||
                         (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    return window.isWindow() && (type == Qt::Window || type == Qt::Dialog) && !ownArea;
}

QMargins FrameMargins(const QWidget& window)
{
    // Matching edges are subtracted, so QRect's inclusive right and bottom cancel out: a frame
    // ending at 500 around a client ending at 492 gives a margin of 8.
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

// The client size that shows every control: the layout's wish, within the window's own limits.
QSize WantedClientSize(const QWidget& window)
{
    QSize wanted = window.sizeHint();
    if (!wanted.isValid()) {
        wanted = window.minimumSizeHint();
    }
    if (!wanted.isValid()) {
        return QSize(0, 0);
    }
    return wanted.expandedTo(window.minimumSize()).boundedTo(window.maximumSize());
}

QRect AvailableArea(const QWidget* reference, const QWidget& window)
{
    // The reference's screen comes first, then the one under the window's centre, then the one Qt
    // has assigned to the window.
    QScreen* screen = reference != nullptr ? reference->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::screenAt(window.frameGeometry().center());
    }
    if (screen == nullptr) {
        screen = window.screen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

} // namespace

DialogPlacement::DialogPlacement(QWidget* mainWindow) : QObject(mainWindow), m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

void DialogPlacement::Place(QWidget* window) const
{
    if (window == nullptr || window == m_mainWindow.data() || !IsPlacedWindow(*window)) {
        return;
    }
    const bool dialog = qobject_cast<QDialog*>(window) != nullptr;
    const bool centre = dialog || !window->testAttribute(Qt::WA_Moved);
    const QWidget* owner = centre && m_mainWindow && m_mainWindow->isVisible() ? m_mainWindow.data() : nullptr;
    const QRect available = AvailableArea(owner, *window);
    if (available.isEmpty()) {
        return;
    }
    const QMargins margins = FrameMargins(*window);
    const QRect frame = window->frameGeometry();
    const QSize wanted = WantedClientSize(*window).grownBy(margins);
    QRect placed;
    if (centre) {
        placed = WindowPlacement::CentreOnOwner(frame, wanted, owner ? owner->frameGeometry() : QRect(), available);
    } else {
        // Keep the program's place: only what lies off the screen is brought back onto it.
        const QSize size = frame.size().expandedTo(wanted).boundedTo(available.size());
        // QRect's right() is left + width - 1, hence the + 1: an area from 0 to 1919 and a width
        // of 800 allow a left edge up to 1120. The size is cut to the area beforehand, which keeps
        // the upper bound from falling below the lower one, as std::clamp requires.
        placed = QRect(QPoint(std::clamp(frame.left(), available.left(), available.right() - size.width() + 1),
                              std::clamp(frame.top(), available.top(), available.bottom() - size.height() + 1)),
                       size);
    }
    if (placed == frame) {
        return;
    }
    // resize() takes the client size but move() the frame's corner, so just the size loses the
    // margins.
    window->resize(placed.size().shrunkBy(margins));
    window->move(placed.topLeft());
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // Child widgets get Show events too; IsPlacedWindow turns them away.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        Place(static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
}
