// Where the shop keeps its downloads: the templates and the product pictures live in
// "Consumables/" of the user's data folder ($XDG_DATA_HOME/Qor/), since the program's own folder
// is read-only.
#pragma once

#include <QByteArray>
#include <QString>

namespace Consumables {

// The folder with a trailing "/", not created.
QString ConsumablesFolder();
QString TemplatesFolder();
// Writes the file whole or not at all (the old one kept), creating its folder.
bool WriteShopFile(const QString& path, const QByteArray& bytes);

inline QString StyleSheetPath()
{
    return TemplatesFolder() + QStringLiteral("stylesheet.css");
}
inline QString LogoPath()
{
    return TemplatesFolder() + QStringLiteral("harbenco.gif");
}

} // namespace Consumables
