/*
 * Keeps the state behind the main screen and decides what it shows, while windows are asked of the
 * host. Row events from the two lists, menu commands, buttons and picture clicks end in
 * LoadInVisitor and LoadInStaff, which read the person, fill the panel, tell the host and then run
 * DoButtons and FollowShownPair. The shown visitor id and staff id, with zero for nobody, are the
 * shared state that the buttons, the list highlights and the actions go by. Heartbeat drives the
 * periodic work: it turns the rogues tile and calls RefreshScreen, which reads the lists and the
 * shown people again. SetUpLists has to come before the first refresh, as Load does it.
 */
#include "shell/OverviewModel.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "diary/AppointmentDeletion.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RegionalSettings.h"
#include "foundation/Registry.h"
#include "rendering/Printer.h"
#include "rendering/PrinterPresence.h"
#include "rendering/Printers.h"
#include "reports/LobbrixReportModel.h"
#include "reports/ReportFieldInfo.h"
#include "reports/ReportPrinterSettings.h"
#include "reports/ReportRow.h"
#include "shell/LbxBASShell.h"
#include "shell/MenuCommand.h"
#include "visitors/LbxBAS.h"
#include "visitors/LbxBASADO.h"
#include "visitors/PEOPLEIN_MODULE.h"
#include "visitors/ReportedRoutine.h"
#include "visitors/RoguesGalleryModel.h"

#include <QColor>
#include <QLocale>
#include <QScopedValueRollback>

