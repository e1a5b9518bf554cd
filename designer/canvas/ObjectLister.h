// A design window's object list: a tool window over ObjectListModel, the elements of the side
// shown with a check box each. Ticks and double clicks go to the design window as the model's
// requests; the window comes back where it was last closed.
#pragma once

#include "designer/canvas/ObjectListModel.h"

#include <QWidget>
#include <functional>

class Layout;
class QStatusBar;
class QTableView;

class ObjectLister : public QWidget
{
    Q_OBJECT

public:
    // Owned by the design window, above which it stays; closed tells onClosed, then the window is
    // deleted.
    ObjectLister(QWidget& designWindow, ObjectListModel::Requests requests, std::function<void()> onClosed);

    void RefreshList(Layout& layout, qint16 side, const QList<int>& selection);
    ObjectListModel& Model() { return m_model; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget& m_designWindow;
    ObjectListModel m_model;
    std::function<void()> m_onClosed;
    QTableView* m_list = nullptr;
    QStatusBar* m_status = nullptr;
};
