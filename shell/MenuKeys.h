// The menu keys of a window win over the boxes and lists inside it: a line edit or a list that
// would take a menu key for itself (Ctrl+A to select all, Ctrl+Z to undo) lets the menu have it,
// wherever the focus is in the window. Dialogs the window opens keep their own keys.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QSet>

class QMenu;
class QWidget;

class MenuKeys : public QObject
{
public:
    // Watches the key events of every widget in the window while the window lives.
    explicit MenuKeys(QWidget* window);

    // The shortcut keys of the items in the menu and its sub-menus become menu keys.
    void AddMenu(const QMenu& menu);
    bool IsMenuKey(const QKeySequence& key) const { return m_keys.contains(key); }
    // The frame of a section window gives up the menu keys its own system menu has (the Close
    // item's Ctrl+W on this desktop), so that no two commands share a key.
    void ClearSystemMenuKeys(QMenu& systemMenu) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QSet<QKeySequence> m_keys;
};
