// The staff window "Staff": the staff list in a report grid with its list choice and surname
// filter, the selected member's panel and the tool bar, and under them the bureau batch with its
// grid, tool bar and burn area. StaffWindowModel and BureauBatchModel decide; the window copies
// the operator's choices into them, shows their answers and takes the main window's routed
// commands.
#pragma once

#include "shell/SectionWindow.h"
#include "staff/BureauBatchModel.h"
#include "staff/StaffWindowModel.h"

#include <QWidget>
#include <functional>
#include <memory>

class LobbrixReport;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class QorImageWidget;

class OverviewStaff : public QWidget, public SectionWindow
{
public:
    // The main window's menus follow the member shown and the active window.
    struct MainWindowLink
    {
        std::function<void(const StaffData* staff)> staffMemberIsNow;
        std::function<void()> visitorIsNone;
        // The disc burner of the bureau batch; none given takes the first drive found.
        BureauBatchModel::BurnerFactory burners;
    };

    explicit OverviewStaff(MainWindowLink link, QWidget* parent = nullptr);
    ~OverviewStaff() override;

    void MenuRequest(qint32& command) override;
    bool ShowsVisitorMenu() const override { return false; }
    bool ShowsStaffMenu() const override { return true; }
    // The window became the active one.
    void Activated();
    // A member of staff was changed from outside the window (the main menu marked one as left):
    // both lists again.
    void ReloadLists();

    StaffWindowModel& Model() { return *m_model; }
    LobbrixReport& Report() { return *m_report; }
    BureauBatchModel& Bureau() { return *m_bureau; }
    LobbrixReport& BureauReport() { return *m_bureauReport; }

private:
    class ReportGrid;

    QLayout* BuildBureauHalf();
    void ShowModel();
    void ShowBurnArea();
    void Run(const std::function<void()>& action);

    MainWindowLink m_link;
    LobbrixReport* m_report;
    std::unique_ptr<ReportGrid> m_grid;
    std::unique_ptr<StaffWindowModel> m_model;
    QLabel* m_caption;
    QLineEdit* m_filter;
    QComboBox* m_selection;
    QLineEdit* m_surname;
    QLineEdit* m_forename;
    QLineEdit* m_dept;
    QLineEdit* m_tel;
    QorImageWidget* m_photo;
    QList<QToolButton*> m_memberButtons;

    LobbrixReport* m_bureauReport;
    std::unique_ptr<ReportGrid> m_bureauGrid;
    std::unique_ptr<BureauBatchModel> m_bureau;
    QComboBox* m_bureauSelection;
    QPushButton* m_burn;
    QProgressBar* m_burnProgress;
    QLabel* m_burnStatus;
    QTimer* m_status;
};
