/*
 * Shows the accounts in a two-column list with an add button and a menu for the clicked entry.
 * Clicks go to the UserAdministration object, which does the work and holds the entries; the tree
 * is then rebuilt from them. Two optional callbacks let the host react to a new account and show
 * the menu its own way.
 */
#include "shell/UserListPage.h"

#include "controls/RButton.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

UserListPage::UserListPage(InputBox& input, const QString& addButtonName, QWidget* parent)
    : QWidget(parent), m_input(input), m_list(new QTreeWidget(this)), m_add(new RButton(this)), m_menu(new QMenu(this))
{
    m_list->setObjectName(QStringLiteral("UsersList"));
    m_list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type")});
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_add->setObjectName(addButtonName);
    m_add->setToolTip(QStringLiteral("Add a new user"));
    m_add->SetPicture(style()->standardIcon(QStyle::SP_FileDialogNewFolder).pixmap(24, 24));
    m_menu->setObjectName(QStringLiteral("UserMenu"));
    m_supervisor = m_menu->addAction(QStringLiteral("Supervisor"));
    m_supervisor->setObjectName(QStringLiteral("mnuSupervisor"));
    m_supervisor->setCheckable(true);
    QAction* password = m_menu->addAction(QStringLiteral("Set Password"));
    password->setObjectName(QStringLiteral("mnuSetPassword"));
    QAction* rename = m_menu->addAction(QStringLiteral("Rename"));
    rename->setObjectName(QStringLiteral("mnuRename"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addLayout(row, 1);

    connect(m_add, &RButton::Click, this, [this] {
        const qint32 created = m_users.AddUser(m_input);
        // An id of -1 means that no account can be reported, so the host is not called.
        if (created != -1 && accountAdded)
            accountAdded(created);
        // Read again: the host may have changed the new account (the set-up's first one becomes
        // the supervisor).
        Fill();
    });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { EntryClicked(m_list->indexOfTopLevelItem(item)); });
    // The action's tick is the flag the account had when the menu opened.
    connect(m_supervisor, &QAction::triggered, this, [this] {
        // Qt flips a checkable action before it sends triggered, so the negation restores the
        // earlier tick, which ToggleSupervisor expects. For a plain user the click makes isChecked
        // true, false is passed on, and true is stored.
        m_users.ToggleSupervisor(!m_supervisor->isChecked());
        ShowEntries();
    });
    // A new password changes neither column, so the rows are not rebuilt.
    connect(password, &QAction::triggered, this, [this] { m_users.SetPassword(m_input); });
    connect(rename, &QAction::triggered, this, [this] {
        m_users.Rename(m_input);
        ShowEntries();
    });
}

void UserListPage::Fill()
{
    m_users.Fill();
    ShowEntries();
}

void UserListPage::SetCommandsAllowed(bool allowed)
{
    // Hiding the button covers adding only; EntryClicked checks the stored flag to hold back the
    // menu.
    m_commandsAllowed = allowed;
    m_add->setVisible(allowed);
}

void UserListPage::ShowEntries()
{
    // Clearing deletes the items, so no item pointer may be kept across this call.
    m_list->clear();
    for (const UserAccount& user : m_users.Entries()) {
        auto* item = new QTreeWidgetItem(m_list, {user.Name, UserAdministration::TypeText(user)});
        item->setData(0, Qt::UserRole, user.Id);
    }
}

void UserListPage::EntryClicked(int index)
{
    if (!m_commandsAllowed)
        return;
    const UserAdministration::SupervisorItem look = m_users.SelectEntry(index);
    // Setting the tick from code does not send triggered, so preparing the menu changes no
    // account.
    m_supervisor->setChecked(look.ticked);
    m_supervisor->setEnabled(look.enabled);
    if (popUp)
        popUp(*m_menu);
    else
        m_menu->exec(QCursor::pos());
}
