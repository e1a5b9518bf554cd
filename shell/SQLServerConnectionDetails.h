// The connection window: the embedded database on this PC or a PostgreSQL server, the way of
// logging on, a test of the connection, database creation and the staff import. OK stores the
// connection string for the next start; a changed database takes effect then.
//
// Creating a database and importing staff need the right to administer the installation: a
// signed-on supervisor, or, before anyone has signed on, a PC that has no database yet.
#pragma once

#include "controls/LabelStatus.h"
#include "database/ConnectionDialogModel.h"
#include "shell/ConnectionSetup.h"

#include <QDialog>
#include <functional>

class LobbrixState;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class SQLServerConnectionDetails : public QDialog, public ConnectionSetup
{
    Q_OBJECT

public:
    explicit SQLServerConnectionDetails(QWidget* parent = nullptr);

    // Reads the stored connection (the embedded database at its default place when none is
    // stored); on the first run offers to create the database without showing the window. True
    // when a connection was chosen.
    bool DoModal(QWidget* owner) override;

    // The staff import window, given the CSV file; without one the import is not offered.
    using StaffImport = std::function<void(const QString& file, QWidget* owner)>;
    void SetStaffImport(StaffImport import) { m_staffImport = std::move(import); }

    static bool MayAdminister(const LobbrixState& state, bool databaseExists);

    ConnectionDialogModel& Model() { return m_model; }

private:
    void ShowEntries();
    void TakeEntries();
    void ShowAccountState();
    void OnOkay();
    void OnTest();
    void OnCreate();
    void OnBrowse();
    void OnImport();
    bool FirstRunCreation();

    ConnectionDialogModel m_model;
    StaffImport m_staffImport;
    bool m_ok = false;

    QRadioButton* m_embedded;
    QRadioButton* m_server;
    QLineEdit* m_databaseFile;
    QComboBox* m_servername;
    QLineEdit* m_port;
    QComboBox* m_databaseList;
    QRadioButton* m_useWinAccount;
    QRadioButton* m_useSqlAccount;
    QGroupBox* m_sqlAccountFrame;
    QLineEdit* m_username;
    QLineEdit* m_password;
    QGroupBox* m_pleaseWaitFrame;
    QGroupBox* m_importFrame;
    QGroupBox* m_createFrame;
    QLineEdit* m_importCsv;
    QLineEdit* m_createName;
    QLabel* m_createItemsDone;
    // The script runner's count of batches shows in that label.
    LabelStatus m_createItemsDoneStatus;
};
