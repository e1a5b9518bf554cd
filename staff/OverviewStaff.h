// The staff window "Staff": the staff list in a report grid with its list choice and surname
// filter, the selected member's panel and the tool bar. StaffWindowModel decides; the window
// copies the operator's choices into it, shows its answers and takes the main window's routed
// commands.
#pragma once

#include "shell/SectionWindow.h"
#include "staff/StaffWindowModel.h"

#include <QWidget>
#include <functional>
#include <memory>

class LobbrixReport;
class QComboBox;
class QLabel;
class QLineEdit;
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
    };

    explicit OverviewStaff(MainWindowLink link, QWidget* parent = nullptr);
    ~OverviewStaff() override;

    void MenuRequest(qint32& command) override;
    bool ShowsVisitorMenu() const override { return false; }
    bool ShowsStaffMenu() const override { return true; }
    // The window became the active one.
    void Activated();

    StaffWindowModel& Model() { return *m_model; }
    LobbrixReport& Report() { return *m_report; }

private:
    class ReportGrid;

    void ShowModel();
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
};
