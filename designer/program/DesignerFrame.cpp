#include "designer/program/DesignerFrame.h"

#include "designer/program/DesignerProgram.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

DesignerFrame::DesignerFrame(QWidget* parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("DesignerFrame"));
    setWindowTitle(QStringLiteral("Brinlay"));
    m_area->setObjectName(QStringLiteral("DesignWindows"));
    setCentralWidget(m_area);
    resize(1100, 760);
}

QMdiSubWindow* DesignerFrame::AddDesignWindow(QWidget* window)
{
    QMdiSubWindow* subWindow = m_area->addSubWindow(window);
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->resize(760, 560);
    // A click on a control that takes no focus (a tool-bar button) gives the focus to the
    // sub-window; it goes on to the design window, whose keys act while the focus is inside it.
    subWindow->setFocusProxy(window);
    // The window's own Close would take the key of New Design Window; File > Close and Ctrl+F4
    // close a design.
    if (QMenu* menu = subWindow->systemMenu()) {
        for (QAction* action : menu->actions())
            action->setShortcuts({});
    }
    return subWindow;
}

void DesignerFrame::closeEvent(QCloseEvent* event)
{
    DesignerProgram* program = DesignerProgram::Current();
    if (program == nullptr || program->Ending()) {
        event->accept();
        return;
    }
    program->CloseAllDesignWindows();
    // A window that kept its design keeps the program, and so the frame, open.
    if (!program->Ending()) {
        event->ignore();
    }
}
