// Acting on a modal window of a test once it is shown, answering every window of a type that a
// test's step opens, and finding the windows' named buttons.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace ModalWindow {

// Runs the action on the next visible dialog once the event loop of its exec runs.
template <typename Window> void WhenShown(std::function<void(Window&)> act)
{
    QTimer::singleShot(0, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<QDialog*>(widget); window && window->isVisible()) {
                act(*static_cast<Window*>(window));
                return;
            }
        }
    });
}

// Runs the action on every dialog of the type that shows modally while the object lives, the
// modal one over any other shown window, and rejects the dialog if the action left it open.
template <typename Window> class Answerer
{
public:
    explicit Answerer(std::function<void(Window&)> act)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [act] {
            if (auto* shown = dynamic_cast<Window*>(QApplication::activeModalWidget())) {
                act(*shown);
                if (shown->isVisible())
                    shown->reject();
            }
        });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
};

inline QPushButton& Button(QWidget& window, const char* name)
{
    return *window.findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace ModalWindow