namespace {

// The expected list's columns by position, from 1.
constexpr qint16 ExpectedVisitorColumn = 3;
// Both positions follow the order in which SetUpLists adds the columns: VisitorID comes third and
// StaffName fifth. A column inserted ahead of them shifts what the row events read, so these
// numbers must move with it.
constexpr qint16 ExpectedHostColumn = 5;

// The button names are the keys of m_buttons. The constructor enters each of them, and Button()
// throws for a name that was not entered, so a new button needs both a name here and an entry
// there.
const QString LoginButton = QStringLiteral("bLoginVisitor");
// Why the log-in button waits for a host, also on a new database, which has no member of staff yet.
const QString NoHostReason = QStringLiteral("Choose the host the visitor comes to see first. A new database has no "
                                            "member of staff yet: add one with the Staff button.");
const QString LogoutButton = QStringLiteral("bLogoutVisitor");
const QString BookButton = QStringLiteral("bBookAppointment");
const QString MessageButton = QStringLiteral("bAddMessage");
const QString EditVisitorButton = QStringLiteral("bEditVisitor");
const QString EditStaffButton = QStringLiteral("bEditStaff");

// Pushes a step on the activity trail for the scope.
class TraceStep
{
public:
    // Push and pop are tied to the scope, so an early return or an exception still leaves the
    // trail balanced.
    explicit TraceStep(const QString& step) { ErrorLogging::PushTrace(step); }
    ~TraceStep() { ErrorLogging::PopTrace(); }
    // A copy would pop the same step a second time, so copying is ruled out.
    TraceStep(const TraceStep&) = delete;
    TraceStep& operator=(const TraceStep&) = delete;
};

// A null field reads as an empty string, so callers can fill panel texts without testing each
// field.
QString TextOf(const RecordSet& rs, const QString& field)
{
    return rs.IsNull(field) ? QString() : rs.Field(field).ToText();
}

// A query that gave no record set counts as one without rows, which lets the loops below use this
// as their whole condition.
bool HasRow(const std::shared_ptr<RecordSet>& rs)
{
    return rs && !rs->AtEnd();
}

// The colour constants hold red in the lowest byte, the reverse of the usual RRGGBB order:
// 0x0000FF comes out as pure red and 0xFF0000 as pure blue.
QColor FromBgr(qint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

// The list signals are wired to lambdas that capture this without a context object, so Qt does not
// drop them when the model goes; the connections are kept for the destructor. The right click on
// an appointment is not wired here, since ExpectedRightClick has to return whether a menu should
// pop up.
OverviewModel::OverviewModel(LobbrixReportModel& loggedIn, LobbrixReportModel& expected, Host& host)
    : m_loggedIn(loggedIn), m_expected(expected), m_host(host)
{
    for (const QString& name : {LoginButton, LogoutButton, BookButton, MessageButton, EditVisitorButton})
        m_buttons.insert(name, {});
    m_buttons.insert(EditStaffButton, {});
    // Log-in and log-out take turns in the same role, so one starts hidden. DoButtons keeps to
    // this: whichever branch it takes, exactly one of the two is visible.
    m_buttons[LogoutButton].visible = false;
    m_connections = {
        QObject::connect(&expected, &LobbrixReportModel::RecordLoaded,
                         [this](ReportRow& row, RecordSet& record) { RecordLoaded(row, record); }),
        QObject::connect(&expected, &LobbrixReportModel::RecordSelected,
                         [this](ReportRow& row) { ExpectedSelected(row); }),
        QObject::connect(&expected, &LobbrixReportModel::RecordDoubleClick,
                         [this](ReportRow& row) { ExpectedDoubleClick(row); }),
        QObject::connect(&loggedIn, &LobbrixReportModel::RecordSelected,
                         [this](ReportRow& row) { LoggedInSelected(row, false); }),
        QObject::connect(&loggedIn, &LobbrixReportModel::RecordDoubleClick,
                         [this](ReportRow& row) { LoggedInSelected(row, true); }),
    };
}

// The lists are held by reference and may outlive the model, so a signal after this point would
// otherwise call into a destroyed object.
OverviewModel::~OverviewModel()
{
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

// Looks up without inserting, so a misspelt name is reported. The [] access used elsewhere in the
// class would quietly create an entry instead.
const OverviewModel::ButtonLook& OverviewModel::Button(const QString& name) const
{
    const auto found = m_buttons.constFind(name);
    if (found == m_buttons.constEnd())
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("The main screen has no button named ") + name);
    return *found;
}

// The columns must exist before RefreshScreen fills the lists.
void OverviewModel::Load(const QString& memberOfStaffCaption, const QString& departmentCaption)
{
    SetUpLists(memberOfStaffCaption, departmentCaption);
    RefreshScreen();
}

void OverviewModel::SetUpLists(const QString& memberOfStaffCaption, const QString& departmentCaption)
{
    struct Column
    {
        // The value is what CellValue gives and the display is what CellText gives. Pairing
        // VisitorID with VisitorName therefore lets ExpectedSelected read an id from the same cell
        // whose name ExpectedRightClick puts in a menu caption.
        const char* value;
        const char* display;
        QString caption;
        qint32 width;
        qint16 type;
        bool onValue;
        qint16 alignment;
    };
    const auto addColumns = [](LobbrixReportModel& grid, std::initializer_list<Column> columns) {
        for (const Column& column : columns)
            grid.AddColumn(QString::fromLatin1(column.value), QString::fromLatin1(column.display), column.caption,
                           column.width, column.type, column.onValue, column.alignment);
    };
    using Field = ReportFieldInfo;
    m_loggedIn.SetSectionName(QStringLiteral("OverviewCurrent"));
    // The Event field becomes the row id, which is why LoggedInSelected can pass RowId() straight
    // to EventData::Load.
    m_loggedIn.Init(QStringLiteral("ReportCurrentlyIn"), QStringLiteral("Event"), QStringLiteral("Expiry"));
    addColumns(m_loggedIn,
               {
                   {"TimeIn", "TimeIn", QStringLiteral("Date In"), 1000, Field::ShortDate, true, 2},
                   {"TimeIn", "TimeIn", QStringLiteral("Time In"), 1000, Field::ShortTime, true, 2},
                   {"Expiry", "Expiry", QStringLiteral("Expires"), 1000, Field::ShortDate, true, 2},
                   {"VisitorID", "VisitorName", QStringLiteral("Name"), 2300, Field::VisitorName, true, 0},
                   {"VisitorCompany", "VisitorCompany", QStringLiteral("Company"), 2000, Field::PlainText, false, 0},
                   {"StaffID", "StaffName", memberOfStaffCaption, 2300, Field::StaffName, false, 0},
                   {"StaffDept", "StaffDept", departmentCaption, 2000, Field::PlainText, false, 0},
                   {"StaffTel", "StaffTel", QStringLiteral("Telephone"), 2000, Field::PlainText, false, 0},
               });
    // Visitors still in whose pass expired before today.
    m_loggedIn.AddTimeRange(QStringLiteral("FI01/01/95"), QStringLiteral("YE"), WarningColour);

    m_expected.SetSectionName(QStringLiteral("OverviewExpected"));
    // Here the row id is the appointment's Id, the key that SelectAppointment loads by.
    m_expected.Init(QStringLiteral("ReportExpectedVisitors"), QStringLiteral("Id"), QStringLiteral("Time"));
    addColumns(m_expected,
               {
                   {"Time", "Time", QStringLiteral("Date"), 1000, Field::ShortDate, true, 2},
                   {"Time", "Time", QStringLiteral("Time"), 1000, Field::ShortTime, true, 2},
                   {"VisitorID", "VisitorName", QStringLiteral("Visitor"), 2300, Field::VisitorName, true, 0},
                   {"VisitorCompany", "VisitorCompany", QStringLiteral("Company"), 2000, Field::PlainText, false, 0},
                   {"StaffName", "StaffName", memberOfStaffCaption, 2300, Field::StaffName, true, 0},
                   {"Comments", "Comments", QStringLiteral("Comments"), 2000, Field::PlainText, false, 0},
               });
    // Earlier days red, earlier today magenta, the hour around now green, later today blue.
    const struct
    {
        // A band starts at the mark where the one before it ends, so moving a boundary means
        // changing two entries. At 10:00 an appointment at 10:20 is green, one at 10:45 blue and
        // one at 09:15 magenta.
        const char* from;
        const char* to;
        qint32 colour;
    } bands[] = {
        {"ST", "TS", WarningColour},
        {"TS", "M-30", 0xFF00FF},
        {"M-30", "M+30", 0x008000},
        {"M+30", "TE", StaffColour},
    };
    for (const auto& band : bands)
        m_expected.AddTimeRange(QString::fromLatin1(band.from), QString::fromLatin1(band.to), band.colour);
}

// Gives group appointments their own background as the row is loaded. A null and a zero GroupId
// both mean an appointment of its own, and the row keeps its colour.
void OverviewModel::RecordLoaded(ReportRow& row, RecordSet& record)
{
    const QString groupId = QStringLiteral("GroupId");
    if (!record.IsNull(groupId) && record.Field(groupId).ToLong() != 0)
        row.BackColour = GroupRowColour;
}

// Unlike RefreshScreen, this passes zero ids on as well, so a panel without a person is blanked
// and the host is told that nobody is shown.
void OverviewModel::Activate()
{
    ReportedRoutine::Run(QStringLiteral("Form_Activate"), [&] {
        LoadInVisitor(m_shownVisitorId);
        LoadInStaff(m_shownStaffId);
        RefreshScreen();
    });
}

// The flag turns away a second refresh started inside this one, for example by Heartbeat while
// LoadInVisitor has a message window open. People are loaded after the lists, and a zero id is
// skipped so that an empty panel is left as it is.
void OverviewModel::RefreshScreen()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    ReportedRoutine::Run(QStringLiteral("RefreshScreen"), [&] {
        ReloadLoggedInList();
        ReloadExpectedList();
        if (m_shownStaffId != 0)
            LoadInStaff(m_shownStaffId);
        if (m_shownVisitorId != 0)
            LoadInVisitor(m_shownVisitorId);
        DoButtons();
    });
    // Set whether or not the body got to its end, so after a failure the next attempt also waits
    // out the full interval instead of coming with the next beat.
    m_lastRefresh = Now();
    m_refreshing = false;
}

// The reload can take away the highlighted row, for instance when that visitor has left, so
// FollowShownPair checks the highlight before the window is told to redraw.
void OverviewModel::ReloadLoggedInList()
{
    m_loggedIn.UpdateAll(true);
    FollowShownPair();
    m_host.Changed();
}

// Renews the strip together with the list, since both show coming appointments and would otherwise
// disagree until the next refresh.
void OverviewModel::ReloadExpectedList()
{
    m_expected.UpdateAll(true);
    FollowShownPair();
    ReloadExpectedStrip();
    m_host.Changed();
}

QString OverviewModel::LoggedInTitle() const
{
    return QStringLiteral("Current Visitors (") + QString::number(m_loggedIn.RowCount()) + u')';
}

QString OverviewModel::ExpectedTitle() const
{
    return QStringLiteral("Appointments Today (") + QString::number(m_expected.RowCount()) + u')';
}

qint32 OverviewModel::NumberLoggedIn() const
{
    return m_loggedIn.RowCount();
}

QString OverviewModel::DateText() const
{
    return QLocale().toString(Now().date(), QStringLiteral("dddd d MMMM yyyy")) + u' ';
}

// Builds the strip from its own query, not from the rows of the expected list. The host gets the
// new list even when it is empty, which clears photos of visitors who are no longer due.
void OverviewModel::ReloadExpectedStrip()
{
    TraceStep step(QStringLiteral("ReloadExpectedStrip"));
    ReportedRoutine::Run(QStringLiteral("ReloadExpectedStrip"), [&] {
        RVisitorList visitors;
        const std::shared_ptr<RecordSet> rs =
            LbxDatabase::Instance().CreateQueryNoArgs(QStringLiteral("GetNextAppointmentsWithImage"));
        for (; HasRow(rs); rs->MoveNext()) {
            auto visitor = std::make_shared<VisitorData>();
            visitor->LoadFromOpenRs(*rs);
            // The caption reads as time, visitor, "to see" and host, for example "10:30 Ann to see
            // Bob".
            visitor->CustomInfo = Variant(LbxBAS::FormatShortTime(rs->Field(QStringLiteral("Time")).ToDate()) + u' ' +
                                          visitor->FormattedName() + QStringLiteral(" to see ") +
                                          LbxBAS::FormatPersonName(TextOf(*rs, QStringLiteral("StaffName"))));
            // Carries the appointment id along with the visitor; StripPhotoClick needs it to find
            // the host.
            visitor->CustomId = rs->Field(QStringLiteral("AppId")).ToLong();
            visitors.Add(std::move(visitor));
        }
        m_host.SetStripVisitors(visitors);
    });
}

// Makes one visitor the shown one; zero blanks the panel, and so does an id without a record. The
// returns below leave just the lambda, so DoButtons and FollowShownPair run in those cases too and
// the buttons and highlights match the new state.
void OverviewModel::LoadInVisitor(qint32 visitorId)
{
    TraceStep step(QStringLiteral("LoadInVisitor ") + QString::number(visitorId));
    ReportedRoutine::Run(QStringLiteral("LoadInVisitor"), [&] {
        if (visitorId == 0) {
            BlankVisitor();
            return;
        }
        const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().OpenVisitorRecord(visitorId);
        if (!HasRow(rs)) {
            // Blanking comes first because it may clear the status line of the previous visitor;
            // the failure text then takes its place.
            BlankVisitor();
            ShowStatus(QStringLiteral("Could not load visitor ") + QString::number(visitorId));
            return;
        }
        VisitorData visitor;
        visitor.LoadFromOpenRs(*rs);
        m_visitorPanel.forename = LbxBAS::ExtractForename(visitor.RawName);
        m_visitorPanel.surname = LbxBAS::ExtractSurname(visitor.RawName);
        m_visitorPanel.company = visitor.Company;
        m_visitorPanel.carReg = TextOf(*rs, QStringLiteral("CarReg"));
        m_visitorPanel.mobile = TextOf(*rs, QStringLiteral("Mobile"));
        m_visitorPanel.image = rs->Binary(QStringLiteral("Image"));
        // From here DoButtons, the message windows and the row marks go by the new id, so the id
        // and the name are set together.
        m_shownVisitorId = visitorId;
        m_shownVisitorName = visitor.FormattedName();
        m_buttons[EditVisitorButton].toolTip = QStringLiteral("Edit ") + m_shownVisitorName;
        // It is the presence of the Excluded date that counts, not its value. An excluded visitor
        // gets the warning and loses the action buttons.
        m_visitorPanel.warning = !rs->IsNull(QStringLiteral("Excluded"));
        m_visitorPanel.actions = !m_visitorPanel.warning;
        // Every load, the refreshes of the shown visitor too, opens the messages still waiting:
        // a message stays in the operator's face until it is read.
        if (rs->Field(QStringLiteral("MessageCount")).ToLong() > 0) {
            ShowWaitingMessages(visitorId);
            ReloadLoggedInList();
        }
        // The visitor is a local object, so the pointer is good for the length of this call and
        // the host must copy what it wants to keep.
        m_host.VisitorIsNow(&visitor);
        ShowVisitorStatusInformation(visitor);
    });
    DoButtons();
    FollowShownPair();
}

// Opens a window for each waiting message of the visitor, except very recent ones. A message
// passed over for its age is not marked in any way here, so a later load picks it up if it is
// still waiting.
void OverviewModel::ShowWaitingMessages(qint32 visitorId)
{
    const std::shared_ptr<RecordSet> rs =
        LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenMessagesForVisitor"), visitorId);
    // A message written in the last 15 seconds is the one the operator has just left.
    const double shownBefore = DateSerial::FromDateTime(Now().addSecs(-15));
    // The ids are gathered before the first window opens, so the record set is not being walked
    // while the operator deals with messages. At 10:00:20 a message from 10:00:04 is taken and one
    // from 10:00:06 is left.
    std::vector<qint32> messages;
    for (; HasRow(rs); rs->MoveNext()) {
        if (rs->Field(QStringLiteral("Date")).ToDate() < shownBefore)
            messages.push_back(rs->Field(QStringLiteral("Id")).ToLong());
    }
    // Holds off the refresh in Heartbeat while the windows are open; without it a refresh could
    // load the same visitor again and open the same messages twice.
    m_showingMessages = true;
    for (qint32 message : messages)
        m_host.Perform(Action::ShowMessage, message);
    m_showingMessages = false;
}

// Puts a line about the visit in progress on the status bar. Without an open visit the text stays
// empty, and passing it on still matters because it wipes what the bar said about the visitor
// before.
void OverviewModel::ShowVisitorStatusInformation(const VisitorData& visitor)
{
    QString text;
    const std::shared_ptr<RecordSet> rs =
        LbxDatabase::Instance().CreateQueryLong(QStringLiteral("VisitorLastVisit"), visitor.VisitorId);
    const double before1980 = DateSerial::FromDate(QDate(1980, 1, 1));
    // A Logout date before 1980 counts as no log-out yet, so a row with a real log-out date yields
    // no text.
    if (HasRow(rs) && rs->Field(QStringLiteral("Logout")).ToDate() < before1980) {
        const double login = rs->Field(QStringLiteral("Login")).ToDate();
        const QDate day = DateSerial::ToDate(login);
        const QDate today = Now().date();
        QString when;
        // The older the log-in, the coarser the wording. On 12 May a log-in of the same day shows
        // the time alone, one of 11 May shows "Yesterday at" and the time, and one of 10 May shows
        // the date without a time.
        if (day == today)
            when = LbxBAS::FormatShortTime(login);
        else if (day == today.addDays(-1))
            when = QStringLiteral("Yesterday at ") + LbxBAS::FormatShortTime(login);
        else
            when = RegionalSettings::FormatDate(login);
        text = visitor.FormattedName() + QStringLiteral(" has been visiting ") +
               LbxBAS::FormatPersonName(TextOf(*rs, QStringLiteral("StaffName"))) + QStringLiteral(" since ") + when;
    }
    ShowStatus(text, true);
}

// The counterpart of LoadInVisitor, with the same handling of zero and of a missing record and the
// same two calls at the end, but without messages or a visit status.
void OverviewModel::LoadInStaff(qint32 staffId)
{
    TraceStep step(QStringLiteral("LoadInStaff ") + QString::number(staffId));
    ReportedRoutine::Run(QStringLiteral("LoadInStaff"), [&] {
        if (staffId == 0) {
            BlankStaff();
            return;
        }
        const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().OpenStaffRecord(staffId);
        if (!HasRow(rs)) {
            ShowStatus(QStringLiteral("Could not load staff member ") + QString::number(staffId));
            BlankStaff();
            return;
        }
        StaffData staff;
        staff.LoadFromRs(*rs);
        m_staffPanel.forename = LbxBAS::ExtractForename(staff.RawName);
        m_staffPanel.surname = LbxBAS::ExtractSurname(staff.RawName);
        m_staffPanel.dept = staff.Dept;
        m_staffPanel.tel = TextOf(*rs, QStringLiteral("Tel"));
        m_staffPanel.image = rs->Binary(QStringLiteral("Image"));
        m_shownStaffId = staffId;
        m_shownStaffName = staff.FormattedName();
        m_buttons[EditStaffButton].toolTip = QStringLiteral("Edit ") + m_shownStaffName;
        m_staffPanel.warning = !rs->IsNull(QStringLiteral("PersonLeft"));
        // As with the visitor, the pointer is to a local object and ends with this call.
        m_host.StaffMemberIsNow(&staff);
    });
    DoButtons();
    FollowShownPair();
}

// Remembers whether the line on show speaks of the shown visitor, because BlankVisitor may wipe
// just that kind. An empty text is about nobody, so the flag drops with it.
void OverviewModel::ShowStatus(const QString& text, bool aboutVisitor)
{
    m_statusAboutVisitor = aboutVisitor && !text.isEmpty();
    m_host.ShowStatusMessage(text);
}

// Empties the visitor panel but not m_shownVisitorName, which keeps the last name; code that uses
// the name has to test the id first. The buttons are not touched here, as LoadInVisitor runs
// DoButtons afterwards.
void OverviewModel::BlankVisitor()
{
    // A text on another subject, such as a staff member who could not be loaded, stays readable.
    if (m_statusAboutVisitor)
        ShowStatus(QString());
    const bool actions = m_visitorPanel.actions;
    m_visitorPanel = {};
    // The action buttons stay as the last visitor left them until the next one is loaded.
    m_visitorPanel.actions = actions;
    m_shownVisitorId = 0;
    m_host.VisitorIsNow(nullptr);
}

void OverviewModel::BlankStaff()
{
    m_staffPanel = {};
    m_shownStaffId = 0;
    m_host.StaffMemberIsNow(nullptr);
}

// Goes through the load methods with zero instead of blanking directly, so the buttons and the
// list highlights are brought up to date as well.
void OverviewModel::ClearShownPeople()
{
    LoadInStaff(0);
    LoadInVisitor(0);
}

// Works out the state of the buttons afresh from the two shown ids and a database check of whether
// the visitor is signed in. Other methods rely on the result: LoginVisitor, LogoutVisitor and
// BookAppointment refuse to act while their button is disabled.
void OverviewModel::DoButtons()
{
    TraceStep step(QStringLiteral("DoButtons"));
    ReportedRoutine::Run(QStringLiteral("DoButtons"), [&] {
        ButtonLook& login = m_buttons[LoginButton];
        ButtonLook& logout = m_buttons[LogoutButton];
        ButtonLook& book = m_buttons[BookButton];
        ButtonLook& message = m_buttons[MessageButton];
        // These names outlive a blanked panel, so they are used below just where the matching id
        // is known to be nonzero.
        const QString& visitor = m_shownVisitorName;
        const QString& staff = m_shownStaffName;
        if (m_shownVisitorId != 0) {
            // The call gives the id of the open visit or zero, the same value LogoutVisitor loads
            // the visit by.
            const bool signedIn = PEOPLEIN_MODULE::IsVisitorLoggedIn(m_shownVisitorId) != 0;
            logout.enabled = logout.visible = signedIn;
            login.visible = !signedIn;
            // Signing in needs a host as well. With visitor 7 and no host the button is visible
            // but disabled and its tip gives the reason; once host 3 is loaded it is enabled and
            // the tip names both people.
            login.enabled = !signedIn && m_shownStaffId != 0;
            if (signedIn)
                logout.toolTip = QStringLiteral("Logout ") + visitor;
            if (login.enabled)
                login.toolTip = QStringLiteral("Login ") + visitor + QStringLiteral(" to see ") + staff;
            else if (!signedIn)
                login.toolTip = NoHostReason;
            book.enabled = m_shownStaffId != 0;
            if (book.enabled)
                book.toolTip = QStringLiteral("Book Appointment for ") + visitor + QStringLiteral(" to see ") + staff;
            // A message is addressed to the visitor alone, so no host is needed.
            message.enabled = true;
            message.toolTip = QStringLiteral("Add Message for ") + visitor;
        } else {
            login.visible = true;
            login.enabled = false;
            login.toolTip = QStringLiteral("Choose the visitor first, then the host they come to see.");
            logout.visible = logout.enabled = false;
            book.enabled = message.enabled = false;
        }
        m_buttons[EditStaffButton].enabled = m_shownStaffId != 0;
        m_buttons[EditVisitorButton].enabled = m_shownVisitorId != 0;
    });
    // Placed after the guarded part so that the window redraws even if the body broke off.
    m_host.Changed();
}

// Reached from the button, the menu, a double click on an appointment and a double click on a
// photo, so it checks its conditions itself instead of trusting that a disabled button kept the
// operator out.
void OverviewModel::LoginVisitor()
{
    ErrorLogging::ResetTrace(QStringLiteral("bLoginVisitor_Click"));
    ReportedRoutine::Run(QStringLiteral("logging in visitor"), [&] {
        if (m_shownVisitorId == 0)
            return;
        // Has to come before the test of the button: for a signed-in visitor DoButtons disables
        // log-in, and the note would not appear if that test came first.
        if (PEOPLEIN_MODULE::IsVisitorLoggedIn(m_shownVisitorId) != 0) {
            RUtils::ShowInfo(QStringLiteral("This visitor is already logged-in"), QStringLiteral("Note"));
            return;
        }
        // At this point a disabled button normally means that no host is shown.
        if (!Button(LoginButton).enabled)
            return;
        EventData visit;
        visit.Init(m_shownVisitorId, m_shownStaffId);
        // An empty result means that nothing speaks against the visit; otherwise the refusal
        // brings its own text and title.
        if (const std::optional<LbxBASADO::LoginRefusal> refusal = LbxBASADO::RefuseLogin(visit)) {
            RUtils::ShowInfo(refusal->text, refusal->title);
            return;
        }
        DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("OpenAppointmentsForVisitor"));
        query.AddIntParameter(QStringLiteral("@VisitorId"), m_shownVisitorId);
        query.AddDateParameter(QStringLiteral("@Date"), DateSerial::FromDate(Now().date()));
        const std::shared_ptr<RecordSet> rs = query.OpenQuery();
        // Only the first appointment of the day counts: a group's takes the group sign-in.
        qint32 groupId = 0;
        if (HasRow(rs) && !rs->IsNull(QStringLiteral("GroupId")))
            groupId = rs->Field(QStringLiteral("GroupId")).ToLong();
        // Closed before a sign-in window opens, so the query does not stay open for as long as the
        // operator takes.
        if (rs)
            rs->Close();
        // The group window gets the group id, the single one gets the prepared visit with visitor
        // and host. Either gives false when nobody was signed in, and then the lists need no
        // reload.
        const bool signedIn = groupId != 0 ? m_host.Perform(Action::GroupSignIn, groupId) : m_host.SignIn(visit);
        if (signedIn)
            RefreshScreen();
    });
}

