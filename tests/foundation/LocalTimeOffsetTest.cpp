// The kept local offset: right local times on both sides of each change of offset, in zones that
// change on the hour and on the half hour, and a change of zone followed, by TZ at once and by
// the zone file within a second.
#include "foundation/LocalTimeOffset.h"
#include "TzSetting.h"
#include "foundation/DateSerial.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <ctime>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

qint64 Utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc()).toSecsSinceEpoch();
}

// The library's own answer, with the zone read afresh.
int LibraryOffset(qint64 utcSeconds)
{
    tzset();
    const std::time_t moment = static_cast<std::time_t>(utcSeconds);
    std::tm local = {};
    localtime_r(&moment, &local);
    return static_cast<int>(local.tm_gmtoff);
}

} // namespace

TEST(LocalTimeOffset, LocalTimesAreRightOnBothSidesOfEachChange)
{
    struct Case
    {
        const char* zone;
        qint64 utc;
        QDateTime local; // wall clock
    };
    // Each change is asked about from both sides and then from the first side again, so that a
    // kept offset has to be given up in both directions. St John's changes at half past a UTC
    // hour, inside the hour it was asked about a second earlier.
    const Case cases[] = {
        {"Europe/London", Utc(2024, 3, 31, 0, 59, 59), QDateTime(QDate(2024, 3, 31), QTime(0, 59, 59))},
        {"Europe/London", Utc(2024, 3, 31, 1, 0, 0), QDateTime(QDate(2024, 3, 31), QTime(2, 0, 0))},
        {"Europe/London", Utc(2024, 3, 31, 0, 30, 0), QDateTime(QDate(2024, 3, 31), QTime(0, 30, 0))},
        {"Europe/London", Utc(2024, 10, 27, 0, 59, 59), QDateTime(QDate(2024, 10, 27), QTime(1, 59, 59))},
        {"Europe/London", Utc(2024, 10, 27, 1, 0, 0), QDateTime(QDate(2024, 10, 27), QTime(1, 0, 0))},
        {"Europe/London", Utc(2024, 10, 27, 0, 0, 0), QDateTime(QDate(2024, 10, 27), QTime(1, 0, 0))},
        {"America/New_York", Utc(2024, 3, 10, 6, 59, 59), QDateTime(QDate(2024, 3, 10), QTime(1, 59, 59))},
        {"America/New_York", Utc(2024, 3, 10, 7, 0, 0), QDateTime(QDate(2024, 3, 10), QTime(3, 0, 0))},
        {"America/New_York", Utc(2024, 3, 10, 6, 0, 0), QDateTime(QDate(2024, 3, 10), QTime(1, 0, 0))},
        {"America/New_York", Utc(2024, 11, 3, 5, 59, 59), QDateTime(QDate(2024, 11, 3), QTime(1, 59, 59))},
        {"America/New_York", Utc(2024, 11, 3, 6, 0, 0), QDateTime(QDate(2024, 11, 3), QTime(1, 0, 0))},
        {"America/New_York", Utc(2024, 11, 3, 5, 0, 0), QDateTime(QDate(2024, 11, 3), QTime(1, 0, 0))},
        {"America/St_Johns", Utc(2024, 3, 10, 5, 29, 59), QDateTime(QDate(2024, 3, 10), QTime(1, 59, 59))},
        {"America/St_Johns", Utc(2024, 3, 10, 5, 30, 0), QDateTime(QDate(2024, 3, 10), QTime(3, 0, 0))},
        {"America/St_Johns", Utc(2024, 3, 10, 5, 0, 0), QDateTime(QDate(2024, 3, 10), QTime(1, 30, 0))},
        {"America/St_Johns", Utc(2024, 11, 3, 4, 29, 59), QDateTime(QDate(2024, 11, 3), QTime(1, 59, 59))},
        {"America/St_Johns", Utc(2024, 11, 3, 4, 30, 0), QDateTime(QDate(2024, 11, 3), QTime(1, 0, 0))},
        {"America/St_Johns", Utc(2024, 11, 3, 4, 59, 59), QDateTime(QDate(2024, 11, 3), QTime(1, 29, 59))},
    };
    TzSetting tz;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " at " << c.utc);
        tz.Set(c.zone);
        const qint64 local = c.utc + LocalTimeOffset::At(c.utc);
        EXPECT_EQ(DateSerial::FromLocalSeconds(local), DateSerial::FromDateTime(c.local))
            << QDateTime::fromSecsSinceEpoch(local, QTimeZone::utc()).toString(Qt::ISODate).toStdString();
    }
}

TEST(LocalTimeOffset, AgreesWithTheZoneRulesThroughTheYear)
{
    // Every 7 minutes (so that the moments fall on every minute of the hour) over 2024, forwards
    // and then backwards.
    TzSetting tz;
    for (const char* zone : {"Europe/London", "America/New_York", "America/St_Johns", "Australia/Lord_Howe"}) {
        SCOPED_TRACE(zone);
        tz.Set(zone);
        const qint64 first = Utc(2024, 1, 1, 0, 0, 0);
        const qint64 last = Utc(2025, 1, 1, 0, 0, 0);
        int wrong = 0;
        for (qint64 t = first; t < last; t += 7 * 60)
            wrong += LocalTimeOffset::At(t) != LibraryOffset(t);
        for (qint64 t = last; t >= first; t -= 7 * 60 + 1)
            wrong += LocalTimeOffset::At(t) != LibraryOffset(t);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(LocalTimeOffset, ASetTzIsFollowedAtOnce)
{
    const qint64 summer = Utc(2024, 7, 1, 12, 0, 0);
    TzSetting tz;
    tz.Set("Europe/London");
    EXPECT_EQ(LocalTimeOffset::At(summer), 3600);
    tz.Set("America/New_York");
    EXPECT_EQ(LocalTimeOffset::At(summer), -4 * 3600);
    tz.Set("Asia/Kolkata");
    EXPECT_EQ(LocalTimeOffset::At(summer), 5 * 3600 + 1800);
    unsetenv("TZ");
    EXPECT_EQ(LocalTimeOffset::At(summer), LibraryOffset(summer));

    // Now is this zone's now, as Qt reads the clock in it.
    tz.Set("America/New_York");
    const double before = DateSerial::FromDateTime(QDateTime::currentDateTime());
    const double now = LocalTimeOffset::NowSerial();
    const double after = DateSerial::FromDateTime(QDateTime::currentDateTime());
    EXPECT_GE(now, before - 1.0 / 86400);
    EXPECT_LE(now, after);
}

TEST(LocalTimeOffset, AChangedZoneFileIsFollowedWithinASecond)
{
    // The PC's zone is set by replacing /etc/localtime. A child process does that in a mount
    // namespace of its own, so that nothing outside it sees the change.
    const qint64 summer = Utc(2024, 7, 1, 12, 0, 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto zoneFile = [](const char* zone) { return QByteArray("/usr/share/zoneinfo/") + zone; };
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(zoneFile("Europe/London").constData(), "/etc/localtime", nullptr, MS_BIND, nullptr) != 0)
            _exit(77);
        unsetenv("TZ");
        if (LocalTimeOffset::At(summer) != 3600)
            _exit(1);
        if (mount(zoneFile("America/New_York").constData(), "/etc/localtime", nullptr, MS_BIND, nullptr) != 0)
            _exit(77);
        usleep(1100 * 1000);
        _exit(LocalTimeOffset::At(summer) == -4 * 3600 ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace here (needs root): the zone file cannot be replaced privately";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the first zone file was not read; 2: its replacement was not followed";
}
