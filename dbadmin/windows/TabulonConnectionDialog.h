// The administration tool's connection dialog: the embedded database file or a PostgreSQL
// server, the way of logging on, a test of the connection and the creation of an empty database.
// It copies the entries into its model (TabulonConnectionModel) and shows the model's answers.
#pragma once

#include "dbadmin/TabulonConnectionModel.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class TabulonConnectionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TabulonConnectionDialog(QWidget* parent = nullptr);

    // Fills the dialog from the stored connection and shows it modally; True after an OK.
    bool DoModal();
    TabulonConnectionModel& Model() { return m_model; }

private:
    // A text entry and the field of the model's entries that it shows and fills.
    struct TextEntry
    {
        QWidget* box; // a line edit or an editable combo box
        QString ConnectionDialogModel::Entries::*field;
        bool trimmed;
    };

    void ShowEntries();
    void TakeEntries();
    void ShowAccountState();
    void OnOkay();
    void OnTest();
    void OnCreate();

    TabulonConnectionModel m_model;
    QList<TextEntry> m_texts;
    QList<QWidget*> m_serverOnly;
    QRadioButton* m_embedded;
    QRadioButton* m_server;
    QRadioButton* m_useWinAccount;
    QRadioButton* m_useSqlAccount;
    QGroupBox* m_sqlAccountFrame;
    QGroupBox* m_pleaseWaitFrame;
    QComboBox* m_databaseList;
    QLineEdit* m_password;
};
