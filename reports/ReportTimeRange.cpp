/*
 * Turns a time band's two date codes into date serials, and does so again on request as the clock
 * moves on. RefreshTimes reads the clock once and passes that moment to RefreshTimesAt, so both
 * ends are resolved against the same instant. Resolve tells the codes apart by their first two
 * letters, in capitals.
 */
#include "reports/ReportTimeRange.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/Variant.h"

#include <cmath>
#include <limits>

namespace {

constexpr double OneSecond = 1.0 / 86400.0;
constexpr double MinutesPerDay = 1440.0;

double EndOfTime()
{
    return DateSerial::FromDate(QDate(2035, 1, 1));
}

// The whole minutes of the text after the code's two letters, rounded towards minus infinity.
qint16 MinutesOf(const QString& code)
{
    // "1.9" gives 1 and "-1.5" gives -2.
    const double minutes = std::floor(Variant(code.mid(2)).ToDouble());
    // Checked while still a double, because converting a value that does not fit qint16 is
    // undefined.
    if (minutes < std::numeric_limits<qint16>::min() || minutes > std::numeric_limits<qint16>::max())
        throw LbxError(LbxError::Overflow);
    return qint16(minutes);
}

} // namespace

void ReportTimeRange::Init(const QString& AStartDateCode, const QString& AEndDateCode, qint32 AForeColour,
                           qint32 ABackColour)
{
    StartDateCode = AStartDateCode;
    EndDateCode = AEndDateCode;
    ForeColour = AForeColour;
    BackColour = ABackColour;
    // Comes last, as it reads the codes stored above.
    RefreshTimes();
}

void ReportTimeRange::RefreshTimes()
{
    RefreshTimesAt(Now());
}

void ReportTimeRange::RefreshTimesAt(double now)
{
    StartDate = Resolve(StartDateCode, now);
    EndDate = Resolve(EndDateCode, now);
}

double ReportTimeRange::Now()
{
    return DateSerial::FromDateTime(QDateTime::currentDateTime());
}

double ReportTimeRange::Resolve(const QString& code, double now)
{
    const QString kind = code.left(2);
    const double today = DateSerial::DropTime(now);
    if (kind == QLatin1String("FI"))
        return Variant(code.mid(2)).ToDate();
    if (kind == QLatin1String("TS"))
        return today;
    if (kind == QLatin1String("TE"))
        return today + 1 - OneSecond;
    if (kind == QLatin1String("YS"))
        return today - 1;
    if (kind == QLatin1String("YE"))
        return today - OneSecond;
    // "M+90" at noon adds 90 / 1440 = 0.0625 of a day, which gives 13:30.
    if (kind == QLatin1String("M+"))
        return now + MinutesOf(code) / MinutesPerDay;
    if (kind == QLatin1String("M-"))
        return now - MinutesOf(code) / MinutesPerDay;
    if (kind == QLatin1String("ME"))
        return now;
    if (kind == QLatin1String("ET"))
        return EndOfTime();
    // "ST" has no branch of its own and ends here with the unknown codes.
    return 0;
}
