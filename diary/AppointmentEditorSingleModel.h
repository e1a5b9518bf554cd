// The single-appointment editor's state and decisions: books a new appointment for one visitor
// with one member of staff, or edits, deletes or hands to the group editor a single one. A save of
// a stored appointment that another desk saved since the editor opened asks the operator whose
// values to keep; one that another desk deleted is not made again (RecordEditGuard).
#pragma once

#include "database/RecordEditGuard.h"
#include "diary/AppointmentFields.h"
#include "visitors/VisitorSmallPanelModel.h"

#include <QDate>
#include <memory>

class AppointmentDetails;

class AppointmentEditorSingleModel
{
public:
    AppointmentEditorSingleModel();

    // -1 while booking a new appointment.
    qint32 AppointmentId = -1;
    // The dialog's result: True once the database was changed.
    bool Saved = false;
    AppointmentFields Fields;
    std::shared_ptr<VisitorSmallPanelModel> VisitorTile = std::make_shared<VisitorSmallPanelModel>();

    // A new booking for tomorrow at 08:00; an id of 0 leaves its tile empty.
    void OpenNew(qint32 visitorId, qint32 staffId, const QDate& today);
    // The single appointment of a loaded record, with its first visitor.
    void Open(const AppointmentDetails& details);
    bool DeleteVisible() const { return AppointmentId != -1; }

    // Save and Close: saves when both a visitor and a host are shown. True when the window is
    // to close (also when the appointment was deleted at another desk; keeping the other desk's
    // values shows them and keeps the window open).
    bool SaveAndClose();
    // Asks, and on Yes deletes the appointment with its group. True when the window is to close.
    bool DeleteAppointment();
    // Saves before the group editor takes over (which then opens with AppointmentId); False,
    // and nothing saved, without a visitor or a host (a note says which is missing), or when the
    // save failed.
    bool ConvertToGroup();

private:
    bool Save();

    RecordEditGuard m_guard;
    bool m_gone = false;
};
