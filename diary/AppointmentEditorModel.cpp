/*
 * Loads a group appointment, changes its attendee list in memory and writes the result back as one
 * unit. Details.Visitors is the list that gets saved, and Attendees is the displayed copy kept in
 * step with it. Each attendee carries its row id in CustomInfo, with -1 for one not stored yet.
 * Save copies the edited fields into Details and lets m_guard call WriteGroup, which calls
 * SaveItem for each attendee inside a transaction. Open must come first, since it sets the
 * versions that a save is compared with.
 */
#include "diary/AppointmentEditorModel.h"

#include "database/DatabaseTransaction.h"
#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "diary/AppointmentDeletion.h"
#include "database/RecordSet.h"
#include "diary/AppointmentStore.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "visitors/LobbrixState.h"

namespace {

// Ends a group save whose row was saved or removed at another desk; the save is undone.
struct ChangedElsewhere : std::exception
{
};

} // namespace

// Each pair is a caption and the column it stands for. The callback reads Details.AppointmentId
// when it runs, so it follows an id that SaveItem has changed. It captures this, which ties the
// guard to this very object.
AppointmentEditorModel::AppointmentEditorModel()
    : m_guard(
          {
              {QStringLiteral("Time"), QStringLiteral("Time")},
              {LobbrixState::Program().MemberOfStaffCaption, QStringLiteral("HostId")},
              {QStringLiteral("Comments"), QStringLiteral("Comments")},
              {QStringLiteral("Attendees"), QStringLiteral("Attendees")},
          },
          [this] { return StoredState(); })
{}

std::shared_ptr<RecordSet> AppointmentEditorModel::StoredState() const
{
    return LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenAppointmentGroupState"), Details.AppointmentId);
}

void AppointmentEditorModel::Open(qint32 appointmentId)
{
    Saved = false;
    // Must come before StoredState and LoadDetails, which both read Details.
    Details.Load(appointmentId);
    // What a save compares with: the appointment as stored when the editor opened.
    m_guarded = false;
    // With no stored state m_guarded stays false, and Save then writes without comparing versions.
    if (const std::shared_ptr<RecordSet> state = StoredState(); state && !state->AtEnd()) {
        m_guard.Loaded(*state);
        m_guarded = true;
    }
    LoadDetails();
}

void AppointmentEditorModel::LoadDetails()
{
    Attendees.Clear();
    if (Details.Visitors) {
        // Items counts from 1, not 0.
        for (int index = 1; index <= Details.Visitors->Count(); ++index)
            Attendees.AddById(Details.Visitors->Items(index)->VisitorId);
    }
    // Without a host in Details the tile keeps what it already shows.
    if (Details.Staff)
        Fields.StaffTile->Load(Details.Staff);
    Fields.Show(Details.When);
    Fields.Comments = Details.Comments;
}

bool AppointmentEditorModel::KeyOpensVisitorSearch(QChar key) const
{
    return !CommentsHasFocus && key.toLower() == QLatin1Char('a');
}

// Not a plain getter: with attendees but no selection it selects the first one, which also makes
// Delete Attendee available.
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
        // FindId gives -1 for a visitor not in the list. A duplicate returns early and so leaves
        // the selection as it was.
        if (Details.Visitors->FindId(chosenId) != -1) {
            RUtils::ShowNotice(QStringLiteral("This visitor is already in the appointment list"),
                               QStringLiteral("Warning"));
            return;
        }
        // The -1 is the row id of an attendee not stored yet; SaveItem replaces it with the real
        // id.
        Details.Visitors->AddVisitorWithData(chosenId, Variant(qint32(-1)));
        Attendees.AddById(chosenId);
    }
    // With the selection cleared, the next search starts from the first attendee's company again.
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
    // Read before Remove, while the attendee is still in the list. One with row id -1 was never
    // stored, so there is no row to delete at the next save.
    const qint32 rowId = AppointmentDetails::RowId(*Details.Visitors->Items(index));
    if (rowId != -1)
        DeletedIds.push_back(rowId);
    Details.Visitors->Remove(index);
    LoadDetails();
}

// Index counts from 1. With versions, a known row is written only at its recorded version; every
// other case goes through the unchecked Save.
bool AppointmentEditorModel::SaveItem(int index, const std::map<qint32, qint32>* versions)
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
    qint32 id = 0;
    // Without versions, or for a new row, this is an empty iterator that belongs to no map. The
    // next condition therefore repeats both tests before comparing it with end().
    const auto stored = versions && row.id != -1 ? versions->find(row.id) : std::map<qint32, qint32>::const_iterator();
    if (versions && row.id != -1 && stored != versions->end()) {
        // A row saved or removed at another desk since it was read is not written.
        const std::optional<qint32> saved = AppointmentStore::SaveAt(row, stored->second);
        if (!saved)
            return false;
        id = *saved;
    } else {
        // A new attendee, or, when the operator chose to write over another desk's changes, one
        // that desk had removed.
        if (versions)
            row.id = -1;
        // With versions holding rows 12 and 15, an attendee whose row id is 14 is saved as new
        // with id -1. With versions null, 14 is passed on unchanged.
        id = AppointmentStore::Save(row);
    }
    // Later saves of this attendee now address the stored row instead of adding another.
    attendee.CustomInfo = Variant(id);
    // The appointment is known by its first attendee's row. If it was opened by row 20 and that
    // attendee is removed, the id moves to the row of the next one, which still exists after the
    // deletions.
    if (index == 1)
        Details.AppointmentId = id;
    return true;
}

