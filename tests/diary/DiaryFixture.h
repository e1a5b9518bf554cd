// The diary's tests on both engines: a database made as the creation makes one (so with the
// theme "Default"), entries written through the record, and the diary's clock fixed.
#pragma once

#include "../database/DatabaseFixture.h"

#include "diary/DiaryClock.h"
#include "diary/DiaryItemDetails.h"

#include <QDateTime>

class DiaryTest : public DatabaseTest
{
protected:
    // An entry stored on that day; its id.
    qint32 AddEntry(const QDate& day, const QString& title, const QString& from = QStringLiteral("09:00"),
                    const QString& until = QStringLiteral("09:30"), qint32 priority = DiaryItemDetails::Low)
    {
        DiaryItemDetails entry;
        entry.Period = QDateTime(day, QTime(12, 0));
        entry.Title = title;
        entry.TimeFrom = from;
        entry.TimeUntil = until;
        entry.Priority = priority;
        EXPECT_TRUE(entry.Save()) << Messages().toStdString();
        return entry.Id();
    }
    qint64 Count(const QString& table) { return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).ToLong(); }

    ScopedDiaryClock m_clock{QDateTime(QDate(2007, 3, 14), QTime(9, 40))};
};
