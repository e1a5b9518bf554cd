#include "database/EventData.h"

#include "database/DatabaseHost.h"
#include "database/LbxDatabase.h"
#include "database/LocationList.h"
#include "database/RecordSet.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/UTILControls.h"

#include <QDateTime>
#include <cmath>

namespace {

// The listed location of a site code, or one of that id without a name.
std::shared_ptr<Location> SiteOf(qint32 siteCode)
{
    if (std::shared_ptr<Location> listed = LocationList::Program().Find(siteCode))
        return listed;
    return std::make_shared<Location>(Location{siteCode, QString()});
}

} // namespace

bool EventData::Load(qint32 id)
{
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().OpenEventRecord(id);
    if (!rs)
        throw LbxError(LbxError::ObjectNotSet);
    if (rs->AtEnd())
        return false;

    EventId = id;
    Login = rs->Field(QStringLiteral("Login")).ToDate();
    Logout = UTIL::FieldOrDefault(rs->Field(QStringLiteral("Logout")), Variant::FromDate(0)).ToDate();
    Expires = rs->Field(QStringLiteral("Expires")).ToDate();
    Comments = UTIL::FieldOrDefault(rs->Field(QStringLiteral("Comments")), Variant(QString())).ToText();
    Visitor = VisitorData();
    Visitor.Load(rs->Field(QStringLiteral("VisitorId")).ToLong());
    Staff = StaffData();
    Staff.Load(rs->Field(QStringLiteral("HostId")).ToLong());
    SiteIn = SiteOf(rs->Field(QStringLiteral("SiteCodeIn")).ToLong());
    UserIn = rs->Field(QStringLiteral("UserIn")).ToLong();
    SiteOut =
        rs->IsNull(QStringLiteral("SiteCodeOut")) ? nullptr : SiteOf(rs->Field(QStringLiteral("SiteCodeOut")).ToLong());
    UserOut = UTIL::FieldOrDefault(rs->Field(QStringLiteral("UserOut")), Variant(qint32(-1))).ToLong();
    GroupId = UTIL::FieldOrDefault(rs->Field(QStringLiteral("GroupId")), Variant(qint32(0))).ToLong();
    rs->Close();
    return true;
}

void EventData::Init(qint32 visitorId, qint32 staffId)
{
    Init(visitorId, staffId, DateSerial::FromDateTime(QDateTime::currentDateTime()));
}

void EventData::Init(qint32 visitorId, qint32 staffId, double now)
{
    EventId = -1;
    Login = now;
    Logout = 0;
    Comments.clear();
    Visitor = VisitorData();
    Visitor.Load(visitorId);
    Staff = StaffData();
    Staff.Load(staffId);
    SiteIn = LocationList::Program().Find(DatabaseHost::CurrentSiteCode());
    if (!SiteIn)
        SiteIn = LocationList::Program().Find(1);
    // The provisional pass ends at the midnight after the nearest whole day (a half rounds to the
    // even day, as the default rounding does): before midday the coming midnight, from midday the
    // one after it. The sign-in replaces it with the expiry of the visitor's type.
    Expires = std::nearbyint(now) + 1;
}

void EventData::Reload()
{
    Load(EventId);
}
