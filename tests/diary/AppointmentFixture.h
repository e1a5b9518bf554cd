// The diary's tests on both engines: the front desk's ground (a visitor "Smith!John" of Acme and
// a host "Jones!Mary") with two more visitors and a second host, and appointment rows written
// through the store.
#pragma once

#include "visitors/FrontDeskFixture.h"

#include "diary/AppointmentStore.h"

#include <QDateTime>
#include <vector>

class AppointmentTest : public FrontDeskTest
{
protected:
    void SetUp() override
    {
        FrontDeskTest::SetUp();
        if (HasFatalFailure())
            return;
        m_brown = AddVisitor(QStringLiteral("Brown!Ann"), QStringLiteral("Initech"));
        m_green = AddVisitor(QStringLiteral("Green!Bob"), QStringLiteral("Hooli"));
        m_otherHost = AddStaff(QStringLiteral("White!Sue"), QStringLiteral("Finance"));
    }

    // A new row; its id.
    qint32 AddAppointment(qint32 visitor, const QDateTime& when, qint32 groupId = 0,
                          const QString& comments = QString())
    {
        AppointmentStore::Row row;
        row.time = when;
        row.visitorId = visitor;
        row.hostId = m_host;
        row.comments = comments;
        row.buildingId = 1;
        row.groupId = groupId;
        return AppointmentStore::Save(row);
    }
    // A group of rows, one per visitor, sharing the first row's id.
    std::vector<qint32> AddGroup(const std::vector<qint32>& visitors, const QDateTime& when)
    {
        std::vector<qint32> rows;
        for (qint32 visitor : visitors)
            rows.push_back(AddAppointment(visitor, when, rows.empty() ? 0 : rows.front()));
        Connection().ExecuteText(QStringLiteral("UPDATE Appointments SET GroupId = ? WHERE Id = ?"),
                                 {rows.front(), rows.front()});
        return rows;
    }
    qint64 Rows() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM Appointments")).ToLong(); }
    qint32 GroupOf(qint32 row)
    {
        return Scalar(QStringLiteral("SELECT COALESCE(GroupId, 0) FROM Appointments WHERE Id = ?"), {row}).ToLong();
    }
    bool Exists(qint32 row)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM Appointments WHERE Id = ?"), {row}).ToLong() == 1;
    }
    static QDateTime At(int hour, int minute = 0, int days = 0)
    {
        return QDateTime(QDate::currentDate().addDays(days), QTime(hour, minute));
    }

    qint32 m_brown = 0;
    qint32 m_green = 0;
    qint32 m_otherHost = 0;
};
