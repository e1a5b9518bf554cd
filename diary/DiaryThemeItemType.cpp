/*
 * Reads, stores and deletes the type records that say whether a theme element is a colour or a
 * picture. InitById runs the query and leaves the reading to InitFromRS, which turns a missing row
 * or an LbxError into false. Save and Delete have no such catch, so their errors travel on to the
 * caller.
 */
#include "diary/DiaryThemeItemType.h"

#include "database/LbxDatabase.h"
#include "diary/DiaryProcedures.h"
#include "foundation/LbxError.h"
#include "visitors/LbxBASADO.h"

bool DiaryThemeItemType::InitById(qint32 id)
{
    const std::shared_ptr<RecordSet> rs =
        LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenDiaryItemType"), id);
    if (!InitFromRS(rs))
        return false;
    rs->Close();
    return true;
}

// The fields are assigned one after another, so a failure part way leaves the earlier ones already
// changed.
bool DiaryThemeItemType::InitFromRS(const std::shared_ptr<RecordSet>& rs)
{
    if (!LbxBASADO::HasRecords(rs))
        return false;
    try {
        m_id = rs->Field(QStringLiteral("Id")).ToLong();
        key = rs->Field(QStringLiteral("key")).ToText();
        Description = rs->Field(QStringLiteral("Description")).ToText();
        ItemType = rs->Field(QStringLiteral("Type")).ToLong();
        return true;
    } catch (const LbxError&) {
        return false;
    }
}

bool DiaryThemeItemType::Save()
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SaveDiaryItemType"));
    query.AddIntParameter(QStringLiteral("@Id"), m_id);
    query.AddStringParameter(QStringLiteral("@Key"), key, key.size() + 1);
    query.AddStringParameter(QStringLiteral("@Description"), Description, Description.size() + 1);
    query.AddIntParameter(QStringLiteral("@ItemType"), ItemType);
    m_id = DiaryProcedures::ReturnedId(query);
    return m_id >= 1;
}

// The result is true whenever Run returns, so a failure can reach the caller only as an exception.
bool DiaryThemeItemType::Delete()
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("DeleteDiaryItemType"));
    query.AddIntParameter(QStringLiteral("@Id"), m_id);
    DiaryProcedures::Run(query);
    return true;
}
