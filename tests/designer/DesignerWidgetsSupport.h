// Shared by the designer's window tests: the program started with one design window whose
// questions are answered No, and closing a modal window that a command opens, once the command's
// own loop shows it.
#pragma once

#include "designer/program/BrlMain.h"
#include "designer/program/DesignerProgram.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace DesignerTesting {

// The designer started as from that program file, with a short splash and one new design window
// that may drop a changed design without asking.
inline std::unique_ptr<DesignerProgram> StartDesigner(const QString& programFile)
{
    DesignerProgram::Services services;
    services.programFile = programFile;
    services.splashMilliseconds = 10;
    services.end = [] {};
    auto program = std::make_unique<DesignerProgram>(services);
    program->Main();
    BrlMainModel::Choosers choosers;
    choosers.ask = [](const QString&, const QString&) { return BrlMainModel::Answer::No; };
    program->GetDesignWindows().front()->Model().SetChoosers(choosers);
    return program;
}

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