void OverviewModel::LogoutVisitor()
{
    ErrorLogging::ResetTrace(QStringLiteral("bLogoutVisitor_Click"));
    ReportedRoutine::Run(QStringLiteral("logging out visitor"), [&] {
        if (!Button(LogoutButton).enabled || m_shownVisitorId == 0)
            return;
        // The button shows the state as of the last DoButtons, so the database is asked again; the
        // visit may have been ended elsewhere in the meantime.
        const qint32 visitId = PEOPLEIN_MODULE::IsVisitorLoggedIn(m_shownVisitorId);
        if (visitId == 0)
            return;
        EventData visit;
        visit.Load(visitId);
        if (visit.IsLoggedIn())
            HandleLogout(visit);
        else
            RUtils::ShowInfo(visit.Visitor.FormattedName() + QStringLiteral(" is not logged-in"),
                             QStringLiteral("Note"));
    });
}

// A nonzero GroupId tells the host that the visit belongs to a group. After a sign-out both panels
// are emptied and the list of people signed in is read again; if the host gives false, the screen
// stays as it was.
void OverviewModel::HandleLogout(EventData& visit)
{
    TraceStep step(QStringLiteral("HandleLogout"));
    ReportedRoutine::Run(QStringLiteral("HandleLogout"), [&] {
        if (m_host.SignOut(visit, visit.GroupId != 0)) {
            ClearShownPeople();
            ReloadLoggedInList();
        }
    });
}

