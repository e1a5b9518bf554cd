/*
 * Fills a visitor's fields from a database row and passes the writes for exclusion, deletion and
 * photo to named queries. Load fetches the row by id and hands it to LoadFromOpenRs, which also
 * serves callers that already hold an open result set. The writing methods leave the fields in
 * memory as they are, so a change of Excluded shows after the next load.
 */
#include "database/VisitorData.h"

#include "database/LbxDatabase.h"
#include "database/PersonName.h"
#include "database/RecordSet.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/UTILControls.h"

namespace {

QString TextField(const RecordSet& rs, const QString& name)
{
    return UTIL::FieldOrDefault(rs.Field(name), Variant(QString())).ToText();
}

} // namespace

QString VisitorData::FormattedName() const
{
    return PersonName::DisplayForm(RawName);
}

void VisitorData::LoadFromOpenRs(const RecordSet& rs)
{
    VisitorId = rs.Field(QStringLiteral("Id")).ToLong();
    RawName = TextField(rs, QStringLiteral("Name"));
    Company = TextField(rs, QStringLiteral("Company"));
    // The column's value does not matter: a stored 0 would count as excluded too.
    Excluded = !rs.IsNull(QStringLiteral("Excluded"));
    TypeId = UTIL::FieldOrDefault(rs.Field(QStringLiteral("Type")), Variant(qint32(0))).ToLong();
}

bool VisitorData::Load(qint32 id)
{
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().OpenVisitorRecordFast(id);
    // No result set at all means a failed query and throws; an empty one is the normal answer for
    // an unknown id.
    if (!rs)
        throw LbxError(LbxError::ObjectNotSet);
    if (rs->AtEnd())
        return false;
    LoadFromOpenRs(*rs);
    rs->Close();
    return true;
}

void VisitorData::Reload()
{
    // The result is dropped: when the row is gone, the fields keep their earlier values.
    Load(VisitorId);
}

std::shared_ptr<RecordSet> VisitorData::OpenReadOnly() const
{
    return LbxDatabase::Instance().OpenVisitorRecord(VisitorId);
}

std::optional<QByteArray> VisitorData::LoadVisitorImage() const
{
    const std::shared_ptr<RecordSet> rs = OpenReadOnly();
    if (!rs)
        throw LbxError(LbxError::ObjectNotSet);
    return rs->Binary(QStringLiteral("Image"));
}

void VisitorData::Exclude(qint32 id) const
{
    LbxDatabase::Instance().RunQueryLong(QStringLiteral("VisitorExcluded"), IdOrOwn(id));
}

void VisitorData::MarkDeleted(qint32 id) const
{
    LbxDatabase::Instance().RunQueryLong(QStringLiteral("VisitorDeleted"), IdOrOwn(id));
}

void VisitorData::SaveVisitorImage(const QByteArray& imageRecord, qint32 id) const
{
    // An LbxError ends here in a message box, so the caller does not learn of the failure.
    try {
        DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SaveVisitorImage"));
        query.AddIntParameter(QStringLiteral("@Id"), IdOrOwn(id));
        query.AddBinaryParameter(QStringLiteral("@Image"), imageRecord);
        query.ExecuteQuery();
    } catch (const LbxError& error) {
        RUtils::ShowError(QStringLiteral("The image cannot be loaded because: ") + error.Description(),
                          QStringLiteral("Error"));
    }
}
