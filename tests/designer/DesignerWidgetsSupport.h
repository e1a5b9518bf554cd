// Shared by the designer's window tests: closing a modal window that a command opens, once the
// command's own loop shows it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace DesignerTesting {

// Runs the action on the next modal window that appears (within about five seconds), then
// rejects it when the action left it open. Returns at once; the check runs from the event loop.
inline void OnNextModal(std::function<void(QWidget&)> action = {})
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr && ++*tries < 500) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (modal == nullptr) {
            return;
        }
        if (action) {
            action(*modal);
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
            dialog->reject();
        }
    });
    timer->start(10);
}

} // namespace DesignerTesting
