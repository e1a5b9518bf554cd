// For tests that walk a program's commands: the items an operator can choose, and a stand-in for
// the operator who cancels every modal window that a command opens.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace CommandWalk {

// The visible, enabled items of the menu and of its visible, enabled sub-menus, in their order.
inline void CollectItems(const QMenu& menu, QList<QAction*>& items)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            continue;
        if (action->menu())
            CollectItems(*action->menu(), items);
        else
            items.append(action);
    }
}

// What a walk found: the items it tried, and those whose trigger reached no handler.
struct Findings
{
    QStringList tried;
    QStringList silent;
};

// Runs the trigger of the named item; reached is what the program's command gate records, and
// must name the item afterwards.
inline void Try(const QString& name, QStringList& reached, const std::function<void()>& trigger, Findings& findings)
{
    reached.clear();
    trigger();
    findings.tried.append(name);
    if (!reached.contains(name))
        findings.silent.append(name);
}

// Closes every modal window as soon as it shows, for as long as the object lives.
class ModalAnswerer
{
public:
    ModalAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else if (modal)
                modal->close();
        });
        m_timer.start(20);
    }

private:
    QTimer m_timer;
};

} // namespace CommandWalk
