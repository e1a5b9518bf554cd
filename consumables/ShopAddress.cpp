/*
 * Reads the catalogue address from the admin settings at each call and derives the shop's origin
 * from it, so both follow a changed setting.
 */
#include "consumables/ShopAddress.h"

#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"

namespace Consumables {

QUrl CatalogueAddress()
{
    LbxAdminDatabase admin;
    admin.Init(LbxDatabase::Instance());
    const QString fallback = QStringLiteral("https://" LBX_SHOP_HOST "/consumables_lbx.php");
    // Strict parsing leaves a malformed setting as an invalid address and does not repair it.
    return QUrl(admin.GetAdminString(QStringLiteral("ConsumablesWebURL"), fallback), QUrl::StrictMode);
}

QString ShopOrigin()
{
    return CatalogueAddress()
        .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

} // namespace Consumables
