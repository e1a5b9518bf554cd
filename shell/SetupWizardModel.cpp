/*
 * Keeps the wizard's page number and entered values, and stores them at the end. Begin must run
 * first, because it sets the database pointer and records whether accounts existed. GoTo then
 * loads the regional values and creates the capture settings when their pages are first reached.
 * Company name, region and capture settings stay in memory until Finish, while the type of a first
 * account is written as soon as it is added.
 */
#include "shell/SetupWizardModel.h"

#include "database/DBQuery.h"
#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"
#include "foundation/RUtilsMessages.h"
#include "shell/BasicFirstRunSetup.h"

const QString SetupWizardModel::Title = QStringLiteral("Lobbrix Setup Wizard");
const QString SetupWizardModel::UsersHelp =
    QStringLiteral("Users provide a simple means of locking down administrative rights to the system.\n\n"
                   "When creating a user, either assign it as a Supervisor, which means they will have access to "
                   "all areas, or leave them as a standard restricted user");

const QStringList& SetupWizardModel::PageCaptions()
{
    static const QStringList captions{QStringLiteral("Regional Settings"), QStringLiteral("Addresses"),
                                      QStringLiteral("Users"), QStringLiteral("Capture"), QStringLiteral("Finish")};
    return captions;
}

void SetupWizardModel::Begin(LbxDatabase& database)
{
    // Not owned: the database has to outlive the run, as Finish still uses this pointer.
    m_database = &database;
    // Recorded now because accounts added during the wizard would change the answer, which
    // AccountAdded and Finish both need.
    m_noAccountsAtStart = OperatorSignOn::GetUsers().isEmpty();
    m_accountMade = false;
    GoTo(RegionalPage);
}

void SetupWizardModel::GoTo(int page)
{
    if (page < RegionalPage || page > FinishPage)
        return;
    m_page = page;
    // Once the names are loaded, coming back to this page keeps what was typed instead of reading
    // the stored values over it.
    if (page == RegionalPage && m_regionNames.isEmpty())
        PrepareRegional();
    // A new set of capture settings with its defaults: this station's stored ones are the
    // settings dialog's. Finish stores the area too, so it starts as an uncalibrated station's
    // (a zero height would be stored and shrink every later capture to the smallest area).
    if (page == CapturePage && !m_capture) {
        m_capture = std::make_unique<LbxImage>();
        m_capture->UseUncalibratedArea();
    }
}

void SetupWizardModel::PrepareRegional()
{
    m_regions.Clear();
    m_regions.Init();
    // The regions count from 1, while m_regionNames and SelectedRegion count from 0.
    for (int i = 1; i <= m_regions.Count(); ++i)
        m_regionNames.append(m_regions.Items(i)->Name());
    LbxAdminDatabase admin;
    admin.Init(*m_database);
    CompanyName = admin.GetAdminString(QStringLiteral("CompanyName"), QString());
    const qint32 stored = admin.GetAdminLong(QStringLiteral("Region"), 0);
    SelectedRegion = m_regionNames.isEmpty() ? -1 : 0;
    // A stored id that matches the second region gives i = 2 and SelectedRegion = 1. Without a
    // match the first region stays selected.
    for (int i = 1; i <= m_regions.Count(); ++i) {
        if (m_regions.Items(i)->Id() == stored) {
            SelectedRegion = i - 1;
            break;
        }
    }
}

// Sets the type to true for the first account added after Begin, and only when there were none at
// the start: with ids 5 and then 6, just 5 is changed.
void SetupWizardModel::AccountAdded(qint32 id)
{
    if (!m_noAccountsAtStart || m_accountMade)
        return;
    m_accountMade = true;
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SetUserType"));
    query.AddIntParameter(QStringLiteral("@Id"), id);
    query.AddBooleanParameter(QStringLiteral("@Type"), true);
    query.ExecuteQuery();
}

// Builds the text from the arguments and the values still in memory, and stores nothing. Each
// address must point to an object, as its fields are read directly.
QString SetupWizardModel::Summary(const QList<BillingAddressesModel::Address>& addresses,
                                  const QList<UserAccount>& users) const
{
    QStringList lines{QStringLiteral("The following information will be configured:"), QString(),
                      QStringLiteral("Company Name: ") + CompanyName,
                      QStringLiteral("Location: ") +
                          (SelectedRegion >= 0 ? m_regionNames.value(SelectedRegion) : QString()),
                      QString()};
    if (addresses.isEmpty()) {
        lines << QStringLiteral("There are no Billing Addresses are currently configured.");
    } else {
        lines << QStringLiteral("The following Billing Addresses have been added:");
        for (const BillingAddressesModel::Address& address : addresses)
            lines << QStringLiteral("- ") + address->Name + QStringLiteral(" at ") + address->CompanyName;
    }
    lines << QString() << QStringLiteral("The following users are available:");
    for (const UserAccount& user : users)
        lines << QStringLiteral("- ") + user.Name;
    // Before the capture settings exist, the text is the one for a non-Canon camera.
    lines << QString()
          << (m_capture && m_capture->Settings.UseCanon
                  ? QStringLiteral("A Canon camera will be used to capture images")
                  : QStringLiteral("Non Canon camera configured to capture images"));
    return lines.join(QStringLiteral("\r\n"));
}

bool SetupWizardModel::Finish()
{
    // Checked before anything is stored, so a refusal changes no setting. An installation that had
    // accounts at the start skips the check.
    if (m_noAccountsAtStart && !BasicFirstRunSetup::HasSupervisor()) {
        RUtils::ShowInfo(QStringLiteral("Nobody can sign on to Lobbrix until a supervisor account exists: add a user "
                                        "with a password on the Users page."),
                         Title);
        return false;
    }
    LbxAdminDatabase admin;
    admin.Init(*m_database);
    admin.SetAdminString(QStringLiteral("CompanyName"), CompanyName);
    // With no region to select, the stored region is left as it is.
    if (SelectedRegion >= 0 && SelectedRegion < m_regions.Count())
        admin.SetAdminLong(QStringLiteral("Region"), m_regions.Items(SelectedRegion + 1)->Id());
    // The capture settings exist only if their page was reached; otherwise this step stores none.
    if (m_capture) {
        QString prefix;
        m_capture->SaveSettings(LbxDatabase::Instance(), prefix);
    }
    return true;
}