// Shared frame of the button actions. When the body did not run through, both people are read
// again, because the panels may show something half changed.
void OverviewModel::RunButton(const QString& button, const QString& routine, const std::function<void()>& body)
{
    ErrorLogging::ResetTrace(button);
    if (ReportedRoutine::Run(routine, body))
        return;
    LoadInVisitor(m_shownVisitorId);
    LoadInStaff(m_shownStaffId);
}

void OverviewModel::BookAppointment()
{
    RunButton(QStringLiteral("bBookAppointment_Click"), QStringLiteral("booking an appointment"), [this] {
        if (!Button(BookButton).enabled)
            return;
        // The refresh follows whatever the window returned, so a cancelled booking costs a reload
        // but does no harm.
        m_host.Perform(Action::BookAppointment, m_shownVisitorId);
        RefreshScreen();
    });
}

void OverviewModel::EditVisitor()
{
    RunButton(QStringLiteral("bEditVisitor_Click"), QStringLiteral("editing the visitor"), [this] {
        if (m_shownVisitorId == 0)
            return;
        m_host.Perform(Action::EditVisitor, m_shownVisitorId);
        // Loads the visitor directly as well, because RefreshScreen returns at once when a refresh
        // is already under way and the edit would not show.
        LoadInVisitor(m_shownVisitorId);
        RefreshScreen();
    });
}

