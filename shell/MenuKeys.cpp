/*
 * Keeps a set of menu shortcuts and makes them win over the widgets inside one window. AddMenu
 * collects the keys, ClearSystemMenuKeys removes the same keys from a section frame's menu, and
 * the event filter stops widgets from claiming them. AddMenu has to run first, since the other two
 * compare with the collected set.
 */
#include "shell/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

MenuKeys::MenuKeys(QWidget* window) : QObject(window), m_window(window)
{
    // The filter sits on the application, so widgets added to the window later are covered too.
    qApp->installEventFilter(this);
}

// The keys are copied at the time of the call; a shortcut given to an item later is unknown until
// the menu is added again.
void MenuKeys::AddMenu(const QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (action->menu())
            AddMenu(*action->menu());
        for (const QKeySequence& key : action->shortcuts())
            m_keys.insert(key);
    }
}

void MenuKeys::ClearSystemMenuKeys(QMenu& systemMenu) const
{
    for (QAction* action : systemMenu.actions()) {
        QList<QKeySequence> kept;
        for (const QKeySequence& key : action->shortcuts()) {
            if (!IsMenuKey(key))
                kept.append(key);
        }
        if (kept.size() != action->shortcuts().size())
            action->setShortcuts(kept);
    }
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event)
{
    // A box accepts the override event for the keys it wants before the shortcut is looked up;
    // left unaccepted, the key goes to the menu item.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A dialog's widgets have the dialog as their window, so their keys pass untouched.
    if (widget == m_window || widget->window() != m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!IsMenuKey(QKeySequence(key->keyCombination())))
        return false;
    // Ignoring the event and returning true go together: the widget never sees it and cannot
    // accept it, and Qt then looks the key up as a shortcut.
    event->ignore();
    return true;
}
