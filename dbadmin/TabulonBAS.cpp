/*
 * Keeps no state, so tracked objects may come and go in any order.
 */
#include "dbadmin/TabulonBAS.h"

namespace TabulonBAS {

qint32 TrackObjectCreated(const void*)
{
    return 0;
}

void TrackObjectDestroyed(qint32) {}

} // namespace TabulonBAS
