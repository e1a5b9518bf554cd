#include "shell/BasicFirstRunSetup.h"

#include "database/DBQuery.h"
#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"
#include "shell/InputBox.h"
#include "shell/UserAdministration.h"

bool BasicFirstRunSetup::DoModal(LbxDatabase& database)
{
    const QString company =
        m_input.Ask(QStringLiteral("Company Name:"), QStringLiteral("Lobbrix Setup Wizard")).trimmed();
    if (company.isEmpty())
        return false;

    UserAdministration users;
    users.Fill();
    if (users.Entries().isEmpty()) {
        users.AddUser(m_input);
        if (users.Entries().isEmpty())
            return false;
        users.SelectEntry(0);
        users.ToggleSupervisor(false);
    }

    LbxAdminDatabase admin;
    admin.Init(database);
    admin.SetAdminString(QStringLiteral("CompanyName"), company);
    return true;
}
