// Date codes and time bands: what each code resolves to at a fixed moment, the band's ends, and
// which band a row's date finds.
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"
#include "reports/ReportTimeRangeList.h"

#include <gtest/gtest.h>

namespace {

// Checks how date codes become moments and how bands of such codes are matched to a date. Dates
// are day counts held as doubles, with the time as the fraction, so a second and a minute are the
// fractions defined here. Most tests pass the fixed moment Now to Resolve or RefreshTimesAt, which
// keeps results independent of the clock; a band's codes must be resolved in this way before
// InRange means anything. The list tests then look at refreshing and at overlapping bands.
constexpr double Second = 1.0 / 86400.0;
constexpr double Minute = 1.0 / 1440.0;

// 17 December 2026 at 10:15:30.
const double Now = DateSerial::FromDateTime(QDateTime(QDate(2026, 12, 17), QTime(10, 15, 30)));
// Midnight at the start of Now's day, a whole number.
const double Today = DateSerial::FromDate(QDate(2026, 12, 17));

// The FI codes are read by the current regional settings, so the British locale fixes day before
// month: FI01/06/2026 is 1 June. The setting is shared, so it is put back after each test.
class ReportTimeRangeTest : public testing::Test
{
protected:
    void SetUp() override { RegionalSettings::SetCurrent(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void TearDown() override { RegionalSettings::ResetToSystem(); }
};

TEST_F(ReportTimeRangeTest, CodesResolveAgainstTheMoment)
{
    struct Case
    {
        const char* code;
        double expected;
    };
    // Minutes are rounded down, not towards zero: 2.9 gives 2 and -0.5 gives -1. M+1500 crosses
    // into the next day, as 1440 + 60 minutes. Codes are case-sensitive, and an unknown or empty
    // one gives 0 instead of an error.
    const Case cases[] = {
        {"TS", Today},
        {"TE", Today + 1 - Second},
        {"YS", Today - 1},
        {"YE", Today - Second},
        {"ME", Now},
        {"M+90", Now + 90 * Minute},
        {"M-30", Now - 30 * Minute},
        {"M+1500", Now + 1 + 60 * Minute},
        {"M+2.9", Now + 2 * Minute},
        {"M+-0.5", Now - Minute},
        {"ST", 0},
        {"ET", DateSerial::FromDate(QDate(2035, 1, 1))},
        {"ts", 0},
        {"XX", 0},
        {"", 0},
        {"FI24/12/2026", DateSerial::FromDate(QDate(2026, 12, 24))},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ReportTimeRange::Resolve(QString::fromLatin1(c.code), Now), c.expected, 1e-9) << c.code;
}

TEST_F(ReportTimeRangeTest, CodesThatAreNotNumbersOrDatesOrTooManyMinutesFail)
{
    const struct
    {
        const char* code;
        int error;
    } cases[] = {
        {"M+ten", LbxError::TypeMismatch}, {"FIno date", LbxError::TypeMismatch}, {"M+40000", LbxError::Overflow}};
    for (const auto& c : cases) {
        try {
            ReportTimeRange::Resolve(QString::fromLatin1(c.code), Now);
            // Reached only when Resolve returns, so a code that is wrongly accepted cannot pass
            // unnoticed.
            ADD_FAILURE() << c.code << " resolved";
        } catch (const LbxError& error) {
            EXPECT_EQ(error.Number(), c.error) << c.code;
        }
    }
}

TEST_F(ReportTimeRangeTest, StartIsInsideEndIsNot)
{
    ReportTimeRange today;
    today.StartDateCode = QStringLiteral("TS");
    today.EndDateCode = QStringLiteral("TE");
    today.RefreshTimesAt(Now);
    EXPECT_TRUE(today.InRange(Today));
    // TE is 23:59:59 and the end is excluded, so 23:59:58.5 is inside while 23:59:59 and anything
    // later that day are outside.
    EXPECT_TRUE(today.InRange(Today + 1 - 1.5 * Second));
    EXPECT_FALSE(today.InRange(Today + 1 - 0.5 * Second)) << "23:59:59.5 is past the band's end";
    EXPECT_FALSE(today.InRange(Today + 1 - Second)) << "the end itself";
    EXPECT_FALSE(today.InRange(Today - Second));

    ReportTimeRange all;
    all.StartDateCode = QStringLiteral("ST");
    all.EndDateCode = QStringLiteral("ET");
    all.RefreshTimesAt(Now);
    EXPECT_TRUE(all.InRange(0));
    EXPECT_TRUE(all.InRange(DateSerial::FromDate(QDate(2034, 12, 31)) + 0.99));
    EXPECT_FALSE(all.InRange(DateSerial::FromDate(QDate(2035, 1, 1))));
}

TEST_F(ReportTimeRangeTest, BandsRelativeToNowMoveWhenResolvedAgain)
{
    ReportTimeRange soon;
    soon.StartDateCode = QStringLiteral("M-30");
    soon.EndDateCode = QStringLiteral("M+30");
    soon.RefreshTimesAt(Now);
    // Copied because the next refresh overwrites StartDate.
    const double firstStart = soon.StartDate;
    soon.RefreshTimesAt(Now + Minute);
    EXPECT_NEAR(soon.StartDate - firstStart, Minute, 1e-9);

    ReportTimeRangeList bands;
    bands.AddValue(QStringLiteral("ST"), QStringLiteral("ET"), 1, 2);
    bands.AddValue(QStringLiteral("M-30"), QStringLiteral("M+30"), 3, 4);
    const double startBefore = bands.Items(2)->StartDate;
    bands.Items(2)->StartDate -= 1; // as if resolved a day ago
    bands.RefreshTimes();
    // Not an exact comparison, since the real clock may have moved on since the band was added.
    // Without a new resolution the start would still be a day too early.
    EXPECT_GE(bands.Items(2)->StartDate, startBefore) << "resolved against the clock again";
}

TEST_F(ReportTimeRangeTest, TheLastAddedBandThatHoldsTheDateWins)
{
    ReportTimeRangeList bands;
    bands.AddDefaultRange();
    bands.AddValue(QStringLiteral("FI01/01/2026"), QStringLiteral("FI01/01/2027"), 10, 11);
    bands.AddValue(QStringLiteral("FI01/06/2026"), QStringLiteral("FI01/07/2026"), 20, 21);
    const struct
    {
        QDate date;
        // The bands overlap, so order decides. 1 March 2026 is only in the year band (10), 1 June
        // is also the included start of the June band (20), and 1 July is that band's excluded
        // end, which falls back to 10. The 2025 date is left to the default range.
        qint32 fore;
    } cases[] = {{QDate(2025, 5, 1), qint32(0x80000008u)},
                 {QDate(2026, 3, 1), 10},
                 {QDate(2026, 6, 1), 20},
                 {QDate(2026, 7, 1), 10}};
    for (const auto& c : cases) {
        const ReportTimeRange* band = bands.FindTimeRange(DateSerial::FromDate(c.date));
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->ForeColour, c.fore) << c.date.toString().toStdString();
    }
    // Beyond the default range as well, so the search gives null and callers have to allow for a
    // date without a band.
    EXPECT_EQ(bands.FindTimeRange(DateSerial::FromDate(QDate(2040, 1, 1))), nullptr);
}

} // namespace
