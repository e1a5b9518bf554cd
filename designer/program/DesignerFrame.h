// The designer's frame: one top-level window whose multi-document area holds the design
// windows. Closing the frame is the Exit command.
#pragma once

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

class DesignerFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit DesignerFrame(QWidget* parent = nullptr);

    QMdiArea& Area() { return *m_area; }
    QMdiSubWindow* AddDesignWindow(QWidget* window);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* m_area;
};
