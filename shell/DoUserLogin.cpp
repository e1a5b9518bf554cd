/*
 * Runs one operator sign-on per DoModal call and yields an account id or -1. FillNames loads the
 * accounts and preselects one; Choose keeps m_chosenId in step with the list, and PasswordIsRight
 * checks that id against the password box. Ok sets m_accepted when the check passes, rejecting
 * clears it, and DoModal turns the two members into its result. The event filter has two jobs: it
 * handles Enter and the denial message for the two boxes, and for a short time it redirects keys
 * typed at other windows into the password box.
 */
#include "shell/DoUserLogin.h"

#include "database/LbxDatabase.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/Registry.h"
#include "shell/FirstRunSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

DoUserLogin::DoUserLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DoUserLogin"));
    m_names = new QComboBox(this);
    m_names->setObjectName(QStringLiteral("UserList"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_accessDenied = PlainLabel(QStringLiteral("* Access Denied *"), this);
    m_accessDenied->setObjectName(QStringLiteral("AccessDenied"));
    m_accessDenied->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_accessDenied->setAlignment(Qt::AlignCenter);
    m_accessDenied->hide();

    auto* nameLabel = PlainLabel(QStringLiteral("&User Name:"), this);
    nameLabel->setBuddy(m_names);
    auto* passwordLabel = PlainLabel(QStringLiteral("&Password:"), this);
    passwordLabel->setBuddy(m_password);
    auto* form = new QFormLayout;
    form->addRow(nameLabel, m_names);
    form->addRow(passwordLabel, m_password);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // Enter is handled by the boxes themselves, so that it runs the password check.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &DoUserLogin::Ok);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_accessDenied);
    layout->addWidget(buttons);

    // FillNames blocks this signal and calls Choose itself, so the slot serves later changes of
    // the selection.
    connect(m_names, &QComboBox::currentIndexChanged, this, &DoUserLogin::Choose);
    m_names->installEventFilter(this);
    m_password->installEventFilter(this);
    // Closing the window counts as Cancel: reject() leaves nothing accepted.
    connect(this, &QDialog::rejected, this, [this] { m_accepted = false; });
}

qint32 DoUserLogin::DoModal(const QString& caption, const QString& userName, bool alwaysAsk, qint32& userId)
{
    setWindowTitle(caption);
    // Wide enough for the whole title beside the frame's buttons.
    setMinimumWidth(std::max(minimumSizeHint().width(), fontMetrics().horizontalAdvance(caption) + 160));
    // The same window can serve another sign-on, so the choice, the result and the typed password
    // of the last one are reset first.
    m_chosenName = userName;
    m_chosenId = -1;
    m_accepted = false;
    m_password->clear();
    if (QWidget* mainWindow = RUtils::MainWindow())
        RUtils::InitMultimon(mainWindow);
    FillNames(userName);
    // The accounts are read again after each set-up run, so a set-up that made no account leads to
    // the same question again; declining it ends the sign-on with -1.
    while (m_users.isEmpty()) {
        if (!OfferFirstRunSetup()) {
            userId = -1;
            return userId;
        }
        FillNames(userName);
    }
    m_accessDenied->hide();

    // The password box was cleared above and no keys are redirected yet, so this check tries the
    // empty password on the preselected account.
    if (!alwaysAsk && PasswordIsRight()) {
        m_accepted = true;
    } else {
        // The filter goes on before processEvents, so that keys already waiting for another window
        // reach the password box too. It comes off after exec, or this window would go on seeing
        // the whole program's events.
        m_catchingKeys = true;
        qApp->installEventFilter(this);
        QCoreApplication::processEvents();
        exec();
        m_catchingKeys = false;
        qApp->removeEventFilter(this);
    }
    userId = m_accepted ? m_chosenId : -1;
    return userId;
}

void DoUserLogin::FillNames(const QString& userName)
{
    // Clearing and filling the combo box would otherwise call Choose for passing selections; the
    // final index is handed over explicitly below.
    const QSignalBlocker blocker(m_names);
    m_names->clear();
    m_users = OperatorSignOn::GetUsers();
    for (const UserAccount& user : std::as_const(m_users))
        m_names->addItem(user.Name, user.Id);
    const int index = OperatorSignOn::PreselectIndex(m_users, userName);
    m_names->setCurrentIndex(index);
    Choose(index);
}

bool DoUserLogin::OfferFirstRunSetup()
{
    const QString noAccounts = QStringLiteral("There are no user accounts yet, so nobody can sign on.");
    if (!m_firstRun) {
        RUtils::ShowInfo(noAccounts, windowTitle());
        return false;
    }
    if (!RUtils::AskYesNo(noAccounts + QStringLiteral("|Do you want to run the first-run set-up now?"), windowTitle()))
        return false;
    m_firstRun->DoModal(LbxDatabase::Instance());
    return true;
}

void DoUserLogin::Choose(int index)
{
    // An index of -1, as for an empty list, keeps the earlier choice, which is -1 after DoModal's
    // reset.
    if (index < 0 || index >= m_names->count())
        return;
    m_chosenId = m_names->itemData(index).toInt();
    m_chosenName = m_names->itemText(index);
}

bool DoUserLogin::PasswordIsRight() const
{
    // With no account to choose there is nothing to check.
    return m_chosenId != -1 && OperatorSignOn::CanUserLogin(m_chosenId, m_password->text());
}

void DoUserLogin::Ok()
{
    try {
        if (PasswordIsRight()) {
            m_accepted = true;
            Registry::SaveString(QStringLiteral("Settings"), QStringLiteral("DefaultUser"), m_names->currentText());
            accept();
            return;
        }
        m_accessDenied->show();
        m_password->setFocus();
        m_password->selectAll();
    } catch (...) {
        // A failure while checking ends the OK handling; the window stays open.
    }
}

bool DoUserLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (m_catchingKeys) {
        if (watched == this && event->type() == QEvent::WindowActivate) {
            // Once this window is active it gets the keys itself, so the redirecting ends.
            m_catchingKeys = false;
        } else if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
                   static_cast<QWidget*>(watched)->window() != this) {
            // A password typed while the window opens is not lost to the window behind it.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Backspace) {
                m_password->backspace();
                return true;
            }
            const QString text = key->text();
            // While the main window is still active, a typed "a" is inserted here, but Ctrl+A is
            // passed on.
            if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
                m_password->insert(text);
                return true;
            }
        }
    }
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if ((press || release) && (watched == m_names || watched == m_password)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // A key press hides the denial before Enter runs the check, so a failed check can show it
        // again.
        if (watched == m_password && press) {
            m_accessDenied->hide();
            if (enter) {
                Ok();
                return true;
            }
        }
        // Here the denial goes at key release. After a refused Enter, Ok has moved the focus to
        // the password box, so the release arrives there and the message stays.
        if (watched == m_names) {
            if (release)
                m_accessDenied->hide();
            if (press && enter) {
                Ok();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DoUserLogin::showEvent(QShowEvent* event)
{
    // Centred on the main window, as every dialog is when it shows.
    QDialog::showEvent(event);
    // The name is usually preselected, so the hands are on the password: typing at once signs on.
    m_password->setFocus();
}
