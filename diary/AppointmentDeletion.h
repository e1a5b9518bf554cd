// The question asked before an appointment is deleted. Deleting any row of a group appointment
// deletes the appointment of every member of the group, so for a group the question says so.
#pragma once

#include <QString>

namespace AppointmentDeletion {

// "Are you sure you want to delete this appointment?", after what goes with it for a group.
QString Question(qint32 appointmentId);

} // namespace AppointmentDeletion
