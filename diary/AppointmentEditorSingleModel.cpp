#include "diary/AppointmentEditorSingleModel.h"

#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "diary/AppointmentDetails.h"
#include "diary/AppointmentStore.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "visitors/LobbrixState.h"

void AppointmentEditorSingleModel::OpenNew(qint32 visitorId, qint32 staffId, const QDate& today)
{
    AppointmentId = -1;
    Saved = false;
    if (visitorId != 0)
        VisitorTile->LoadFromId(visitorId);
    if (staffId != 0)
        Fields.StaffTile->LoadFromId(staffId);
    Fields.Date = today.addDays(1);
    Fields.SelectTime(0);
}

void AppointmentEditorSingleModel::Open(const AppointmentDetails& details)
{
    Saved = false;
    AppointmentId = details.AppointmentId;
    if (details.Visitors && details.Visitors->Count() > 0)
        VisitorTile->Load(details.Visitors->Items(1));
    if (details.Staff)
        Fields.StaffTile->Load(details.Staff);
    Fields.Show(details.When);
    Fields.Comments = details.Comments;
}

bool AppointmentEditorSingleModel::Save()
{
    try {
        AppointmentStore::Row row;
        row.id = AppointmentId;
        row.time = Fields.When();
        row.visitorId = VisitorTile->VisitorId();
        row.hostId = Fields.StaffId();
        row.comments = Fields.Comments;
        row.buildingId = 1;
        AppointmentId = AppointmentStore::Save(row);
        Saved = true;
        return true;
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("SaveAppointment"));
        return false;
    }
}

bool AppointmentEditorSingleModel::SaveAndClose()
{
    if (VisitorTile->VisitorId() == 0 || Fields.StaffId() == 0)
        return false;
    return Save();
}

bool AppointmentEditorSingleModel::DeleteAppointment()
{
    if (!RUtils::AskYesNo(QStringLiteral("Are you sure you want to delete this appointment?"),
                          QStringLiteral("Delete")))
        return false;
    if (AppointmentId == 0)
        return false;
    LbxDatabase::Instance().RunQueryLong(QStringLiteral("DeleteAppointmentComplete"), AppointmentId);
    Saved = true;
    return true;
}

bool AppointmentEditorSingleModel::ConvertToGroup()
{
    // An appointment without its visitor or its host cannot be saved for the group editor; the
    // operator is told which is missing rather than the button doing nothing.
    QStringList missing;
    if (VisitorTile->VisitorId() == 0)
        missing << QStringLiteral("a visitor");
    if (Fields.StaffId() == 0)
        missing << QStringLiteral("a ") + LobbrixState::Program().MemberOfStaffCaption.toLower();
    if (!missing.isEmpty()) {
        RUtils::ShowInfo(QStringLiteral("Please choose %1 before converting to a multi-visitor appointment.")
                             .arg(missing.join(QStringLiteral(" and "))),
                         QStringLiteral("Convert to multi-visitor appointment"));
        return false;
    }
    return Save();
}
