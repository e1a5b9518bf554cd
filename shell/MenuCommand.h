// The record commands that the main window routes, by number, to the active section window's
// MenuRequest. A window ignores the numbers it does not handle.
#pragma once

#include <QtGlobal>

namespace MenuCommand {

enum : qint32
{
    LoginVisitor = 0,
    LogoutVisitor = 1,
    BookAppointment = 2,
    GrabVisitorImage = 3,
    GrabStaffImage = 4,
    AddVisitor = 5,
    DeleteVisitor = 6,
    AddStaff = 7,
    StaffHasLeft = 8,
    PrintStaffPass = 9,
    AttachMessage = 10,
    BureauDelete = 11,
    BureauDeleteAll = 12,
    HideRecords = 13,
    LoadVisitorImage = 14,
    LoadStaffImage = 15,
    SaveVisitorImage = 16,
    SaveStaffImage = 17,
    PeriodicRefresh = 18,
    EditVisitor = 19,
    EditStaff = 20,
    DeleteAppointment = 21,
    EditAppointment = 22,
    ExportToAccess = 23,
    BlankStaffImage = 24,
};

// An item that routes no command.
inline constexpr qint32 None = -1;

} // namespace MenuCommand
