// The local zone's offset from UTC, as the C library's zone rules give it, without a look at the
// zone file on every conversion: the offset is kept for the stretch of time around the last
// moment asked about in which it does not change.
//
// A change of zone is still followed. The TZ variable is compared on every call: it lives in this
// process's memory, so that is cheap, and a change is seen at once. The zone file that applies
// without TZ (/etc/localtime, replaced when the PC's zone is set) is checked by the C library at
// most once a second, since that check is a file-system call; a new zone is in force within a
// second of the change.
#pragma once

#include <QtGlobal>

namespace LocalTimeOffset {

// Seconds east of UTC in force at the UTC moment, given in seconds since 1970-01-01 00:00 UTC.
int At(qint64 utcSeconds);

// The local date and time now, to the whole second, as a date serial.
double NowSerial();

} // namespace LocalTimeOffset
