// The group appointment editor's state and decisions: one host, date, time and comment for a
// list of attendees, each stored as a row of its own with the group's id. Attendees added and
// removed live in Details and DeletedIds until OK, which writes every row and deletion in one
// transaction: on a failure nothing is written and the editor is as it was before OK. A stored
// appointment that another desk saved since the editor opened (its time, host, comments or
// attendees) is not written over unless the operator chooses to; one deleted meanwhile is not made
// again (RecordEditGuard).
#pragma once

#include "database/RecordEditGuard.h"

#include "diary/AppointmentDetails.h"
#include "diary/AppointmentFields.h"
#include "visitors/VisitorListModel.h"

#include <QChar>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class AppointmentEditorModel
{
public:
    AppointmentEditorModel();

    AppointmentDetails Details;
    // The row ids of attendees removed since the last save, in the order of removal.
    std::vector<qint32> DeletedIds;
    bool Saved = false;
    bool CommentsHasFocus = false;
    AppointmentFields Fields;
    VisitorListModel Attendees;

    // Loads the appointment (a failed load is ignored) and shows it.
    void Open(qint32 appointmentId);
    // Shows Details again: attendees, host, date, time and comments (unsaved edits of the date,
    // time and comments are dropped).
    void LoadDetails();

    // Whether a key typed in the window opens the visitor search: "A" or "a" outside the
    // comments box.
    bool KeyOpensVisitorSearch(QChar key) const;
    // The visitor search's start text: the selected attendee's company (the first one is
    // selected when none is); empty without attendees.
    QString AddAttendeeStartText();
    // The visitor the search gave (0 for none): added as a new attendee unless already listed,
    // which is told instead.
    void AddAttendee(qint32 chosenId);
    // Delete Attendee is enabled exactly while an attendee is selected.
    bool DeleteAttendeeEnabled() const { return Attendees.SelectedIndex() >= 0; }
    void DeleteAttendee();

    // OK: writes the group. True when the window is to close; on a failure, told once, nothing
    // is written and the window stays. Keeping another desk's values shows them and keeps the
    // window; an appointment deleted meanwhile closes it with nothing written.
    bool Save();
    // Asks, and on Yes deletes the appointment with its group. True when the window is to close.
    bool DeleteAppointment();

private:
    // Writes one attendee's row: with versions, a stored row only while it is at its version
    // (False otherwise). LbxError for a failure.
    bool SaveItem(int index, const std::map<qint32, qint32>* versions);
    // Writes every row and deletion in one transaction; with versions, only while no row was
    // saved or removed at another desk. False, with nothing written, otherwise.
    bool WriteGroup(const std::map<qint32, qint32>* versions);
    std::shared_ptr<RecordSet> StoredState() const;
    std::map<qint32, qint32> StoredRowVersions() const;

    RecordEditGuard m_guard;
    // The appointment was stored when the editor opened: its saves are checked.
    bool m_guarded = false;
};
