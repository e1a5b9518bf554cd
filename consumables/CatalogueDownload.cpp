#include "consumables/CatalogueDownload.h"

#include "consumables/ConsumablesFolder.h"
#include "consumables/ShopAddress.h"
#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"
#include "foundation/RUtilsMessages.h"
#include "platform/Internet.h"

namespace Consumables {

namespace {

constexpr qint64 MaxCatalogueBytes = 32 * 1024 * 1024;
constexpr qint64 MaxTemplateBytes = 4 * 1024 * 1024;
const QString CacheToken = QStringLiteral("ConsumablesItemList");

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

bool CatalogueDownload::DownloadCatalogue()
{
    if (m_pleaseWait != nullptr)
        m_pleaseWait->ShowModeless(LoadingMessage);
    bool parsed = false;
    try {
        const std::optional<QByteArray> body =
            Internet::Program().DownloadUrlText(CatalogueAddress(), MaxCatalogueBytes);
        // One character per byte, so that the stored copy gives back the same bytes.
        const QString text = body ? QString::fromLatin1(*body) : QString();
        parsed = m_catalogue.LoadFromXML(text);
        if (parsed) {
            DownloadTemplates();
            Admin().SetAdminMemo(CacheToken, text);
        }
    } catch (const std::exception&) {
        if (m_pleaseWait != nullptr)
            m_pleaseWait->HideWindow();
        RUtils::ShowError(TransferError, QStringLiteral("Error"));
        return false;
    }
    if (m_pleaseWait != nullptr)
        m_pleaseWait->HideWindow();
    return parsed;
}

void CatalogueDownload::LoadCachedCatalogue()
{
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
