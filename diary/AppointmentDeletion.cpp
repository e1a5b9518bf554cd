/*
 * Builds the delete question by loading the appointment and, when it belongs to a group, counting
 * the group's rows.
 */
#include "diary/AppointmentDeletion.h"

#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "diary/AppointmentDetails.h"

namespace AppointmentDeletion {

QString Question(qint32 appointmentId)
{
    const QString question = QStringLiteral("Are you sure you want to delete this appointment?");
    AppointmentDetails details;
    // An id that is not positive, a missing row or a single appointment gets the plain question.
    if (appointmentId <= 0 || !details.Load(appointmentId) || details.GroupId == 0)
        return question;
    int members = 0;
    const std::shared_ptr<RecordSet> rows =
        LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenAppointmentGroup"), details.GroupId);
    // Without a record set the count stays 0, which also gives the plain question.
    for (; rows && !rows->AtEnd(); rows->MoveNext())
        ++members;
    if (members <= 1)
        return question;
    return QStringLiteral("This is a group appointment: the appointments of all %1 members of the group will be "
                          "deleted.\r\n\r\n")
               .arg(members) +
           question;
}

} // namespace AppointmentDeletion
