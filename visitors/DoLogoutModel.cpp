/*
 * Runs the sign-out of one visitor: Fill turns the visit into display texts and a photo, the show
 * function passed in puts them before the operator, and only a confirmed answer leads to
 * LogoutEvent. An error on the way answers False.
 */
#include "visitors/DoLogoutModel.h"

#include "database/EventData.h"
#include "foundation/DateSerial.h"
#include "foundation/RegionalSettings.h"
#include "visitors/LbxBASADO.h"
#include "visitors/ReportedRoutine.h"

#include <QDateTime>

void DoLogoutModel::Fill(const EventData& visit, double now)
{
    VisitorName = visit.Visitor.FormattedName();
    StaffMember = visit.Staff.FormattedName();
    LoginTime = RegionalSettings::FormatDate(visit.Login);
    // This time is only for display; LogoutEvent is handed the visit, not this text.
    LogoutTime = RegionalSettings::FormatDate(now);
    Comment = visit.Comments;
    VImage.Blank();
    const std::shared_ptr<RecordSet> rs = visit.Visitor.OpenReadOnly();
    // Without a visitor record the photo stays blank, as set above.
    if (rs && !rs->AtEnd())
        VImage.DisplayADOField(rs->Binary(QStringLiteral("Image")));
    if (rs)
        rs->Close();
}

bool DoLogoutModel::DoModal(EventData& visit, const ShowModal& show)
{
    ErrorLogging::ResetTrace(QStringLiteral("DoModal"));
    return ReportedRoutine::Run(
        QStringLiteral("DoModal"),
        [&] {
            Fill(visit, DateSerial::FromDateTime(QDateTime::currentDateTime()));
            // A cancelled window returns before anything is signed out.
            if (!show(*this))
                return false;
            // Signed out by another desk meanwhile, the reloaded visit is out all the same, and
            // the caller's list of people in has changed.
            return LbxBASADO::LogoutEvent(visit) || visit.Logout != 0;
        },
        false);
}