// Loads into a separate object, so unsaved edits in Details are not touched.
std::map<qint32, qint32> AppointmentEditorModel::StoredRowVersions() const
{
    AppointmentDetails stored;
    stored.Load(Details.AppointmentId);
    return stored.RowVersions;
}

bool AppointmentEditorModel::Save()
{
    // SaveItem takes the time and comments from Details but the host straight from Fields, so only
    // these two are copied.
    Details.When = Fields.When();
    Details.Comments = Fields.Comments;
    if (!m_guarded)
        return WriteGroup(nullptr);
    const qint32 loadedVersion = m_guard.Version();
    const RecordEditGuard::Outcome outcome = m_guard.Save(QStringLiteral("This appointment"), [&](qint32 version) {
        // If the version loaded was 5 and the guard passes 5, the row versions read at opening
        // apply. If it passes 7, the operator chose to write over a newer state, so the current
        // row versions are read and checked instead.
        const std::map<qint32, qint32> versions = version == loadedVersion ? Details.RowVersions : StoredRowVersions();
        return WriteGroup(&versions);
    });
    switch (outcome) {
    case RecordEditGuard::Outcome::Saved:
        // Moves the comparison base to what was just written, so that a further save does not take
        // this one for another desk's change.
        Details.RowVersions = StoredRowVersions();
        if (const std::shared_ptr<RecordSet> state = StoredState(); state && !state->AtEnd())
            m_guard.Loaded(*state);
        return true;
    case RecordEditGuard::Outcome::KeepTheirs:
        // The removals belonged to the edits being dropped; kept, they would be carried out by the
        // next save.
        DeletedIds.clear();
        Open(Details.AppointmentId);
        return false;
    case RecordEditGuard::Outcome::Deleted:
        // Nothing is left to edit: the window closes.
        DeletedIds.clear();
        return true;
    case RecordEditGuard::Outcome::Failed:
        break;
    }
    return false;
}

bool AppointmentEditorModel::WriteGroup(const std::map<qint32, qint32>* versions)
{
    // With no visitors only the pending deletions are carried out.
    const int count = Details.Visitors ? Details.Visitors->Count() : 0;

    // What a failed save puts back.
    std::vector<qint32> rowIds;
    for (int index = 1; index <= count; ++index)
        rowIds.push_back(AppointmentDetails::RowId(*Details.Visitors->Items(index)));
    const qint32 groupId = Details.GroupId;
    const qint32 appointmentId = Details.AppointmentId;
    // Undoing the transaction does not undo what SaveItem wrote into the objects. Without this,
    // the next try would use ids of rows that no longer exist. rowIds counts from 0 and Items from
    // 1, hence index - 1.
    const auto putBack = [&] {
        for (int index = 1; index <= count; ++index)
            Details.Visitors->Items(index)->CustomInfo = Variant(rowIds.at(index - 1));
        Details.GroupId = groupId;
        Details.AppointmentId = appointmentId;
    };
    try {
        // Commit is reached only after every write has succeeded. An exception destroys the
        // transaction before its handler runs, so putBack works after the database part has ended.
        DatabaseTransaction transaction(LbxDatabase::Instance().dbConn());
        if (count >= 2) {
            // Row ids 40, -1 and 42 give the group id 42. A group that already has an id keeps it.
            if (Details.GroupId == 0) {
                // An attendee with a row lends the group its id; the last such one wins.
                for (qint32 rowId : rowIds) {
                    if (rowId != -1)
                        Details.GroupId = rowId;
                }
                if (Details.GroupId == 0) {
                    if (!SaveItem(1, versions))
                        throw ChangedElsewhere();
                    Details.GroupId = AppointmentDetails::RowId(*Details.Visitors->Items(1));
                }
            }
            // Unchanged attendees are written too, because time, host, comments and group id are
            // repeated in every row.
            for (int index = 1; index <= count; ++index) {
                if (!SaveItem(index, versions))
                    throw ChangedElsewhere();
            }
        } else if (count == 1) {
            // A group of one is a single appointment again.
            Details.GroupId = 0;
            if (!SaveItem(1, versions))
                throw ChangedElsewhere();
        }
        for (qint32 rowId : DeletedIds)
            AppointmentStore::Delete(rowId);
        transaction.Commit();
    } catch (const ChangedElsewhere&) {
        putBack();
        return false;
    } catch (const LbxError& error) {
        putBack();
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("SaveAppointment"));
        return false;
    }
    // Must be worked out before DeletedIds is cleared. A save with no attendees and no removals
    // does not set it, and an earlier true is kept.
    Saved = Saved || count > 0 || !DeletedIds.empty();
    DeletedIds.clear();
    return true;
}

bool AppointmentEditorModel::DeleteAppointment()
{
    if (!RUtils::AskYesNo(AppointmentDeletion::Question(Details.AppointmentId), QStringLiteral("Delete")))
        return false;
    // An id of -1 means there is no stored appointment to delete.
    if (Details.AppointmentId == -1)
        return false;
    LbxDatabase::Instance().RunQueryLong(QStringLiteral("DeleteAppointmentComplete"), Details.AppointmentId);
    Saved = true;
    return true;
}
