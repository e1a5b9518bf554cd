// Acting on a modal window of a test once it is shown, and finding its named buttons.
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

inline QPushButton& Button(QWidget& window, const char* name)
{
    return *window.findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace ModalWindow
