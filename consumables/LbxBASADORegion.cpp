/*
 * Takes the region id from the admin settings, loads that region and masks its feature bits; an id
 * without a row leaves the new region's bits at 0.
 */
#include "consumables/LbxBASADORegion.h"

#include "consumables/RegionalSettings.h"
#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"

namespace LbxBASADO {

qint32 IsRegionFeatureSupported(qint32 mask)
{
    LbxAdminDatabase admin;
    admin.Init(LbxDatabase::Instance());
    Consumables::RegionalSettings region;
    region.Init(admin.GetAdminLong(QStringLiteral("Region"), 0));
    return region.IsFeatureSupported(mask);
}

} // namespace LbxBASADO