void OverviewModel::EditStaff()
{
    RunButton(QStringLiteral("bEditStaff_Click"), QStringLiteral("editing the member of staff"), [this] {
        if (m_shownStaffId == 0)
            return;
        m_host.Perform(Action::EditStaff, m_shownStaffId);
        LoadInStaff(m_shownStaffId);
        RefreshScreen();
    });
}

void OverviewModel::AddMessage()
{
    RunButton(QStringLiteral("bAddMessage_Click"), QStringLiteral("adding a message"), [this] {
        if (m_shownVisitorId == 0)
            return;
        m_host.Perform(Action::AddMessage, m_shownVisitorId);
        ReloadLoggedInList();
    });
}

// Returns what the host gave, so the caller has to treat both -1 and 0 as no visitor added; -1 is
// also the result when the routine fails. Just a real id replaces the shown visitor.
qint32 OverviewModel::DoVisitorAdd(const QString& typedName)
{
    ErrorLogging::ResetTrace(QStringLiteral("DoVisitorAdd ") + typedName);
    return ReportedRoutine::Run(
        QStringLiteral("DoVisitorAdd"),
        [&] {
            const qint32 id = m_host.NewVisitor(typedName);
            if (id != -1 && id != 0)
                LoadInVisitor(id);
            return id;
        },
        -1);
}

// As in DoVisitorAdd, -1 and 0 both leave the shown member of staff in place.
void OverviewModel::AddStaff()
{
    const qint32 id = m_host.NewStaff();
    if (id != -1 && id != 0)
        LoadInStaff(id);
}

// Loads the visitor first so that the panel shows the person being photographed, and again after a
// picture was stored so that it appears. With id zero the panel is blanked and the result is
// false.
bool OverviewModel::TakeVisitorPicture(qint32 visitorId)
{
    ErrorLogging::ResetTrace(QStringLiteral("TakeVisitorPicture ") + QString::number(visitorId));
    return ReportedRoutine::Run(
        QStringLiteral("TakeVisitorPicture"),
        [&] {
            LoadInVisitor(visitorId);
            const bool stored = visitorId != 0 && m_host.Perform(Action::TakeVisitorPicture, visitorId);
            if (stored)
                LoadInVisitor(visitorId);
            return stored;
        },
        false);
}

bool OverviewModel::TakeStaffPicture(qint32 staffId)
{
    ErrorLogging::ResetTrace(QStringLiteral("TakeStaffPicture ") + QString::number(staffId));
    return ReportedRoutine::Run(
        QStringLiteral("TakeStaffPicture"),
        [&] {
            LoadInStaff(staffId);
            const bool stored = staffId != 0 && m_host.Perform(Action::TakeStaffPicture, staffId);
            if (stored)
                LoadInStaff(staffId);
            return stored;
        },
        false);
}

// Both tests are needed: EditSelectedAppointment can leave an empty appointment behind, which
// exists but has id zero.
bool OverviewModel::HasSelectedAppointment() const
{
    return m_selectedAppointment && m_selectedAppointment->AppointmentId != 0;
}

// Does nothing for id zero, and leaves list and sweep alone when the host reports that nothing was
// changed.
void OverviewModel::PerformThenReloadExpected(Action action, qint32 id)
{
    if (id != 0 && m_host.Perform(action, id)) {
        ReloadExpectedList();
        m_host.DelaySweep();
    }
}

void OverviewModel::EditSelectedAppointment()
{
    // Drops a selection whose people are no longer the ones on show, so the editor does not open
    // on an appointment the operator has moved away from. Inside a row event the call returns at
    // once, which keeps the row just double-clicked.
    FollowShownPair();
    // With no row selected yet the single editor opens on an empty appointment.
    if (!m_selectedAppointment)
        m_selectedAppointment.emplace();
    AppointmentDetails& appointment = *m_selectedAppointment;
    const bool saved = appointment.GroupId != 0
                           ? m_host.Perform(Action::EditGroupAppointment, appointment.AppointmentId)
                           : m_host.EditSingleAppointment(appointment);
    if (saved) {
        // Must come before the list reload: that runs FollowShownPair, which can reset
        // m_selectedAppointment and leave this reference pointing at nothing.
        appointment.Reload();
        ReloadExpectedList();
        m_host.DelaySweep();
    }
}

