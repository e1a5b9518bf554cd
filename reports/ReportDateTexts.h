// The short date and time texts of one load, each made once. A report of many rows shows few
// distinct days, and the short time form mostly shows no seconds, so most rows reuse a text made
// for an earlier row instead of formatting through the locale again. Clear() before each load
// picks up a change of regional settings.
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

class ReportDateTexts
{
public:
    void Clear();
    // LbxBAS::FormatShortDate and FormatShortTime of a date serial.
    const QString& ShortDate(double date);
    const QString& ShortTime(double dateTime);

private:
    QHash<qint64, QString> m_dates;
    QHash<qint64, QString> m_times;
    // Whether the short time form shows seconds or milliseconds; until known, not read.
    int m_timeDetail = -1;
};
