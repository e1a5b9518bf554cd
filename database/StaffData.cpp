/*
 * Loads one staff row into the object's fields and runs the procedures that mark a person as left
 * or store a photo. Reads go through the shared database's record sets, and a null record set
 * becomes an LbxError before it is used. The writing methods act on the database alone, so Image
 * keeps its old bytes until the next load.
 */
#include "database/StaffData.h"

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

std::shared_ptr<RecordSet> Required(std::shared_ptr<RecordSet> rs)
{
    if (!rs)
        throw LbxError(LbxError::ObjectNotSet);
    return rs;
}

} // namespace

QString StaffData::FormattedName() const
{
    return PersonName::DisplayForm(RawName);
}

bool StaffData::Load(qint32 id)
{
    const std::shared_ptr<RecordSet> rs = Required(LbxDatabase::Instance().OpenStaffRecord(id));
    if (rs->AtEnd())
        return false;
    LoadFromRs(*rs);
    rs->Close();
    return true;
}

// StaffId is taken from the row too, so later calls without an id act on the person just read.
void StaffData::LoadFromRs(const RecordSet& rs)
{
    StaffId = rs.Field(QStringLiteral("Id")).ToLong();
    RawName = TextField(rs, QStringLiteral("Name"));
    Dept = TextField(rs, QStringLiteral("Dept"));
    Phone = TextField(rs, QStringLiteral("Tel"));
    Image = rs.Binary(QStringLiteral("Image"));
}

// Load's result is dropped: when the row is gone, the fields keep their earlier values.
void StaffData::Reload()
{
    Load(StaffId);
}

std::shared_ptr<RecordSet> StaffData::OpenReadOnly() const
{
    return LbxDatabase::Instance().OpenStaffRecord(StaffId);
}

std::shared_ptr<RecordSet> StaffData::OpenReadOnlyFast() const
{
    return LbxDatabase::Instance().OpenStaffRecordFast(StaffId);
}

std::optional<QByteArray> StaffData::LoadStaffImage() const
{
    return Required(OpenReadOnly())->Binary(QStringLiteral("Image"));
}

// A PersonLeft value of any kind counts as having left; only NULL means still here.
bool StaffData::HasLeft() const
{
    const std::shared_ptr<RecordSet> rs = Required(OpenReadOnlyFast());
    const bool left = !rs->IsNull(QStringLiteral("PersonLeft"));
    rs->Close();
    return left;
}

void StaffData::MarkAsLeft(qint32 id) const
{
    // With StaffId 7, a call without an id marks 7 and a call with 12 marks 12. Errors reach the
    // caller, unlike those in StoreImage.
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("StaffHasGone"));
    query.AddIntParameter(QStringLiteral("@Id"), IdOrOwn(id));
    query.ExecuteQuery();
}

void StaffData::StoreImage(const std::optional<QByteArray>& imageRecord, qint32 id) const
{
    // An LbxError ends here as a message to the user, so callers can't tell from the return
    // whether the photo was stored.
    try {
        DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SaveStaffImage"));
        query.AddIntParameter(QStringLiteral("@Id"), IdOrOwn(id));
        query.AddBinaryParameter(QStringLiteral("@Image"), imageRecord);
        query.ExecuteQuery();
    } catch (const LbxError& error) {
        RUtils::ShowError(QStringLiteral("The image cannot be loaded because: ") + error.Description(),
                          QStringLiteral("Error"));
    }
}

void StaffData::BlankImage(qint32 id) const
{
    // No value at all, rather than an empty byte array, is what stands for clearing the photo.
    StoreImage(std::nullopt, id);
}

void StaffData::SaveStaffImage(const QByteArray& imageRecord, qint32 id) const
{
    StoreImage(imageRecord, id);
}
