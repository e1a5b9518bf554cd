/*
 * Fills regions from database queries, either one by its id or the whole list; both read the same
 * four fields through a record set.
 */
#include "consumables/RegionalSettings.h"

#include "database/LbxDatabase.h"
#include "visitors/LbxBASADO.h"

namespace Consumables {

void RegionalSettings::Init(qint32 id)
{
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenRegion"), id);
    // Fields are read only when a row exists. A new object with an unknown id keeps rate 0, so
    // VatOn gives 0.
    if (LbxBASADO::HasRecords(rs))
        InitFromOpenRs(*rs);
}

void RegionalSettings::InitFromOpenRs(const RecordSet& rs)
{
    m_id = rs.Field(QStringLiteral("Id")).ToLong();
    m_name = rs.Field(QStringLiteral("Name")).ToText();
    m_features = rs.Field(QStringLiteral("Features")).ToLong();
    // With 1750, VatOn(250000) is 250000 * 1750 / 10000 = 43750, or 4.375.
    m_vatRate = rs.Field(QStringLiteral("VatRate")).ToLong();
}

void RegionalSettingsList::Init()
{
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().CreateQueryNoArgs(QStringLiteral("OpenAllRegions"));
    if (rs)
        AddFromOpenRs(*rs);
}

} // namespace Consumables
