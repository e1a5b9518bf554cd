#include "foundation/LocalTimeOffset.h"

#include "foundation/DateSerial.h"

#include <QDateTime>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 SecondsPerHour = 3600;
constexpr auto ZoneCheckInterval = std::chrono::seconds(1);

// The library's offset at a moment, by its zone rules as last read.
int LibraryOffset(qint64 utcSeconds)
{
    const std::time_t moment = static_cast<std::time_t>(utcSeconds);
    std::tm local = {};
    if (localtime_r(&moment, &local) == nullptr)
        return 0;
    return static_cast<int>(local.tm_gmtoff);
}

// What one thread knows: the offset over [from, until), and the zone it was read for. Kept per
// thread so that conversions on several threads take no lock.
struct KnownOffset
{
    qint64 from = 0;
    qint64 until = 0; // empty: nothing known
    int offset = 0;
    bool tzSet = false;
    std::string tz;
    Clock::time_point checked;

    // False when TZ is no longer what the offset was read for.
    bool SameTz(const char* current) const { return current == nullptr ? !tzSet : tzSet && tz == current; }

    void ReadZone(const char* currentTz, Clock::time_point now)
    {
        // tzset reads TZ again, and without TZ looks whether the zone file has changed.
        tzset();
        tzSet = currentTz != nullptr;
        tz = tzSet ? currentTz : "";
        checked = now;
        until = from;
    }

    // The hour around the moment, or the part of it on the moment's side of a change of offset.
    // Changes fall on any minute (half-hour zones change at half past a UTC hour), but never
    // twice in one hour.
    void Learn(qint64 utcSeconds)
    {
        qint64 start = utcSeconds - utcSeconds % SecondsPerHour;
        if (start > utcSeconds)
            start -= SecondsPerHour;
        qint64 end = start + SecondsPerHour;
        const int first = LibraryOffset(start);
        const int last = LibraryOffset(end - 1);
        offset = first;
        if (last != first) {
            // Bisect for the first second of the new offset.
            qint64 sameUpTo = start;
            qint64 changedAt = end - 1;
            while (changedAt - sameUpTo > 1) {
                const qint64 middle = sameUpTo + (changedAt - sameUpTo) / 2;
                if (LibraryOffset(middle) == first)
                    sameUpTo = middle;
                else
                    changedAt = middle;
            }
            if (utcSeconds < changedAt) {
                end = changedAt;
            } else {
                start = changedAt;
                offset = last;
            }
        }
        from = start;
        until = end;
    }
};

thread_local KnownOffset known;

} // namespace

namespace LocalTimeOffset {

int At(qint64 utcSeconds)
{
    const char* currentTz = std::getenv("TZ");
    const Clock::time_point now = Clock::now();
    if (!known.SameTz(currentTz) || now - known.checked >= ZoneCheckInterval || known.until == known.from)
        known.ReadZone(currentTz, now);
    if (utcSeconds < known.from || utcSeconds >= known.until)
        known.Learn(utcSeconds);
    return known.offset;
}

double NowSerial()
{
    const qint64 utcSeconds = QDateTime::currentSecsSinceEpoch();
    return DateSerial::FromLocalSeconds(utcSeconds + At(utcSeconds));
}

} // namespace LocalTimeOffset
