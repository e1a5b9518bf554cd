// The visitor list window, a section window of the main window: the selection and visitor-type
// lists and the filter box on a tool strip, the title over a shaded bar and the report grid of
// visitors. A window over an OverviewVisitorsModel: it copies the user's choices into it, shows
// its answers, shows the main window's visitor pop-up that the model asks for, and names the
// current visitor to the main window through its link.
#pragma once

#include "shell/OverviewVisitorsModel.h"
#include "shell/SectionWindow.h"
#include "visitors/MainScreenCommands.h"

#include <QWidget>
#include <functional>
#include <memory>

class LobbrixReport;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;

class OverviewVisitors : public QWidget, public SectionWindow, private OverviewVisitorsModel::Host
{
    Q_OBJECT

public:
    struct MainWindowLink
    {
        std::function<void(const VisitorData*)> visitorIsNow;
        std::function<void(const StaffData*)> staffMemberIsNow;
        // A menu or a menu item of the main window by name; nullptr for none.
        std::function<QMenu*(const QString&)> menu;
        std::function<QAction*(const QString&)> item;
        // Shows the pop-up and runs the chosen item before it returns; the menu's own exec at the
        // mouse when unset (tests choose an item here).
        std::function<void(QMenu&)> popUp;
        QString memberOfStaffCaption;
        // The main screen's photo and add commands.
        MainScreenCommands mainScreen;
    };

    explicit OverviewVisitors(MainWindowLink link, QWidget* parent = nullptr);
    ~OverviewVisitors() override;

    OverviewVisitorsModel& Model() { return *m_model; }
    LobbrixReport& Grid() { return *m_grid; }

    void MenuRequest(qint32& command) override;
    bool ShowsVisitorMenu() const override { return true; }
    bool ShowsStaffMenu() const override { return false; }
    void Activated() override;

private:
    void VisitorIsNow(const VisitorData* visitor) override;
    void StaffMemberIsNow(const StaffData* staff) override;
    void PopUp(const QHash<QString, QString>& captions) override;
    void TakeVisitorPicture(qint32 visitorId) override;
    void AddVisitor() override;
    void LoadVisitorPicture(qint32 visitorId) override;
    void SaveVisitorPicture(qint32 visitorId) override;
    bool EditVisitor(qint32 visitorId) override;
    template <typename Body> void Run(Body&& body);
    void ShowState();

    MainWindowLink m_link;
    LobbrixReport* m_grid;
    QComboBox* m_selection;
    QComboBox* m_type;
    QLineEdit* m_filter;
    QLabel* m_title;
    std::unique_ptr<OverviewVisitorsModel> m_model;
};
