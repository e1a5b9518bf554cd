// The shop's addresses: the catalogue page is the setting "ConsumablesWebURL" (by default the
// page on the build's shop host); the templates and the shopping cart live on the same scheme,
// host and port.
#pragma once

#include <QString>
#include <QUrl>

namespace Consumables {

QUrl CatalogueAddress();
// "https://host[:port]" of the catalogue address, without a trailing "/".
QString ShopOrigin();

} // namespace Consumables
