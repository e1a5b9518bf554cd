// The operator sign-on window: a list of the account names and a password box. At the end of
// start-up an account that passes with an empty password signs on without the window; otherwise
// the window stays open until a right password is given or the operator cancels. With no
// account to choose, the window is not shown: a box says so and offers the first-run set-up,
// which can make the first account.
#pragma once

#include "shell/OperatorSignOn.h"

#include <QDialog>
#include <QList>

class FirstRunSetup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DoUserLogin : public QDialog
{
    Q_OBJECT

public:
    explicit DoUserLogin(QWidget* parent = nullptr);

    // Signs an operator on: the id of the accepted account, or -1 when nobody was accepted
    // (Cancel or the close box). The id is also written to userId.
    qint32 DoModal(const QString& caption, const QString& userName, bool alwaysAsk, qint32& userId);
    // The set-up that a sign-on without accounts offers; none: it only says that nobody can sign on.
    void SetFirstRunSetup(FirstRunSetup* setup) { m_firstRun = setup; }

    QComboBox* NameList() const { return m_names; }
    QLineEdit* PasswordBox() const { return m_password; }
    QLabel* AccessDenied() const { return m_accessDenied; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillNames(const QString& userName);
    // True when the first-run set-up ran, so that the names are worth reading again.
    bool OfferFirstRunSetup();
    void Choose(int index);
    bool PasswordIsRight() const;
    void Ok();

    QComboBox* m_names;
    QLineEdit* m_password;
    QLabel* m_accessDenied;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QList<UserAccount> m_users;
    FirstRunSetup* m_firstRun = nullptr;
    qint32 m_chosenId = -1;
    QString m_chosenName;
    bool m_accepted = false;
    // From the moment the names are read until the window is active, keys typed at the program's
    // other windows go to the password box.
    bool m_catchingKeys = false;
};
