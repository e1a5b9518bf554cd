/*
 * Supplies placeholder field values for drawing a pass preview. Only LOCATION is looked up,
 * through the admin database that the constructor initialises.
 */
#include "visitors/PreviewExpressionAdapter.h"

#include "database/LbxDatabase.h"
#include "visitors/LobbrixState.h"

PreviewExpressionAdapter::PreviewExpressionAdapter()
{
    m_admin.Init(LbxDatabase::Instance());
}

Variant PreviewExpressionAdapter::ExpressionAdapter_GetVariableValue(const QString& name)
{
    // Upper-cased once, so field names match in any case.
    const QString field = name.toUpper();
    // Pads 1 to eight digits after the prefix, giving "9900000001", a sample with ten digits.
    if (field == QStringLiteral("SWIPE"))
        return Variant(QStringLiteral("99") + QStringLiteral("%1").arg(1, 8, 10, QLatin1Char('0')));
    if (field == QStringLiteral("STAFFSWIPE") || field == QStringLiteral("VISITORSWIPE") ||
        field == QStringLiteral("TRANSACTIONSWIPE"))
        return Variant(QStringLiteral("Not Supported"));
    if (field == QStringLiteral("LOCATION")) {
        // The settings are read only once the program has started.
        if (!LobbrixState::Program().StartupComplete)
            return Variant();
        // "Unknown" is the default passed for the setting.
        return Variant(m_admin.GetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Unknown")));
    }
    if (field == QStringLiteral("0"))
        return Variant(QStringLiteral("[0]"));
    return Variant();
}
