// Date serials on both sides of day 0 (30 December 1899).
#include "foundation/DateSerial.h"

#include <QTimeZone>
#include <gtest/gtest.h>

TEST(DateSerial, DaysCountFromThirtiethOfDecember1899)
{
    const struct
    {
        QDate date;
        double serial;
    } cases[] = {
        {QDate(1899, 12, 30), 0},   {QDate(1899, 12, 31), 1},  {QDate(1900, 1, 1), 2},
        {QDate(1899, 12, 29), -1},  {QDate(2013, 3, 1), 41334}, {QDate(1800, 1, 1), -36522},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateSerial::FromDate(c.date), c.serial);
        EXPECT_EQ(DateSerial::ToDate(c.serial), c.date);
    }
}

TEST(DateSerial, TimeIsTheAbsoluteFractionBeforeDayZero)
{
    // -1.25 is 29 December 1899 at 06:00; 1.25 is 31 December 1899 at 06:00.
    EXPECT_EQ(DateSerial::ToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(DateSerial::ToDateTime(1.25), QDateTime(QDate(1899, 12, 31), QTime(6, 0)));
    EXPECT_EQ(DateSerial::FromDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(DateSerial::ToDateTime(-0.5), QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
}

TEST(DateSerial, RoundTripsToTheMillisecond)
{
    const QDateTime moments[] = {
        QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1850, 6, 1), QTime(0, 0, 0, 1)),
        QDateTime(QDate(9999, 12, 31), QTime(12, 0)),
    };
    for (const QDateTime& moment : moments)
        EXPECT_EQ(DateSerial::ToDateTime(DateSerial::FromDateTime(moment)), moment);
    // A time a hair before midnight rounds onto the next day rather than past 23:59:59.999.
    EXPECT_EQ(DateSerial::ToDateTime(1.0 - 1e-12), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
}

TEST(DateSerial, WallClockSecondsSince1970GiveTheSerialOfThatMoment)
{
    const QDateTime moments[] = {
        QDateTime(QDate(1970, 1, 1), QTime(0, 0)),         QDateTime(QDate(2024, 3, 31), QTime(1, 59, 59)),
        QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(1899, 12, 30), QTime(18, 0)),
        QDateTime(QDate(1899, 12, 29), QTime(6, 0)),       QDateTime(QDate(1850, 6, 1), QTime(12, 30, 1)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
    };
    for (const QDateTime& moment : moments) {
        // The moment's wall-clock reading counted as if it were UTC.
        const qint64 seconds = QDateTime(moment.date(), moment.time(), QTimeZone::utc()).toSecsSinceEpoch();
        EXPECT_EQ(DateSerial::FromLocalSeconds(seconds), DateSerial::FromDateTime(moment))
            << moment.toString(Qt::ISODate).toStdString();
    }
}
