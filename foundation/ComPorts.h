// Serial port numbers as the settings give them (1 for COM1) and the devices they stand for.
#pragma once

#include <QString>

namespace ComPorts {

// The device of port n: the setting COM<n> of the section SerialPorts, "/dev/ttyS<n - 1>" when
// it is missing. The stripe encoder and the swipe reader both open their ports through it.
QString DeviceName(int port);

} // namespace ComPorts
