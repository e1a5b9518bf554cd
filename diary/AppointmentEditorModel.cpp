#include "diary/AppointmentEditorModel.h"

#include "database/DatabaseTransaction.h"
#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "diary/AppointmentDeletion.h"
#include "diary/AppointmentStore.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"

void AppointmentEditorModel::Open(qint32 appointmentId)
{
    Saved = false;
    Details.Load(appointmentId);
    LoadDetails();
}

void AppointmentEditorModel::LoadDetails()
{
    Attendees.Clear();
    if (Details.Visitors) {
        for (int index = 1; index <= Details.Visitors->Count(); ++index)
            Attendees.AddById(Details.Visitors->Items(index)->VisitorId);
    }
    if (Details.Staff)
        Fields.StaffTile->Load(Details.Staff);
    Fields.Show(Details.When);
    Fields.Comments = Details.Comments;
}

bool AppointmentEditorModel::KeyOpensVisitorSearch(QChar key) const
{
    return !CommentsHasFocus && key.toLower() == QLatin1Char('a');
}

QString AppointmentEditorModel::AddAttendeeStartText()
{
    if (Attendees.Count() == 0)
        return QString();
    if (Attendees.SelectedIndex() < 0)
        Attendees.SetSelectedIndex(0);
    return Attendees.SelectedVisitor()->Company;
}

void AppointmentEditorModel::AddAttendee(qint32 chosenId)
{
    if (chosenId != 0) {
        if (!Details.Visitors)
            Details.Visitors = std::make_shared<RVisitorList>();
        if (Details.Visitors->FindId(chosenId) != -1) {
            RUtils::ShowNotice(QStringLiteral("This visitor is already in the appointment list"),
                               QStringLiteral("Warning"));
            return;
        }
        Details.Visitors->AddVisitorWithData(chosenId, Variant(qint32(-1)));
        Attendees.AddById(chosenId);
    }
    Attendees.SetSelectedIndex(-1);
}

void AppointmentEditorModel::DeleteAttendee()
{
    const std::shared_ptr<VisitorData> selected = Attendees.SelectedVisitor();
    if (!selected || !Details.Visitors)
        return;
    const int index = Details.Visitors->FindId(selected->VisitorId);
    if (index == -1)
        return;
    const qint32 rowId = AppointmentDetails::RowId(*Details.Visitors->Items(index));
    if (rowId != -1)
        DeletedIds.push_back(rowId);
    Details.Visitors->Remove(index);
    LoadDetails();
}

void AppointmentEditorModel::SaveItem(int index)
{
    VisitorData& attendee = *Details.Visitors->Items(index);
    AppointmentStore::Row row;
    row.id = AppointmentDetails::RowId(attendee);
    row.time = Details.When;
    row.visitorId = attendee.VisitorId;
    row.hostId = Fields.StaffId();
    row.comments = Details.Comments;
    row.buildingId = Details.BuildingId;
    row.groupId = Details.GroupId;
    const qint32 id = AppointmentStore::Save(row);
    attendee.CustomInfo = Variant(id);
    if (index == 1)
        Details.AppointmentId = id;
}

bool AppointmentEditorModel::Save()
{
    Details.When = Fields.When();
    Details.Comments = Fields.Comments;
    const int count = Details.Visitors ? Details.Visitors->Count() : 0;

    // What a failed save puts back.
    std::vector<qint32> rowIds;
    for (int index = 1; index <= count; ++index)
        rowIds.push_back(AppointmentDetails::RowId(*Details.Visitors->Items(index)));
    const qint32 groupId = Details.GroupId;
    const qint32 appointmentId = Details.AppointmentId;
    try {
        DatabaseTransaction transaction(LbxDatabase::Instance().dbConn());
        if (count >= 2) {
            if (Details.GroupId == 0) {
                // An attendee with a row lends the group its id; the last such one wins.
                for (qint32 rowId : rowIds) {
                    if (rowId != -1)
                        Details.GroupId = rowId;
                }
                if (Details.GroupId == 0) {
                    SaveItem(1);
                    Details.GroupId = AppointmentDetails::RowId(*Details.Visitors->Items(1));
                }
            }
            for (int index = 1; index <= count; ++index)
                SaveItem(index);
        } else if (count == 1) {
            // A group of one is a single appointment again.
            Details.GroupId = 0;
            SaveItem(1);
        }
        for (qint32 rowId : DeletedIds)
            AppointmentStore::Delete(rowId);
        transaction.Commit();
    } catch (const LbxError& error) {
        for (int index = 1; index <= count; ++index)
            Details.Visitors->Items(index)->CustomInfo = Variant(rowIds.at(index - 1));
        Details.GroupId = groupId;
        Details.AppointmentId = appointmentId;
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("SaveAppointment"));
        return false;
    }
    Saved = Saved || count > 0 || !DeletedIds.empty();
    DeletedIds.clear();
    return true;
}

bool AppointmentEditorModel::DeleteAppointment()
{
    if (!RUtils::AskYesNo(AppointmentDeletion::Question(Details.AppointmentId), QStringLiteral("Delete")))
        return false;
    if (Details.AppointmentId == -1)
        return false;
    LbxDatabase::Instance().RunQueryLong(QStringLiteral("DeleteAppointmentComplete"), Details.AppointmentId);
    Saved = true;
    return true;
}
