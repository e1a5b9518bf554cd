/*
 * Loads shipping options from the database, one by id or all those of a region, and converts their
 * charges to the shop's finer unit.
 */
#include "consumables/Shipping.h"

#include "database/LbxDatabase.h"
#include "visitors/LbxBASADO.h"

namespace Consumables {

void Shipping::Init(qint32 id)
{
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenShipping"), id);
    if (LbxBASADO::HasRecords(rs))
        InitFromOpenRs(*rs);
}

void Shipping::InitFromOpenRs(const RecordSet& rs)
{
    m_id = rs.Field(QStringLiteral("Id")).ToLong();
    m_name = rs.Field(QStringLiteral("Name")).ToText();
    // A stored 495 pence becomes 49500 ten-thousandths, the scale of the prices it is added to.
    m_amount = FromPence(rs.Field(QStringLiteral("Amount")).ToLong());
}

void ShippingList::InitPerMarket(qint32 regionId)
{
    const std::shared_ptr<RecordSet> rs =
        LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenShippingPerRegion"), regionId);
    if (rs)
        AddFromOpenRs(*rs);
}

} // namespace Consumables