void OverviewModel::DeleteSelectedAppointment()
{
    // Lets go of a selection that is no longer on view before asking, so that the question and the
    // deletion concern the appointment on the screen.
    FollowShownPair();
    if (!HasSelectedAppointment() ||
        !RUtils::AskYesNo(AppointmentDeletion::Question(m_selectedAppointment->AppointmentId),
                          QStringLiteral("Delete")))
        return;
    LbxBASADO::DeleteAppointmentComplete(m_selectedAppointment->AppointmentId);
    // The record is gone, so the selection is cleared before the reload looks at it.
    m_selectedAppointment.reset();
    ReloadExpectedList();
    m_host.DelaySweep();
}

// Runs a menu command on the shown visitor or member of staff. Commands that need a person do
// nothing when the id is zero, and numbers not handled here fall through without effect. Returns
// inside the lambda still reach the PopTrace at the end.
void OverviewModel::MenuRequest(qint32& command)
{
    using namespace MenuCommand;
    ErrorLogging::ResetTrace(QStringLiteral("MenuRequest ") + QString::number(command));
    ReportedRoutine::Run(QStringLiteral("MenuRequest"), [&] {
        // Copies, because a window opened below may let another person be loaded; the one acted on
        // is then the one shown again.
        const qint32 visitor = m_shownVisitorId;
        const qint32 staff = m_shownStaffId;
        // The commands that open one window on the shown person, and show that person again.
        const struct
        {
            qint32 command;
            Action action;
            bool onVisitor;
        } pictures[] = {
            {LoadVisitorImage, Action::LoadVisitorPicture, true}, {LoadStaffImage, Action::LoadStaffPicture, false},
            {SaveVisitorImage, Action::SaveVisitorPicture, true}, {SaveStaffImage, Action::SaveStaffPicture, false},
            {PrintStaffPass, Action::StaffPass, false},
        };
        for (const auto& entry : pictures) {
            if (entry.command != command)
                continue;
            const qint32 id = entry.onVisitor ? visitor : staff;
            // A staff pass leaves the person's record as shown, so that entry is the exception
            // without a reload.
            if (id != 0 && m_host.Perform(entry.action, id) && entry.action != Action::StaffPass)
                entry.onVisitor ? LoadInVisitor(id) : LoadInStaff(id);
            return;
        }
        switch (command) {
        // The prefix is needed where a method has the same name as a command: class members hide
        // names that come in through the using directive.
        case MenuCommand::LoginVisitor:
            LoginVisitor();
            break;
        case MenuCommand::LogoutVisitor:
            LogoutVisitor();
            break;
        case MenuCommand::BookAppointment:
            BookAppointment();
            break;
        case GrabVisitorImage:
            if (visitor != 0)
                TakeVisitorPicture(visitor);
            break;
        case GrabStaffImage:
            if (staff != 0)
                TakeStaffPicture(staff);
            break;
        case AddVisitor:
            DoVisitorAdd(QString());
            break;
        case DeleteVisitor:
            if (visitor != 0 && LbxBASADO::DeleteVisitor(visitor))
                LoadInVisitor(0);
            break;
        case MenuCommand::AddStaff:
            AddStaff();
            break;
        case StaffHasLeft:
            if (staff != 0) {
                StaffData member;
                member.MarkAsLeft(staff);
                // Reading the record again brings up the warning that goes with PersonLeft.
                LoadInStaff(staff);
            }
            break;
        case AttachMessage:
            if (visitor != 0) {
                m_host.Perform(Action::AddMessage, visitor);
                // The load looks for waiting messages, but the 15 second rule in
                // ShowWaitingMessages keeps the one just written from popping up.
                LoadInVisitor(visitor);
            }
            break;
        case HideRecords:
            LoadInVisitor(0);
            LoadInStaff(0);
            break;
        // Asks for a redraw and reads nothing from the database, unlike RefreshScreen.
        case PeriodicRefresh:
            m_host.Changed();
            break;
        case MenuCommand::EditVisitor:
            // The menu command reloads just the appointments, and only after a change; the button
            // of the same name goes through EditVisitor and refreshes the whole screen.
            PerformThenReloadExpected(Action::EditVisitor, visitor);
            break;
        case MenuCommand::EditStaff:
            PerformThenReloadExpected(Action::EditStaff, staff);
            break;
        case DeleteAppointment:
            DeleteSelectedAppointment();
            break;
        case EditAppointment:
            EditSelectedAppointment();
            break;
        case MenuCommand::BlankStaffImage:
            if (staff != 0) {
                StaffData member;
                member.BlankImage(staff);
                LoadInStaff(staff);
            }
            break;
        default:
            break;
        }
    });
    ErrorLogging::PopTrace();
}

// Prints the list of people signed in, on the report printer if one is set, and then goes back to
// the printer used before. Without a usable printer it stops before touching anything.
void OverviewModel::PrintMusterReport()
{
    ErrorLogging::ResetTrace(QStringLiteral("PrintMusterReport"));
    ReportedRoutine::Run(QStringLiteral("PrintMusterReport"), [&] {
        if (!PrinterPresence::Check(Printers::Installed()))
            return;
        const QString previous = Printers::Installed().Current().DeviceName();
        const QString reportPrinter =
            Registry::GetString(QStringLiteral("Printing"), QStringLiteral("ReportPrinter"), QString());
        if (!reportPrinter.isEmpty())
            LbxBAS::SelectPrinter(reportPrinter);
        // Restores the printer when the scope ends, also after an exception. It holds the name by
        // reference, so previous must be declared before it and thus outlive it. With no report
        // printer set nothing was switched, and nothing is switched back.
        struct RestorePrinter
        {
            const QString& name;
            bool named;
            ~RestorePrinter()
            {
                if (named)
                    LbxBAS::SelectPrinter(name);
            }
        } restore{previous, !reportPrinter.isEmpty()};
        // Reads the list anew, since the one on the screen can date from the last refresh and the
        // report has to show who is in now.
        m_loggedIn.UpdateAll(true);
        ReportPrinterSettings settings;
        // Time and date in the title come from one reading of the clock, so they cannot fall on
        // different sides of midnight.
        const QDateTime now = Now();
        settings.Title = QStringLiteral("Muster Report at ") + LbxBAS::FormatShortTime(DateSerial::FromDateTime(now)) +
                         QStringLiteral(" on ") + QLocale().toString(now.date(), QLocale::LongFormat);
        settings.PageNumbers = true;
        m_loggedIn.PrintReport(settings);
    });
    ErrorLogging::PopTrace();
}

