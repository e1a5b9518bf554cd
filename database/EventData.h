// One visit: who came, whom to see, where and when they signed in and out. The sign-in prepares
// one with Init before it records the visit; other windows load one by id. Dates are date
// serials (days since 30 December 1899, the time of day as the fraction).
#pragma once

#include "database/Location.h"
#include "database/StaffData.h"
#include "database/VisitorData.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class EventData
{
public:
    qint32 EventId = -1; // -1 for a visit not yet recorded
    VisitorData Visitor;
    StaffData Staff;
    std::shared_ptr<Location> SiteIn;
    // None while the visit is open.
    std::shared_ptr<Location> SiteOut;
    double Login = 0;
    double Logout = 0; // the zero date-time while the visit is open
    double Expires = 0;
    QString Comments;
    qint32 UserIn = 0;
    qint32 UserOut = 0; // -1 for a loaded visit that has none
    qint32 GroupId = 0; // 0 when none

    bool IsLoggedIn() const { return SiteOut == nullptr; }
    // True when a row was found; with none nothing changes. The visitor and host are loaded
    // too. A site that the program's location list does not hold gets a location of that id
    // without a name, so a visit signed out at such a site still counts as signed out. A query
    // that failed (and was logged) throws LbxError (object not set).
    bool Load(qint32 id);
    // A visit not yet recorded of the visitor to the member of staff, signed in now at this PC's
    // site (location 1 when that site is not listed), provisionally expiring at the next midnight.
    void Init(qint32 visitorId, qint32 staffId);
    // The same at the given time (a date serial).
    void Init(qint32 visitorId, qint32 staffId, double now);
    void Reload();
};
