/*
 * Texts are looked up by day number, or by time of day cut to the finest unit the locale's format
 * shows, and formatted only on a miss. The lookups don't check for changed regional settings;
 * BeginLoad alone does, emptying both hashes together.
 */
#include "reports/ReportDateTexts.h"

#include "foundation/DateSerial.h"
#include "foundation/RegionalSettings.h"
#include "visitors/LbxBAS.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>

namespace {

// The finest part of the day a Qt time format shows: 2 milliseconds, 1 seconds, 0 minutes.
int TimeDetailOf(const QString& format)
{
    int detail = 0;
    bool quoted = false;
    for (const QChar c : format) {
        // A doubled quote toggles twice and leaves the state as it was; an s inside quotes is
        // literal text, not seconds.
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u'z')
            detail = 2;
        else if (!quoted && c == u's')
            detail = std::max(detail, 1);
    }
    return detail;
}

} // namespace

void ReportDateTexts::BeginLoad()
{
    const QLocale locale = RegionalSettings::Current();
    QString madeIn = locale.name() + u'\n' + RegionalSettings::ShortDateFormat() + u'\n' +
                     locale.timeFormat(QLocale::ShortFormat) + u'\n' + locale.amText() + u'\n' + locale.pmText();
    if (madeIn == m_madeIn)
        return;
    m_dates.clear();
    m_times.clear();
    // The new format may show a different unit, so ShortTime must work out the detail again before
    // making keys.
    m_timeDetail = -1;
    m_madeIn = std::move(madeIn);
}

const QString& ReportDateTexts::ShortDate(double date)
{
    const qint64 day = DateSerial::DayPart(date);
    auto found = m_dates.constFind(day);
    if (found == m_dates.cend())
        found = m_dates.insert(day, LbxBAS::FormatShortDate(date));
    // The reference points into the hash, so a later insertion or clearing can invalidate it.
    return *found;
}

const QString& ReportDateTexts::ShortTime(double dateTime)
{
    if (m_timeDetail < 0)
        m_timeDetail = TimeDetailOf(RegionalSettings::Current().timeFormat(QLocale::ShortFormat));
    const QTime time = DateSerial::ToTime(dateTime);
    // For 14:05:37.250 the key is 50737250, 50737 or 845.
    const qint64 key = m_timeDetail == 2   ? time.msecsSinceStartOfDay()
                       : m_timeDetail == 1 ? time.msecsSinceStartOfDay() / 1000
                                           : time.msecsSinceStartOfDay() / 60000;
    auto found = m_times.constFind(key);
    if (found == m_times.cend())
        found = m_times.insert(key, LbxBAS::FormatShortTime(dateTime));
    return *found;
}
