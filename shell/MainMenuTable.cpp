/*
 * Holds the menu structure as plain data. Small helper functions each fill in one kind of row, and
 * Items() puts the rows into one flat list, where the menu field of a row names the menu or
 * sub-menu that holds it. Both lists are built at the first call and handed out by const
 * reference, so callers share one copy. The names are keys: MainMenuState looks items up by them,
 * and its ApplyTo throws when a name it has a rule for is gone, so a rename here must be made
 * there too.
 */
#include "shell/MainMenuTable.h"

#include "shell/MenuCommand.h"

namespace MainMenuTable {

namespace {

using Kind = Item::Kind;

// The other helpers all end here, so a new field of Item needs its value set in one place only.
// withoutHandler is not set and stays empty, which marks an ordinary row; Inert fills it in
// afterwards. The texts are read as UTF-8.
Item Make(const char* menu, const char* name, const char* caption, const char* shortcut, qint32 command, Kind kind)
{
    Item item;
    item.menu = QString::fromUtf8(menu);
    item.name = QString::fromUtf8(name);
    item.caption = QString::fromUtf8(caption);
    item.shortcut = QString::fromUtf8(shortcut);
    item.command = command;
    item.kind = kind;
    return item;
}

// A row written with the defaults has no shortcut and carries MenuCommand::None, so it does
// nothing until the window connects a handler to it by name.
Item Action(const char* menu, const char* name, const char* caption, const char* shortcut = "",
            qint32 command = MenuCommand::None)
{
    return Make(menu, name, caption, shortcut, command, Kind::Action);
}

// Gives the same row as Action, but without default arguments: a row that routes a command cannot
// be written with the command left out. An item without a shortcut has to pass "" for it.
Item Send(const char* menu, const char* name, const char* caption, const char* shortcut, qint32 command)
{
    return Action(menu, name, caption, shortcut, command);
}

// An item that stays without an action, with the reason.
Item Inert(const char* menu, const char* name, const char* caption, const char* shortcut, const char* reason)
{
    // The command stays MenuCommand::None, as for an item with its own handler. Only the reason
    // tells this row from one whose handler was forgotten, so it must not be empty.
    Item item = Action(menu, name, caption, shortcut);
    item.withoutHandler = QString::fromUtf8(reason);
    return item;
}

// Most separators need no name, as nothing looks them up. RequestIDSeparator has one because
// MainMenuState shows and hides it together with RequestID; without that a site without the bureau
// would keep a stray line at the end of its menu.
Item Separator(const char* menu, const char* name = "")
{
    return Make(menu, name, "", "", MenuCommand::None, Kind::Separator);
}

// The name has two uses: it identifies this row, and the rows inside the sub-menu give it as their
// menu. VisitorLoadImage, for example, names VisitorSupervisorMenu, whose own row names
// VisitorTitle.
Item SubMenu(const char* menu, const char* name, const char* caption)
{
    return Make(menu, name, caption, "", MenuCommand::None, Kind::SubMenu);
}

} // namespace

// A row with two values leaves popupOnly false and so belongs to the menu bar; the pop-up menus
// pass true as the third. The captions are those the program begins with: MainMenuState replaces
// that of StaffTitle with the site's own term.
const QList<Menu>& Menus()
{
    // A local static is built once, at the first call, and C++ makes that first call safe between
    // threads.
    static const QList<Menu> menus{
        {QStringLiteral("mFile"), QStringLiteral("&File")},
        {QStringLiteral("VisitorTitle"), QStringLiteral("&Visitor")},
        {QStringLiteral("StaffTitle"), QStringLiteral("&Staff")},
        {QStringLiteral("ReportTitle"), QStringLiteral("&Report")},
        {QStringLiteral("WindowTitle"), QStringLiteral("&Window")},
        {QStringLiteral("AdminTitle"), QStringLiteral("A&dmin")},
        {QStringLiteral("HelpTitle"), QStringLiteral("&Help")},
        {QStringLiteral("AppointmentPresetDates"), QStringLiteral("Appointment Preset Dates"), true},
        {QStringLiteral("mnuVisitorWindowPopup"), QStringLiteral("Visitor Window Popup"), true},
        {QStringLiteral("mnuAppointmentWindowPopup"), QStringLiteral("Appointment Window Popup"), true},
        {QStringLiteral("ReportWindowPopup"), QStringLiteral("Report Window Popup"), true},
        {QStringLiteral("mnuStaffMenu"), QStringLiteral("Bureau Staff Menu"), true},
    };
    return menus;
}

// The using directive brings in the command numbers, so a bare word at the end of a Send row, such
// as HideRecords, is a constant of MenuCommand, while the quoted words are item names and
// captions. Spelling an item's name like its command is a habit here, not a rule: LogHimOut routes
// LogoutVisitor.
const QList<Item>& Items()
{
    using namespace MenuCommand;
    // The row of each sub-menu stands before the rows that name it as their menu, so one pass down
    // the list meets the sub-menu first; keep that order when adding rows. Each shortcut occurs
    // once. Qt treats a key shared by two active actions as ambiguous and triggers neither, so a
    // new row needs a free one. A command may occur more than once: VisitorReportEdit and
    // AppointEditVisitor both route EditVisitor from different pop-up menus.
    static const QList<Item> items{
        Action("mFile", "AskForPassword", "User &Sign-On", "Ctrl+Z"),
        Send("mFile", "HideRecords", "&Hide Records", "Ctrl+W", HideRecords),
        Separator("mFile"),
        Action("mFile", "mnuSelectTWAINSource", "Select TWAIN Source..."),
        Separator("mFile"),
        Action("mFile", "ExitProgram", "E&xit"),

        Action("VisitorTitle", "AddNewVisitor", "&Add New Visitor...", "Ctrl+A"),
        Action("VisitorTitle", "SearchByName", "Search by &Name"),
        Separator("VisitorTitle"),
        Send("VisitorTitle", "Login", "&Log-in Visitor...", "Ctrl+L", LoginVisitor),
        Send("VisitorTitle", "LogHimOut", "L&og-out Visitor", "Ctrl+N", LogoutVisitor),
        Send("VisitorTitle", "BookIn", "&Book Appointment", "Ctrl+B", BookAppointment),
        Action("VisitorTitle", "mnuReprintPass", "&Reprint Pass", "Ctrl+P"),
        Separator("VisitorTitle"),
        Action("VisitorTitle", "mnuScanBarcode", "Scan Barcode"),
        Separator("VisitorTitle"),
        Send("VisitorTitle", "AttachMessage", "Attach Message", "", AttachMessage),
        Send("VisitorTitle", "GrabImage", "Grab &Image", "Ctrl+G", GrabVisitorImage),
        SubMenu("VisitorTitle", "VisitorSupervisorMenu", "&Supervisor"),
        Send("VisitorSupervisorMenu", "VisitorLoadImage", "&Load Image...", "", LoadVisitorImage),
        Send("VisitorSupervisorMenu", "VisitorSaveImage", "&Save Image...", "", SaveVisitorImage),
        Action("VisitorSupervisorMenu", "VisitorEditPass", "&Edit Pass Layout..."),
        Separator("VisitorTitle"),
        Send("VisitorTitle", "DeleteVisitorsRecord", "&Delete Record...", "", DeleteVisitor),

        Send("StaffTitle", "AddStaff", "&Add New Member of Staff...", "", AddStaff),
        Action("StaffTitle", "SearchStaffbyName", "Search by &Name..."),
        Separator("StaffTitle"),
        Send("StaffTitle", "GrabStaff", "&Grab Image", "", GrabStaffImage),
        Send("StaffTitle", "PrintStaffPass", "&Print Pass", "", PrintStaffPass),
        SubMenu("StaffTitle", "StaffSupervisorMenu", "&Supervisor"),
        Send("StaffSupervisorMenu", "StaffLoadImage", "Load Image...", "", LoadStaffImage),
        Send("StaffSupervisorMenu", "StaffSaveImage", "Save Image...", "", SaveStaffImage),
        Send("StaffSupervisorMenu", "mnuBlankImage", "Blank Image...", "", BlankStaffImage),
        Action("StaffSupervisorMenu", "StaffEditLayout", "&Edit Pass Layout..."),
        Separator("StaffTitle"),
        Action("StaffTitle", "DeleteMember", "&Delete Member of Staff"),
        Separator("StaffTitle", "RequestIDSeparator"),
        Send("StaffTitle", "RequestID", "&Request ID Card", "", PrintStaffPass),

        Action("ReportTitle", "ReportPeopleLoggedIn", "&People Logged In", "F12"),
        Separator("ReportTitle"),
        Action("ReportTitle", "TodaysVisitors", "Today's Visitors", "Ctrl+T"),
        Action("ReportTitle", "YesterdaysVisitors", "&Yesterday's Visitors", "Ctrl+Y"),
        Action("ReportTitle", "LastMonthReport", "Visitors in Previous 28 Days...", "Ctrl+R"),
        Separator("ReportTitle"),
        Action("ReportTitle", "SVisitorReport", "Visitor's Visiting Record"),
        Action("ReportTitle", "VisitorsFromCompany", "Visitors from a Company"),
        Separator("ReportTitle"),
        Action("ReportTitle", "StaffVisitorReport", "Member of Staff's Visitors"),
        Action("ReportTitle", "DeptVisitorReport", "Department's Visitors"),

        Action("WindowTitle", "ArrangeIcons", "&Arrange Icons"),
        Separator("WindowTitle"),
        Action("WindowTitle", "VisitorWindow", "&Visitor", "F2"),
        Action("WindowTitle", "StaffWindow", "&Staff", "F3"),
        Inert("WindowTitle", "PeopleLoggedIn", "Visitors &Logged-In", "Ctrl+I",
              "the main screen itself lists the people signed in; the item has never had an action"),
        Action("WindowTitle", "ShowAppointments", "&Appointments", "F4"),
        Action("WindowTitle", "DiaryWindow", "&Diary", "F5"),
        Separator("WindowTitle"),
        Action("WindowTitle", "CarRegModal", "&Car Registrations"),

        Action("AdminTitle", "Defaults", "&Default Settings..."),
        Action("AdminTitle", "ChangeTimeDate", "&Change Date or Time..."),
        Separator("AdminTitle"),
        Action("AdminTitle", "StaffIDCards", "&Staff ID Cards..."),
        Action("AdminTitle", "mnuAdminVisitorTypes", "&Visitor Types"),
        Action("AdminTitle", "mnuImportStaff", "&Import Staff Records..."),
        Separator("AdminTitle"),
        Action("AdminTitle", "mnuDiaryThemes", "Diary Themes"),
        Separator("AdminTitle"),
        SubMenu("AdminTitle", "SupervisorTitle", "S&upervisor"),
        Action("SupervisorTitle", "mnuDatabaseOpen", "Database Connection", "Ctrl+O"),
        Action("SupervisorTitle", "PurgeVisitorLog", "&Purge Visitor Log..."),
        Separator("SupervisorTitle"),
        Action("SupervisorTitle", "mTestGrab", "Test Grab"),
        Action("SupervisorTitle", "mTestSwipe", "Test Swipe"),
        Action("SupervisorTitle", "mQorInternalUse", "Qor Internal Use"),

        Action("HelpTitle", "mLobbrixManual", "Lobbrix Manual"),
        Action("HelpTitle", "mHowToGetSupport", "How To Get Support"),
        Separator("HelpTitle"),
        Action("HelpTitle", "mHomePage", "Company On The Web"),
        Separator("HelpTitle"),
        Action("HelpTitle", "mOnlineUpdates", "Online Updates"),
        Action("HelpTitle", "ShowAboutLbx", "&About Lobbrix..."),

        Action("AppointmentPresetDates", "AppToday", "Today"),
        Action("AppointmentPresetDates", "AppTomorrow", "Tomorrow"),
        Action("AppointmentPresetDates", "AppThisWeek", "This Week"),
        Action("AppointmentPresetDates", "AppNextWeek", "Next Week"),
        Action("AppointmentPresetDates", "AppAll", "All"),

        Send("mnuVisitorWindowPopup", "VisitorReportEdit", "Edit Visitor", "", EditVisitor),
        Separator("mnuVisitorWindowPopup"),
        Action("mnuVisitorWindowPopup", "VisitorReportVisits", "Report Visitor Visits"),
        Action("mnuVisitorWindowPopup", "VisitorReportCompanyVisits", "Report Company Visits"),

        Send("mnuAppointmentWindowPopup", "AppointEdit", "Edit Appointment...", "", EditAppointment),
        Separator("mnuAppointmentWindowPopup"),
        Send("mnuAppointmentWindowPopup", "AppointEditVisitor", "Edit Visitor...", "", EditVisitor),
        Send("mnuAppointmentWindowPopup", "AppointEditStaff", "Edit Staff...", "", EditStaff),
        Separator("mnuAppointmentWindowPopup"),
        Send("mnuAppointmentWindowPopup", "AppointDelete", "Delete Appointment...", "", DeleteAppointment),

        Action("ReportWindowPopup", "RepEditVisitor", "Edit Visitor"),
        Action("ReportWindowPopup", "RepEditStaff", "Edit Staff"),
        Separator("ReportWindowPopup"),
        Action("ReportWindowPopup", "RepVisitorVisits", "Report Visitor Visits"),
        Action("ReportWindowPopup", "RepCompanyVisits", "Report Company Visits"),
        Action("ReportWindowPopup", "RepStaffVisits", "Report Staff Visits"),
        Action("ReportWindowPopup", "RepDeptVisits", "ReportDeptVisits"),

        Send("mnuStaffMenu", "mnuStaffBureauDelete", "Delete", "", BureauDelete),
        Send("mnuStaffMenu", "mnuStaffBureauDeleteAll", "Delete All", "", BureauDeleteAll),
        Separator("mnuStaffMenu"),
        Send("mnuStaffMenu", "mnuExportAccess", "Export to Access Database", "", ExportToAccess),
    };
    // The list is const and does not change after it is built, so a pointer to a row stays good
    // until the program's static objects are destroyed.
    return items;
}

} // namespace MainMenuTable
