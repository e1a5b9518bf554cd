/*
 * COM numbers start at 1 and ttyS numbers at 0, so port 1 falls back to /dev/ttyS0.
 */
#include "foundation/ComPorts.h"

#include "foundation/Registry.h"

namespace ComPorts {

QString DeviceName(int port)
{
    return Registry::GetString(QStringLiteral("SerialPorts"), QStringLiteral("COM") + QString::number(port),
                               QStringLiteral("/dev/ttyS") + QString::number(port - 1));
}

} // namespace ComPorts
