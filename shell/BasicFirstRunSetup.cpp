/*
 * Asks for what the first start needs, a company name and a supervisor account, and reports
 * whether both are there. Each question repeats until it is answered or the operator declines to
 * go on.
 */
#include "shell/BasicFirstRunSetup.h"

#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"
#include "foundation/RUtilsMessages.h"
#include "shell/InputBox.h"
#include "shell/OperatorSignOn.h"
#include "shell/UserAdministration.h"

#include <algorithm>

namespace {

const QString WizardTitle = QStringLiteral("Lobbrix Setup Wizard");

// Tells the operator why the answer was not enough; True to ask again.
bool AskAgain(const QString& reason, const QString& question)
{
    return RUtils::AskYesNo(reason + u'|' + question, WizardTitle);
}

} // namespace

// An empty user list gives false, so a new database counts as having no supervisor.
bool BasicFirstRunSetup::HasSupervisor()
{
    const QList<UserAccount> users = OperatorSignOn::GetUsers();
    return std::any_of(users.cbegin(), users.cend(), [](const UserAccount& user) { return user.Supervisor; });
}

bool BasicFirstRunSetup::DoModal(LbxDatabase& database)
{
    const QString company = AskCompanyName();
    // Accounts are kept as soon as they are made, so the account comes also without a company.
    if (!MakeSupervisor() || company.isEmpty())
        return false;
    LbxAdminDatabase admin;
    admin.Init(database);
    admin.SetAdminString(QStringLiteral("CompanyName"), company);
    return true;
}

QString BasicFirstRunSetup::AskCompanyName()
{
    for (;;) {
        // Trimmed, so an answer of blanks counts as no answer.
        const QString company = m_input.Ask(QStringLiteral("Company Name:"), WizardTitle).trimmed();
        if (!company.isEmpty())
            return company;
        if (!AskAgain(QStringLiteral("The set-up cannot be finished without a company name; it will run again at "
                                     "the next start."),
                      QStringLiteral("Do you want to enter the company name now?")))
            return QString();
    }
}

bool BasicFirstRunSetup::MakeSupervisor()
{
    // The accounts are read again on each pass, and an existing supervisor ends the loop before
    // anything is asked.
    while (!HasSupervisor()) {
        UserAdministration users;
        users.Fill();
        const qint32 created = users.AddUser(m_input);
        if (created != -1) {
            const QList<UserAccount>& entries = users.Entries();
            const auto entry = std::find_if(entries.cbegin(), entries.cend(),
                                            [created](const UserAccount& user) { return user.Id == created; });
            // The distance from the start of the list is the index of the new account, which must
            // be selected before it can be toggled.
            users.SelectEntry(static_cast<int>(entry - entries.cbegin()));
            users.ToggleSupervisor(false);
            // Goes back to the loop's test instead of returning true, so success rests on the
            // accounts as read back.
            continue;
        }
        if (!AskAgain(QStringLiteral("Nobody can sign on to Lobbrix until a supervisor account with a password "
                                     "exists: the account needs a user name and a password."),
                      QStringLiteral("Do you want to make the account now?")))
            return false;
    }
    return true;
}
