/*
 * Books a new appointment or edits a stored one, with AppointmentId telling the two apart. OpenNew
 * or Open fills the tiles and Fields, and Save builds a row from them. A new booking is stored
 * directly, while a stored one goes through m_guard, which compares it with the state read in
 * Open. SaveAndClose and ConvertToGroup check that both people are chosen before they call Save.
 */
#include "diary/AppointmentEditorSingleModel.h"

#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "diary/AppointmentDetails.h"
#include "diary/AppointmentStore.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "visitors/LobbrixState.h"

// The callback reads AppointmentId when it runs, so it fetches whichever appointment is open at
// that time.
AppointmentEditorSingleModel::AppointmentEditorSingleModel()
    : m_guard(
          {
              {QStringLiteral("Time"), QStringLiteral("Time")},
              {QStringLiteral("Visitor"), QStringLiteral("VisitorId")},
              {LobbrixState::Program().MemberOfStaffCaption, QStringLiteral("HostId")},
              {QStringLiteral("Comments"), QStringLiteral("Comments")},
          },
          [this] { return LbxDatabase::Instance().OpenAppointmentRecord(AppointmentId); })
{}

void AppointmentEditorSingleModel::OpenNew(qint32 visitorId, qint32 staffId, const QDate& today)
{
    AppointmentId = -1;
    // Nothing is stored yet, so there must be no earlier state to compare with.
    m_guard.Forget();
    Saved = false;
    if (visitorId != 0)
        VisitorTile->LoadFromId(visitorId);
    if (staffId != 0)
        Fields.StaffTile->LoadFromId(staffId);
    // Opened on 31 March, the booking is set to 1 April.
    Fields.Date = today.addDays(1);
    // Entry 0 of the time list is 08:00.
    Fields.SelectTime(0);
}

void AppointmentEditorSingleModel::Open(const AppointmentDetails& details)
{
    Saved = false;
    // Set before the record is fetched, because both the fetch below and the guard's callback use
    // it.
    AppointmentId = details.AppointmentId;
    // What a save compares with: the appointment as stored when the editor opened.
    m_guard.Forget();
    if (const std::shared_ptr<RecordSet> stored = LbxDatabase::Instance().OpenAppointmentRecord(AppointmentId);
        stored && !stored->AtEnd())
        m_guard.Loaded(*stored);
    // Items counts from 1, so this is the first visitor. Without one the tile is left as it is.
    if (details.Visitors && details.Visitors->Count() > 0)
        VisitorTile->Load(details.Visitors->Items(1));
    if (details.Staff)
        Fields.StaffTile->Load(details.Staff);
    Fields.Show(details.When);
    Fields.Comments = details.Comments;
}

// True only when the row was written. False also covers an appointment deleted elsewhere, which
// m_gone tells apart.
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
        if (AppointmentId == -1) {
            // The id is assigned only once the store has returned, so a failure leaves -1 and the
            // next try books anew. After success, a further save goes to the same row.
            AppointmentId = AppointmentStore::Save(row);
            Saved = true;
            return true;
        }
        const RecordEditGuard::Outcome outcome =
            m_guard.Save(QStringLiteral("This appointment"),
                         [&row](qint32 version) { return AppointmentStore::SaveAt(row, version).has_value(); });
        switch (outcome) {
        case RecordEditGuard::Outcome::Saved:
            Saved = true;
            return true;
        case RecordEditGuard::Outcome::KeepTheirs: {
            // Loaded into a local object first: if loading fails, the operator's values stay. Open
            // also takes the other desk's state as the new base for comparison.
            AppointmentDetails theirs;
            if (theirs.Load(AppointmentId))
                Open(theirs);
            return false;
        }
        case RecordEditGuard::Outcome::Deleted:
            m_gone = true;
            return false;
        case RecordEditGuard::Outcome::Failed:
            break;
        }
        return false;
    } catch (const LbxError& error) {
        // A database error is logged and becomes a false, so the window stays open with its
        // values.
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("SaveAppointment"));
        return false;
    }
}

bool AppointmentEditorSingleModel::SaveAndClose()
{
    // An id of 0 means that nobody is chosen.
    if (VisitorTile->VisitorId() == 0 || Fields.StaffId() == 0)
        return false;
    // An appointment deleted at another desk leaves nothing to edit: the window closes.
    return Save() || m_gone;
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
    // The + binds before the <<, so this adds one entry.
    if (Fields.StaffId() == 0)
        missing << QStringLiteral("a ") + LobbrixState::Program().MemberOfStaffCaption.toLower();
    if (!missing.isEmpty()) {
        // With both missing and the caption "Host", the note begins "Please choose a visitor and a
        // host before converting".
        RUtils::ShowInfo(QStringLiteral("Please choose %1 before converting to a multi-visitor appointment.")
                             .arg(missing.join(QStringLiteral(" and "))),
                         QStringLiteral("Convert to multi-visitor appointment"));
        return false;
    }
    // m_gone is not considered here: the group editor must not open on a deleted appointment.
    return Save();
}
