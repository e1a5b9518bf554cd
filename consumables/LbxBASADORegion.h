// Whether the site's own sales region (the setting "Region") has a feature.
#pragma once

#include <QtGlobal>

namespace LbxBASADO {

// The region's feature bits AND the mask; 0 without a stored region or for an unknown one. Reads
// the setting and the region at every call.
qint32 IsRegionFeatureSupported(qint32 mask);

} // namespace LbxBASADO
