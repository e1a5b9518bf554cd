// The main screen, a section window of the main window: today's date, the two find-as-you-type
// boxes, the visitor and staff panels with their action buttons, and side by side the list of
// people signed in and the list of today's appointments with the strip of coming visitors. A
// window over an OverviewModel and a FastMatchModel: it copies what the operator does into them,
// shows their answers and opens the windows they ask for.
#pragma once

#include "shell/FastMatchModel.h"
#include "shell/OverviewModel.h"
#include "shell/SectionWindow.h"

#include <QWidget>
#include <functional>
#include <memory>

class FastMatchBox;
class LobbrixReport;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QorImageWidget;
class RButton;
class VisitorImgStrip;

class Overview : public QWidget, public SectionWindow, private OverviewModel::Host
{
    Q_OBJECT

public:
    // What the window needs of the main window.
    struct MainWindowLink
    {
        std::function<void(const VisitorData*)> visitorIsNow;
        std::function<void(const StaffData*)> staffMemberIsNow;
        std::function<void(const QString&)> showMessage;
        std::function<void()> delaySweep;
        std::function<QMenu*(const QString&)> menu;
        std::function<QAction*(const QString&)> item;
        std::function<RoguesGalleryModel*()> rogues;
        QString memberOfStaffCaption = QStringLiteral("Member of Staff");
        QString departmentCaption = QStringLiteral("Department");
    };

    explicit Overview(MainWindowLink link, QWidget* parent = nullptr);
    ~Overview() override;

    OverviewModel& Model() { return *m_model; }
    FastMatchModel& Finder() { return *m_finder; }

    void MenuRequest(qint32& command) override;
    bool ShowsVisitorMenu() const override { return true; }
    bool ShowsStaffMenu() const override { return true; }
    void Activated() override;

    // The public members other windows and the main window call.
    qint32 DoVisitorAdd(const QString& typedName) { return m_model->DoVisitorAdd(typedName); }
    void Heartbeat() { m_model->Heartbeat(); }
    void RogueClick() { m_model->RogueClick(); }
    void PrintMusterReport() { m_model->PrintMusterReport(); }
    void ReprintPassForVisitor(const VisitorData* visitor) { m_model->ReprintPassForVisitor(visitor); }
    qint32 NumberLoggedIn() const { return m_model->NumberLoggedIn(); }
    qint32 GetVisitorId() const { return m_model->ShownVisitorId(); }
    qint32 GetStaffId() const { return m_model->ShownStaffId(); }
    // The input focus into the scanned-code box, so that a reader that types like a keyboard
    // fills it; only while the window is visible.
    void FocusBarcodeBox();
    void FocusSearchBox(FastMatchModel::Kind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // OverviewModel::Host
    void VisitorIsNow(const VisitorData* visitor) override;
    void StaffMemberIsNow(const StaffData* staff) override;
    void ShowStatusMessage(const QString& text) override;
    void DelaySweep() override;
    bool Perform(OverviewModel::Action action, qint32 id) override;
    bool SignIn(EventData& visit) override;
    bool SignOut(EventData& visit, bool group) override;
    bool EditSingleAppointment(AppointmentDetails& appointment) override;
    qint32 NewVisitor(const QString& typedName) override;
    qint32 NewStaff() override;
    void SetStripVisitors(const RVisitorList& visitors) override;
    RoguesGalleryModel* Rogues() override;
    void Changed() override;
    void Beep() override;
    bool SignInWindowAllowed() override;

    QWidget* BuildFindBar();
    QWidget* BuildVisitorFrame();
    QWidget* BuildStaffFrame();
    QWidget* BuildListPanel(const QString& name, LobbrixReport* grid, QLabel* label, QWidget* strip);
    RButton* AddButton(const QString& name, int icon);
    void ShowSearchBox(FastMatchModel::Kind kind);
    void ShowFastMatch();

    MainWindowLink m_link;
    LobbrixReport* m_loggedIn;
    LobbrixReport* m_expected;
    QLabel* m_loggedInLabel;
    QLabel* m_expectedLabel;
    QLabel* m_dateLabel = nullptr;
    VisitorImgStrip* m_strip = nullptr;
    QLineEdit* m_visitSearch = nullptr;
    QLineEdit* m_staffSearch = nullptr;
    QLineEdit* m_barcode = nullptr;
    FastMatchBox* m_fastMatch = nullptr;
    QHash<QString, QLineEdit*> m_fields;
    QHash<QString, RButton*> m_buttons;
    QorImageWidget* m_visitorImage = nullptr;
    QorImageWidget* m_staffImage = nullptr;
    QLabel* m_visitorWarning = nullptr;
    QLabel* m_staffWarning = nullptr;
    QWidget* m_visitorActions = nullptr;
    std::unique_ptr<OverviewModel> m_model;
    std::unique_ptr<FastMatchModel> m_finder;
};
