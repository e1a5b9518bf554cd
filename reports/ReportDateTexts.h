// The short date and time texts of a report's loads, each made once. A report of many rows shows
// few distinct days, and the short time form mostly shows no seconds, so most rows reuse a text
// made for an earlier row instead of formatting through the locale again; a report refreshed
// again and again reuses the texts of its earlier loads. BeginLoad() before each load picks up a
// change of regional settings.
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

class ReportDateTexts
{
public:
    // Keeps the texts made so far while the regional settings they were made in still hold, and
    // forgets them when those changed.
    void BeginLoad();
    // LbxBAS::FormatShortDate and FormatShortTime of a date serial.
    const QString& ShortDate(double date);
    const QString& ShortTime(double dateTime);

private:
    QHash<qint64, QString> m_dates;
    QHash<qint64, QString> m_times;
    // Whether the short time form shows seconds or milliseconds; until known, not read.
    int m_timeDetail = -1;
    // What the texts kept depend on: the locale, its short date and time forms, and its names of
    // the morning and the afternoon.
    QString m_madeIn;
};
