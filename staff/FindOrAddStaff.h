// The staff search window "Find Staff Member": the search box with its fast-match list drawn
// below it, the picked member's staff tile, OK and Cancel. StaffSearchModel decides; the window
// copies the operator's typing, keys and clicks into it and shows its answers.
#pragma once

#include "staff/StaffSearchModel.h"

#include <QDialog>

class QLineEdit;
class StaffSmallPanel;

class FindOrAddStaff : public QDialog
{
public:
    explicit FindOrAddStaff(QWidget* parent = nullptr);
    ~FindOrAddStaff() override;

    // Shows the member with the id in the tile, then the window modally; read SelectedId after.
    void DoModal(qint32 staffId);
    // The whole use for a caller: the window over the owner starting at the member with the id;
    // the chosen member's id, -1 when cancelled.
    static qint32 ChooseStaff(qint32 staffId, QWidget* owner);
    qint32 SelectedId() const { return m_model.SelectedId; }

    StaffSearchModel& Model() { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowBox();
    void ShowList();

    StaffSearchModel m_model;
    QLineEdit* m_search;
    QWidget* m_list;
    StaffSmallPanel* m_tile;
    bool m_showingBox = false;
};
