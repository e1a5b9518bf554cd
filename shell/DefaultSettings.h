// The settings dialog "Lobbrix Settings" of a reception PC, with the tabs Printing, Network,
// Users, Addresses, Capture Properties and Scanner, and OK and Cancel. A thin window over
// DefaultSettingsModel and the shared user and address pages.
#pragma once

#include "shell/BillingAddressesModel.h"
#include "shell/DefaultSettingsModel.h"

#include <QDialog>

class BillingAddressesPage;
class InputBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QorCaptureProperties;
class UserListPage;

class DefaultSettings : public QDialog
{
public:
    // Without edit, the address editor edits the billing addresses.
    DefaultSettings(InputBox& input, QWidget* parent = nullptr,
                    DefaultSettingsModel::PrinterList printers = DefaultSettingsModel::SystemPrinters(),
                    BillingAddressesModel::EditAddress edit = {});

    // Loads the stored values and shows the dialog until OK or Cancel.
    void DoModal();

    DefaultSettingsModel& Model() { return m_model; }
    UserListPage& Users() { return *m_users; }
    BillingAddressesPage& Addresses() { return *m_addresses; }

private:
    QWidget* PrintingFrame();
    QWidget* NetworkFrame();
    QWidget* UserFrame();
    QWidget* ScannerFrame();
    void ShowModel();
    void ShowLocations();
    // Copies the controls into the model.
    void TakeControls();
    void Ok();

    InputBox& m_input;
    DefaultSettingsModel::PrinterList m_printers;
    DefaultSettingsModel m_model;
    QTabWidget* m_tabs;
    QComboBox* m_passPrinter = nullptr;
    QCheckBox* m_printPasses = nullptr;
    QComboBox* m_reportPrinter = nullptr;
    QCheckBox* m_staffPreview = nullptr;
    QLineEdit* m_passFolder = nullptr;
    QListWidget* m_locations = nullptr;
    UserListPage* m_users = nullptr;
    BillingAddressesPage* m_addresses = nullptr;
    QorCaptureProperties* m_capture = nullptr;
    QCheckBox* m_scannerEnable = nullptr;
    QComboBox* m_ports = nullptr;
    QLineEdit* m_scannerSettings = nullptr;
};
