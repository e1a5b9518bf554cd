/*
 * Offers key presses and releases to the preview callback before the focused control gets them; a
 * true answer ends their delivery. The filter sits on the application, so it also sees controls
 * created later, and IsForWindow narrows its keys to one window.
 */
#include "designer/program/DesignKeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

DesignKeyPreview::DesignKeyPreview(QWidget& window, Preview preview)
    : QObject(&window), m_window(window), m_preview(std::move(preview))
{
    qApp->installEventFilter(this);
}

bool DesignKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    return IsForWindow(watched) && m_preview(static_cast<QKeyEvent*>(event));
}

bool DesignKeyPreview::IsForWindow(QObject* watched) const
{
    if (!watched->isWidgetType() || QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr)
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    const QWidget* focus = QApplication::focusWidget();
    // A key the focused control ignores is delivered again to its parents, which fail this test.
    // With no focus widget, the top-level window is the first receiver.
    if (receiver != focus && !(focus == nullptr && receiver->isWindow()))
        return false;
    // The window's own frame in the frame's window area counts as the window.
    return receiver == &m_window || m_window.isAncestorOf(receiver) || receiver == m_window.parentWidget();
}
