/*
 * Moves one diary entry between its fields and the database. Init and InitFromRS fill the fields
 * from a row; Save sends them with the id and takes over the id that comes back, so that a second
 * Save addresses the same stored entry. A database failure leaves Save and Delete as an exception,
 * while InitFromRS turns a field that cannot be read into false.
 */
#include "diary/DiaryItemDetails.h"

#include "database/LbxDatabase.h"
#include "diary/DiaryClock.h"
#include "diary/DiaryProcedures.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"

namespace {

QString HoursAndMinutes(const QDateTime& time)
{
    return time.time().toString(QStringLiteral("HH:mm"));
}

} // namespace

// The clock is read once, so both times start from the same moment: at 14:10 they are 14:10 and
// 14:40. At 23:45 the end is 00:15, a text that carries no day.
DiaryItemDetails::DiaryItemDetails() : Period(DiaryClock::Now())
{
    TimeFrom = HoursAndMinutes(Period);
    TimeUntil = HoursAndMinutes(Period.addSecs(30 * 60));
}

bool DiaryItemDetails::Init(qint32 id)
{
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenDiaryItem"), id);
    // Covers an id without a row as well, since an empty result is already at its end.
    if (!InitFromRS(rs))
        return false;
    rs->Close();
    return true;
}

bool DiaryItemDetails::InitFromRS(const std::shared_ptr<RecordSet>& rs)
{
    if (!rs || rs->AtEnd())
        return false;
    try {
        m_id = rs->Field(QStringLiteral("Id")).ToLong();
        Title = rs->Field(QStringLiteral("Title")).ToText();
        Description = rs->Field(QStringLiteral("Description")).ToText();
        Priority = rs->Field(QStringLiteral("Priority")).ToLong();
        Period = DateSerial::ToDateTime(rs->Field(QStringLiteral("Period")).ToDate());
        const Variant group = rs->Field(QStringLiteral("DiaryGroupId"));
        // A null group is held as -1, and Save sends that -1 as it stands.
        GroupId = group.IsNull() ? -1 : group.ToLong();
        TimeFrom = rs->Field(QStringLiteral("TimeFrom")).ToText();
        TimeUntil = rs->Field(QStringLiteral("TimeTo")).ToText();
        return true;
    } catch (const LbxError&) {
        return false;
    }
}

bool DiaryItemDetails::Save(std::optional<qint32> rowVersion)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SaveDiaryItem"));
    query.AddIntParameter(QStringLiteral("@Id"), m_id);
    query.AddIntParameter(QStringLiteral("GroupId"), GroupId);
    query.AddStringParameter(QStringLiteral("@Title"), Title, TitleLength);
    query.AddIntParameter(QStringLiteral("@Priority"), Priority);
    query.AddStringParameter(QStringLiteral("@Description"), Description, DescriptionLength);
    // An entry lies on a whole day.
    query.AddDateParameter(QStringLiteral("@Period"), DateSerial::FromDate(Period.date()));
    query.AddStringParameter(QStringLiteral("@TimeFrom"), TimeFrom, TimeLength);
    query.AddStringParameter(QStringLiteral("@TimeTo"), TimeUntil, TimeLength);
    if (rowVersion) {
        query.AddIntParameter(QStringLiteral("@RowVersion"), *rowVersion);
        // Nothing answered: the entry was saved or deleted meanwhile, and keeps its id.
        const std::optional<qint32> id = DiaryProcedures::ReturnedIdIfAny(query);
        if (id)
            m_id = *id;
        return id && *id >= 1;
    }
    // The call finishes before the assignment, so an exception leaves the old id in place.
    m_id = DiaryProcedures::ReturnedId(query);
    return m_id >= 1;
}

bool DiaryItemDetails::Delete()
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("DeleteDiaryItem"));
    query.AddIntParameter(QStringLiteral("@Id"), m_id);
    DiaryProcedures::Run(query);
    // A failure has thrown before this point. The id is kept, so the object still names the
    // deleted row.
    return true;
}