// Gives the id of the visitor's open visit, or -1 when there is none.
qint32 OverviewModel::CurrentVisitOf(qint32 visitorId)
{
    const std::shared_ptr<RecordSet> rs =
        LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenEventForCurrentlyIn"), visitorId);
    const qint32 visit = HasRow(rs) ? rs->Field(0).ToLong() : -1;
    if (rs)
        rs->Close();
    return visit;
}

// A null visitor and a visitor who is not signed in both end without a pass and without a note.
void OverviewModel::ReprintPassForVisitor(const VisitorData* visitor)
{
    ReportedRoutine::Run(QStringLiteral("ReprintPassForVisitor"), [&] {
        if (!visitor)
            return;
        const qint32 visit = CurrentVisitOf(visitor->VisitorId);
        if (visit > -1)
            LbxBASADO::PrintPassForVisit(visit);
    });
}

// Does two separate jobs on each beat: moving the rogues tile on when its time is up, and
// refreshing the screen when the last refresh is more than 60 seconds old. After a refresh at
// 10:00:00 the next comes with the first beat past 10:01:00.
void OverviewModel::Heartbeat()
{
    TraceStep step(QStringLiteral("Heartbeat"));
    ErrorLogging::RepeatedFailures::Tick tick(m_heartbeatFailures);
    ReportedRoutine::Run(QStringLiteral("Heartbeat"), [&] {
        RoguesGalleryModel* tile = m_host.Rogues();
        // An unset time means that nothing has been shown yet, so the first beat starts at once.
        if (tile && (!m_nextRogueAt.isValid() || m_nextRogueAt < Now())) {
            const std::shared_ptr<RecordSet> rs =
                LbxDatabase::Instance().CreateQueryLong(QStringLiteral("GetNextRogue"), m_rogueEntryId);
            if (HasRow(rs)) {
                ShowRogue(*rs);
            } else if (rs) {
                // The end of the list: a blank tile for one beat, then the first entry again.
                m_rogueEntryId = 0;
                // The due time is left as it was, already past, so the next beat asks again
                // without waiting.
                tile->Blank();
            }
            if (rs)
                rs->Close();
        }
    });
    // No refresh under an open message window or inside another refresh.
    if (!m_showingMessages && !m_refreshing && (!m_lastRefresh.isValid() || m_lastRefresh.addSecs(60) < Now()))
        RefreshScreen();
}

// Puts one entry of the rogues list on the tile. Heartbeat has checked that the host has a tile,
// which is why the pointer is used here without a test.
void OverviewModel::ShowRogue(RecordSet& entry)
{
    RoguesGalleryModel& tile = *m_host.Rogues();
    const qint32 personId = entry.Field(QStringLiteral("PersonId")).ToLong();
    m_rogueIsVisitor = entry.Field(QStringLiteral("IsVisitor")).ToBoolean();
    LbxDatabase& db = LbxDatabase::Instance();
    const std::shared_ptr<RecordSet> person =
        m_rogueIsVisitor ? db.OpenVisitorRecord(personId) : db.OpenStaffRecord(personId);
    // Moves on before the person is checked, so an entry whose record is missing is skipped at the
    // next beat instead of being fetched over and over.
    m_rogueEntryId = entry.Field(QStringLiteral("Id")).ToLong();
    if (!HasRow(person))
        return;
    const QString since = m_rogueIsVisitor ? QStringLiteral("Excluded") : QStringLiteral("PersonLeft");
    const QString name = LbxBAS::FormatPersonName(TextOf(*person, QStringLiteral("Name")));
    QString tail;
    if (!person->IsNull(since))
        tail = (m_rogueIsVisitor ? QStringLiteral(" Excluded on ") : QStringLiteral(" Left on ")) +
               LbxBAS::FormatShortDate(person->Field(since).ToDate());
    // Without an image the tile keeps what it showed and the next entry is due in 10 seconds; with
    // one the new face stays for 30.
    const std::optional<QByteArray> image = person->Binary(QStringLiteral("Image"));
    if (!image) {
        // Someone without a photo is passed over soon.
        m_nextRogueAt = Now().addSecs(10);
        return;
    }
    tile.SetCaption(name, tail);
    tile.SetImage(image);
    tile.RogueId = personId;
    tile.SetColour(FromBgr(m_rogueIsVisitor ? WarningColour : StaffColour));
    // Nonzero from the first face shown, which is what RogueClick tests before it loads anyone.
    m_shownRogueEntryId = m_rogueEntryId;
    m_nextRogueAt = Now().addSecs(30);
}

void OverviewModel::RogueClick()
{
    RoguesGalleryModel* tile = m_host.Rogues();
    if (m_shownRogueEntryId == 0 || !tile)
        return;
    if (m_rogueIsVisitor)
        LoadInVisitor(tile->RogueId);
    else
        LoadInStaff(tile->RogueId);
}

void OverviewModel::MarkActive(ActiveList list)
{
    m_active = list;
    m_host.Changed();
}

// Reuses the selected appointment if there is one. After a false result the callers report failure
// to ShowFromRow, which clears the selection again.
bool OverviewModel::SelectAppointment(qint32 appointmentId)
{
    if (!m_selectedAppointment)
        m_selectedAppointment.emplace();
    return m_selectedAppointment->Load(appointmentId);
}

// List positions count from 1, so anything below means no highlight and gives 0. Callers therefore
// take row id 0 as no row.
qint32 OverviewModel::HighlightedRowId(ActiveList list)
{
    LobbrixReportModel& rows = List(list);
    const qint32 position = rows.SelectedIndex();
    return position > 0 ? rows.Container().RowByIndex(position)->RowId() : 0;
}

// Runs a row event and then decides whether the highlight may stay. For row 42 with visitor 7 and
// host 3 it remembers 42, 7 and 3, and FollowShownPair later compares the screen with them. A
// double click that signs the visitor out removes the row, so the ids differ and the row is
// forgotten.
void OverviewModel::ShowFromRow(ActiveList list, qint32 rowId, const std::function<bool()>& show)
{
    bool shown = false;
    {
        // The event loads the visitor and the host one after the other. In between, the pair on
        // the screen fits no row, and FollowShownPair would drop the highlight if this flag did
        // not hold it back. The earlier value returns on leaving, also after an exception.
        const QScopedValueRollback<bool> inRowEvent(m_inRowEvent, true);
        shown = show();
    }
    // What the event opened may have reloaded the list without the row (a visitor signed in or
    // out, an appointment moved to another day).
    if (shown && rowId != 0 && HighlightedRowId(list) == rowId)
        m_rowShown[list == ActiveList::Expected] = RowShown{rowId, m_shownVisitorId, m_shownStaffId};
    else
        ForgetRow(list);
    // After a successful event the other list loses its highlight, so the two do not both claim
    // the shown pair. After a failed one it may keep it, provided its people are still on view.
    const ActiveList other = list == ActiveList::Expected ? ActiveList::LoggedIn : ActiveList::Expected;
    if (shown)
        ForgetRow(other);
    else
        FollowShownPair();
}

