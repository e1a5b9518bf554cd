// The first-run setup wizard "Lobbrix Setup Wizard" without its widgets: five pages (company and
// sales region, billing addresses, users, capture, summary), Back and Next, the summary text and
// Finish. Addresses and users are stored as they are made; the company name, the region and the
// capture settings only by Finish.
//
// The wizard runs before anyone signs on, so its Users page offers commands only when the
// database had no account when the wizard began: the first account made there becomes a
// supervisor, and Finish waits until a supervisor exists. Otherwise the page only lists the
// accounts, and nobody's account, password or rights change before a sign-on.
#pragma once

#include "capture/LbxImage.h"
#include "consumables/RegionalSettings.h"
#include "shell/BillingAddressesModel.h"
#include "shell/OperatorSignOn.h"

#include <QString>
#include <QStringList>
#include <memory>

class LbxDatabase;

class SetupWizardModel
{
public:
    enum Page
    {
        RegionalPage,
        AddressesPage,
        UsersPage,
        CapturePage,
        FinishPage,
    };
    static const QStringList& PageCaptions();
    static const QString Title;
    static const QString UsersHelp;

    // Keeps the database, notes whether there is any account yet and goes to the first page.
    void Begin(LbxDatabase& database);
    int CurrentPage() const { return m_page; }
    // Sets the page and prepares it (the company page only on its first visit).
    void GoTo(int page);
    void Back() { GoTo(m_page - 1); }
    void Next() { GoTo(m_page + 1); }

    bool BackEnabled() const { return m_page > 0; }
    bool NextEnabled() const { return !CompanyName.isEmpty() && m_page < FinishPage; }
    bool FinishEnabled() const { return m_page == FinishPage; }

    QString CompanyName;
    // The sales regions' names in list order; -1 selects none.
    const QStringList& RegionEntries() const { return m_regionNames; }
    int SelectedRegion = -1;

    bool UsersCommandsAllowed() const { return m_noAccountsAtStart; }
    // Add User made an account: the first one made here becomes a supervisor.
    void AccountAdded(qint32 id);

    // The wizard's capture settings, with their defaults, once the capture page was visited.
    LbxImage* Capture() { return m_capture.get(); }

    // The summary of the last page, lines joined by CR LF.
    QString Summary(const QList<BillingAddressesModel::Address>& addresses, const QList<UserAccount>& users) const;

    // Stores the company name, the region (when one is selected) and the capture settings; True.
    // False, with a note, while the Users page has its commands and no supervisor exists yet.
    bool Finish();

private:
    void PrepareRegional();

    LbxDatabase* m_database = nullptr;
    int m_page = RegionalPage;
    bool m_noAccountsAtStart = false;
    bool m_accountMade = false;
    Consumables::RegionalSettingsList m_regions;
    QStringList m_regionNames;
    std::unique_ptr<LbxImage> m_capture;
};
