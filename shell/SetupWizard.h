// The first-run setup wizard "Lobbrix Setup Wizard": the pages Regional Settings, Addresses,
// Users, Capture and Finish under their headers, with "<< Back", "Next >>" and "Finish"; the
// close box ends it without finishing. A thin window over SetupWizardModel and the shared address
// and user pages; it is the start-up's first-run set-up.
#pragma once

#include "shell/FirstRunSetup.h"
#include "shell/SetupWizardModel.h"

#include <QDialog>

class BillingAddressesPage;
class InputBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QorCaptureProperties;
class UserListPage;

class SetupWizard : public QDialog, public FirstRunSetup
{
public:
    explicit SetupWizard(InputBox& input, QWidget* parent = nullptr);

    // Runs the wizard modally; True only when the operator pressed Finish.
    bool DoModal(LbxDatabase& database) override;

    SetupWizardModel& Model() { return m_model; }
    UserListPage& Users() { return *m_users; }
    BillingAddressesPage& Addresses() { return *m_addresses; }

private:
    QWidget* RegionalPage();
    QWidget* CapturePage();
    QWidget* FinishPage();
    void GoTo(int page);
    void MakePageVisible();

    SetupWizardModel m_model;
    QLabel* m_header;
    QStackedWidget* m_pages;
    QLineEdit* m_company = nullptr;
    QComboBox* m_region = nullptr;
    BillingAddressesPage* m_addresses;
    UserListPage* m_users;
    QorCaptureProperties* m_capture = nullptr;
    QPlainTextEdit* m_summary = nullptr;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_finish;
    bool m_finished = false;
};