// Drops the highlight of a list once the people on the screen are not those its row brought up.
// With 42, 7 and 3 remembered, loading visitor 9 by a search lets row 42 go, while a refresh of
// visitor 7 keeps it.
void OverviewModel::FollowShownPair()
{
    if (m_inRowEvent)
        return;
    for (const ActiveList list : {ActiveList::LoggedIn, ActiveList::Expected}) {
        // The comparison serves as the index: 0 for the people signed in, 1 for the appointments.
        const std::optional<RowShown>& row = m_rowShown[list == ActiveList::Expected];
        const qint32 highlighted = HighlightedRowId(list);
        const bool onView =
            row && highlighted == row->rowId && row->visitorId == m_shownVisitorId && row->staffId == m_shownStaffId;
        // Without this test a list with nothing to forget would still send the host a change
        // notice on each load.
        const bool holdsSomething = row || highlighted != 0 || (list == ActiveList::Expected && m_selectedAppointment);
        if (!onView && holdsSomething)
            ForgetRow(list);
    }
}

// Clears the mark, the visible highlight and, for the appointments, the selection, so that edit
// and delete cannot act on a row that is no longer highlighted.
void OverviewModel::ForgetRow(ActiveList list)
{
    m_rowShown[list == ActiveList::Expected].reset();
    List(list).HideCurrentRecord();
    if (list == ActiveList::Expected)
        m_selectedAppointment.reset();
    m_host.Changed();
}

void OverviewModel::ExpectedSelected(const ReportRow& row)
{
    ShowFromRow(ActiveList::Expected, row.RowId(), [&] {
        return ReportedRoutine::Run(
            QStringLiteral("PeopleExpected_RecordSelected"),
            [&] {
                MarkActive(ActiveList::Expected);
                if (!SelectAppointment(row.RowId()))
                    return false;
                LoadInVisitor(row.CellValue(ExpectedVisitorColumn).ToLong());
                // The host comes from the appointment because the row holds the host's name in
                // both value and display, not an id.
                LoadInStaff(m_selectedAppointment->Staff->StaffId);
                return true;
            },
            false);
    });
}

void OverviewModel::ExpectedDoubleClick(const ReportRow& row)
{
    ErrorLogging::ResetTrace(QStringLiteral("PeopleExpected_RecordDoubleClick"));
    ShowFromRow(ActiveList::Expected, row.RowId(), [&] {
        return ReportedRoutine::Run(
            QStringLiteral("PeopleExpected_RecordDoubleClick"),
            [&] {
                MarkActive(ActiveList::Expected);
                if (!SelectAppointment(row.RowId()))
                    return false;
                const AppointmentDetails& appointment = *m_selectedAppointment;
                // Items counts from 1, so this is the first visitor of the appointment.
                if (appointment.Visitors && appointment.Visitors->Count() > 0)
                    LoadInVisitor(appointment.Visitors->Items(1)->VisitorId);
                LoadInStaff(appointment.Staff->StaffId);
                // Today's appointment goes on to the sign-in, another day's to the editor. Both
                // people must be loaded by now, since LoginVisitor acts on the shown pair and
                // needs the button that DoButtons enables for it.
                if (appointment.When.date() == Now().date())
                    LoginVisitor();
                else
                    EditSelectedAppointment();
                return true;
            },
            false);
    });
    ErrorLogging::ClearTrace();
}

// Selects the row as a click does and returns whether the window should open the menu on it.
bool OverviewModel::ExpectedRightClick(const ReportRow& row)
{
    ErrorLogging::ResetTrace(QStringLiteral("PeopleExpected_RecordRightClick"));
    bool popUp = false;
    const qint32 rowId = row.RowId();
    ShowFromRow(ActiveList::Expected, rowId, [&] {
        ReportedRoutine::Run(QStringLiteral("PeopleExpected_RecordRightClick"), [&] {
            // The appointment can no longer be loaded, so the list is read again and no menu
            // opens.
            if (!SelectAppointment(rowId)) {
                ReloadExpectedList();
                return;
            }
            // Taken from the row's display text, so the menu entries name the people of the row
            // that was clicked.
            m_editStaffCaption = QStringLiteral("Edit ") + row.CellText(ExpectedHostColumn) + QStringLiteral("...");
            m_editVisitorCaption =
                QStringLiteral("Edit ") + row.CellText(ExpectedVisitorColumn) + QStringLiteral("...");
            LoadInVisitor(row.CellValue(ExpectedVisitorColumn).ToLong());
            LoadInStaff(m_selectedAppointment->Staff->StaffId);
            popUp = true;
        });
        return popUp;
    });
    ErrorLogging::ClearTrace();
    return popUp;
}

// Serves both the click and the double click. The row id is that of the visit, and a visit that
// cannot be loaded gives false, which makes ShowFromRow drop the highlight.
void OverviewModel::LoggedInSelected(const ReportRow& row, bool doubleClick)
{
    if (doubleClick)
        ErrorLogging::ResetTrace(QStringLiteral("PeopleLoggedIn_RecordDoubleClick"));
    TraceStep step(QStringLiteral("PeopleLoggedIn_RecordSelected"));
    ShowFromRow(ActiveList::LoggedIn, row.RowId(), [&] {
        return ReportedRoutine::Run(
            doubleClick ? QStringLiteral("PeopleLoggedIn_RecordDoubleClick")
                        : QStringLiteral("PeopleLoggedIn_RecordSelected"),
            [&] {
                MarkActive(ActiveList::LoggedIn);
                EventData visit;
                if (!visit.Load(row.RowId()))
                    return false;
                LoadInVisitor(visit.Visitor.VisitorId);
                LoadInStaff(visit.Staff.StaffId);
                // Comes after both loads because LogoutVisitor acts on the shown visitor and
                // refuses while the log-out button is disabled, a state the load has just renewed.
                if (doubleClick)
                    LogoutVisitor();
                return true;
            },
            false);
    });
}

// Loads the people of a photo in the strip. No list row was clicked, so ShowFromRow is not used,
// and the loads themselves drop a highlight that does not fit the new pair.
void OverviewModel::StripPhotoClick(const VisitorData& visitor, bool doubleClick)
{
    ReportedRoutine::Run(doubleClick ? QStringLiteral("PeopleExpectedStrip_VisitorDblClick")
                                     : QStringLiteral("PeopleExpectedStrip_VisitorSelected"),
                         [&] {
                             MarkActive(ActiveList::Expected);
                             // A local appointment serves to find the host; the selected
                             // appointment used by edit and delete is not set from a photo.
                             AppointmentDetails appointment;
                             if (!appointment.Load(visitor.CustomId))
                                 return;
                             LoadInVisitor(visitor.VisitorId);
                             LoadInStaff(appointment.Staff->StaffId);
                             // Asked first so that a double click on someone already signed in
                             // just shows them, without the note LoginVisitor would put up.
                             if (doubleClick && PEOPLEIN_MODULE::IsVisitorLoggedIn(visitor.VisitorId) == 0)
                                 LoginVisitor();
                         });
}
