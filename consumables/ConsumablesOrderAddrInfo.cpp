/*
 * Moves one address between the object, its database row, the site's default settings and an
 * order's XML. Each load ends in InitFromRS, which copies the current row or, without one, changes
 * nothing: LoadDefault gets there through InitFromId with an id from the admin settings, and
 * LoadAll calls it for every row of one record set. Save writes the row and takes back its id,
 * which SaveDefault then stores, so a new address has to be saved before it is made a default. A
 * new object has record id 0.
 */
#include "consumables/ConsumablesOrderAddrInfo.h"

#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"
#include "visitors/LbxBASADO.h"

namespace Consumables {

namespace {

const QString BillingToken = QStringLiteral("DefaultBillingAddrId");
const QString DeliveryToken = QStringLiteral("DefaultDeliveryAddrId");

LbxAdminDatabase Admin()
{
    LbxAdminDatabase admin;
    admin.Init(LbxDatabase::Instance());
    return admin;
}

// A NULL column becomes an empty text, so the callers need no null check.
QString TextOf(const RecordSet& rs, const char* column)
{
    const Variant value = rs.Field(QLatin1String(column));
    return value.IsNull() ? QString() : value.ToText();
}

// Any value but zero counts as set, so the -1 written by FlagValue and a plain 1 both read as
// true; NULL reads as false.
bool FlagOf(const RecordSet& rs, const char* column)
{
    const Variant value = rs.Field(QLatin1String(column));
    return !value.IsNull() && value.ToLong() != 0;
}

qint32 FlagValue(bool flag)
{
    return flag ? -1 : 0;
}

} // namespace

void ConsumablesOrderAddrInfo::LoadDefault(Default which)
{
    LbxAdminDatabase admin = Admin();
    qint32 id = admin.GetAdminLong(which == Default::Delivery ? DeliveryToken : BillingToken, 0);
    // Id 0 is taken as no stored default. With 0 under the delivery token and 12 under the billing
    // token, a delivery request loads address 12; a billing request makes no second lookup.
    if (id == 0 && which == Default::Delivery)
        id = admin.GetAdminLong(BillingToken, 0);
    InitFromId(id);
}

void ConsumablesOrderAddrInfo::SaveDefault(Default which) const
{
    Admin().SetAdminLong(which == Default::Delivery ? DeliveryToken : BillingToken, m_recordId);
}

void ConsumablesOrderAddrInfo::InitFromId(qint32 id)
{
    InitFromRS(LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenConsumablesOrderAddr"), id));
}

QList<std::shared_ptr<ConsumablesOrderAddrInfo>> ConsumablesOrderAddrInfo::LoadAll()
{
    QList<std::shared_ptr<ConsumablesOrderAddrInfo>> addresses;
    const std::shared_ptr<RecordSet> rs =
        LbxDatabase::Instance().CreateQueryNoArgs(QStringLiteral("OpenConsumablesOrderAddrAll"));
    // A query that gave no record set leaves the list empty. Each row needs an object of its own,
    // as the list holds pointers and a reused object would show the last row everywhere.
    for (; rs && !rs->AtEnd(); rs->MoveNext()) {
        auto address = std::make_shared<ConsumablesOrderAddrInfo>();
        address->InitFromRS(rs);
        addresses.append(std::move(address));
    }
    if (rs)
        rs->Close();
    return addresses;
}

void ConsumablesOrderAddrInfo::InitFromRS(const std::shared_ptr<RecordSet>& rs)
{
    // Leaving before the first assignment keeps the old id and the old fields together, which
    // LoadDefault and InitFromId rely on.
    if (!LbxBASADO::HasRecords(rs))
        return;
    m_recordId = rs->Field(QStringLiteral("Id")).ToLong();
    Name = TextOf(*rs, "Name");
    CompanyName = TextOf(*rs, "CompanyName");
    Address1 = TextOf(*rs, "Address1");
    Address2 = TextOf(*rs, "Address2");
    City = TextOf(*rs, "City");
    State = TextOf(*rs, "State");
    PostCode = TextOf(*rs, "PostCode");
    IsDefault = FlagOf(*rs, "IsDefault");
    IsBillingAddress = FlagOf(*rs, "IsBillingAddress");
    const Variant region = rs->Field(QStringLiteral("RegionId"));
    // A fresh object replaces the old region before Init, so nothing of a country loaded earlier
    // can remain; a NULL region is initialised as id 0.
    Country = RegionalSettings();
    Country.Init(region.IsNull() ? 0 : region.ToLong());
}

// Writes an element for each value even when its text is empty, in the order of the table below.
// The name of the enclosing element follows the IsBillingAddress flag alone, not the default the
// address was loaded as.
void ConsumablesOrderAddrInfo::SaveToXML(XmlElement& parent, bool asCData) const
{
    XmlElement address = parent.AppendElement(IsBillingAddress ? "billingaddressinfo" : "addressinfo");
    const std::pair<const char*, QString> values[] = {
        {"name", Name},         {"companyname", CompanyName},
        {"address1", Address1}, {"address2", Address2},
        {"city", City},         {"state", State},
        {"postcode", PostCode}, {"country", Country.Name()},
    };
    for (const auto& [element, text] : values) {
        if (asCData)
            address.AppendElement(element).AppendCData(text);
        else
            address.AppendElement(element, text);
    }
}

void ConsumablesOrderAddrInfo::Delete(qint32 id) const
{
    // m_recordId is not reset, so a Save after deleting this address passes the old id again.
    LbxDatabase::Instance().RunQueryLong(QStringLiteral("DeleteConsumablesOrderAddr"), id == -1 ? m_recordId : id);
}

// Sends the fields with the current id, then reads the id from the first column of the first
// result set that has a row. Null and empty result sets are passed over; when none has a row,
// m_recordId keeps its value.
void ConsumablesOrderAddrInfo::Save()
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SaveConsumableAddr"));
    query.AddIntParameter(QStringLiteral("@Id"), m_recordId);
    query.AddStringParameter(QStringLiteral("@Name"), Name, 80);
    query.AddStringParameter(QStringLiteral("@CompanyName"), CompanyName, 80);
    query.AddStringParameter(QStringLiteral("Address1"), Address1, 80);
    query.AddStringParameter(QStringLiteral("Address2"), Address2, 80);
    query.AddStringParameter(QStringLiteral("@City"), City, 30);
    query.AddStringParameter(QStringLiteral("@PostCode"), PostCode, 10);
    query.AddIntParameter(QStringLiteral("@Country"), Country.Id());
    query.AddStringParameter(QStringLiteral("@State"), State, 10);
    query.AddIntParameter(QStringLiteral("@IsDefault"), FlagValue(IsDefault));
    query.AddIntParameter(QStringLiteral("@IsBillingAddr"), FlagValue(IsBillingAddress));
    // The procedure answers from its update or from its insert, whichever found the row to write.
    for (const std::shared_ptr<RecordSet>& rows : query.OpenQueryResultSets()) {
        if (rows && !rows->AtEnd()) {
            m_recordId = rows->Field(0).ToLong();
            return;
        }
    }
}

} // namespace Consumables
