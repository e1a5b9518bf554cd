// The procedures that read the staff members' car registration (Staff.CarReg), kept in the
// program as well as in the creation script: the schema check adds the column to a database that
// lacks it and then stores these, in this order: ReportCurrentlyIn, CreateStaff, SaveStaff,
// ReportCarReg. Each text is one CREATE PROCEDURE batch.
#pragma once

#include <QStringList>

namespace StaffCarRegProcedures {

QStringList Batches();

} // namespace StaffCarRegProcedures
