/*
 * Fills the caller's category list either from the shop's server or from the text kept in the
 * admin database. Both routes use the same parser and the same memo key, and a downloaded text
 * replaces the stored one only after it has parsed. Neither route calls the other, so falling back
 * after a False is up to the caller.
 */
#include "consumables/CatalogueDownload.h"

#include "consumables/ConsumablesFolder.h"
#include "consumables/ShopAddress.h"
#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"
#include "foundation/RUtilsMessages.h"
#include "platform/Internet.h"

namespace Consumables {

namespace {

// The product is computed as int before it is widened: 33,554,432 fits, but a limit of 2 GiB
// written this way would overflow.
constexpr qint64 MaxCatalogueBytes = 32 * 1024 * 1024;
constexpr qint64 MaxTemplateBytes = 4 * 1024 * 1024;
const QString CacheToken = QStringLiteral("ConsumablesItemList");

// Both callers use this inside their try block, so a std::exception from the database ends in
// their handlers.
LbxAdminDatabase Admin()
{
    LbxAdminDatabase admin;
    admin.Init(LbxDatabase::Instance());
    return admin;
}

} // namespace

const QString CatalogueDownload::LoadingMessage =
    QStringLiteral("Please wait while the consumable store is loaded.\n\nThis may take a while if retrieving "
                   "information from the Internet");
const QString CatalogueDownload::TransferError =
    QStringLiteral("There was an error transfering the latest info from the Web.  Using cached information");

QString CatalogueDownload::UnreachableMessage(const QString& host)
{
    return QStringLiteral("The shop's server %1 cannot be reached.  Using cached information").arg(host);
}

QString CatalogueDownload::UntrustedMessage(const QString& host)
{
    return QStringLiteral("The shop's server %1 did not show a trusted certificate, so nothing was read from it.  "
                          "Using cached information")
        .arg(host);
}

bool CatalogueDownload::DownloadCatalogue()
{
    if (m_pleaseWait != nullptr)
        m_pleaseWait->ShowModeless(LoadingMessage);
    bool parsed = false;
    QString failure;
    try {
        const QUrl address = CatalogueAddress();
        const Internet::Download download = Internet::Program().Fetch(address, MaxCatalogueBytes);
        if (download.failure == Internet::Failure::Unreachable)
            failure = UnreachableMessage(address.host());
        else if (download.failure == Internet::Failure::Untrusted)
            failure = UntrustedMessage(address.host());
        // One character per byte, so that the stored copy gives back the same bytes.
        const QString text = download.body ? QString::fromLatin1(*download.body) : QString();
        // The list is not cleared first, so categories already in it stay, unlike in
        // LoadCachedCatalogue.
        parsed = m_catalogue.LoadFromXML(text);
        if (parsed) {
            // Runs before the text is stored; a std::exception from either step turns the result
            // to False although the list is already filled.
            DownloadTemplates();
            Admin().SetAdminMemo(CacheToken, text);
        }
    } catch (const std::exception&) {
        // Overwrites a host message set above, so at most one message is shown.
        failure = TransferError;
        parsed = false;
    }
    // Stands after the try block so that the window also closes when a std::exception was caught,
    // and before the error message appears.
    if (m_pleaseWait != nullptr)
        m_pleaseWait->HideWindow();
    if (!failure.isEmpty())
        RUtils::ShowError(failure, QStringLiteral("Error"));
    return parsed;
}

void CatalogueDownload::LoadCachedCatalogue()
{
    // Outside the try block, so old categories are gone even when the copy cannot be read.
    m_catalogue.Clear();
    try {
        m_catalogue.LoadFromXML(Admin().GetAdminMemo(CacheToken, QString()));
    } catch (const std::exception&) {
        // The categories read so far stay; the copy is the last resort, so nothing is shown.
    }
}

void CatalogueDownload::DownloadTemplates()
{
    const QString origin = ShopOrigin();
    // The results are ignored: a False for the logo neither stops the style sheet nor fails the
    // catalogue download.
    DownloadToFile(QUrl(origin + QStringLiteral("/images/harbenco.gif")), LogoPath());
    DownloadToFile(QUrl(origin + QStringLiteral("/stylesheet.css")), StyleSheetPath());
}

bool CatalogueDownload::DownloadToFile(const QUrl& address, const QString& filePath)
{
    const std::optional<QByteArray> body = Internet::Program().DownloadUrlText(address, MaxTemplateBytes);
    if (!body)
        return false;
    return WriteShopFile(filePath, *body);
}

} // namespace Consumables
