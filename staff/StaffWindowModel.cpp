/*
 * Drives the staff window: the choice of list, the filter, two grids and the panel of the current
 * member. The list definitions are read from the database once in InitReport, and choosing an
 * entry runs its procedure through UpdateReport, which fills a grid and then resets the panel.
 * Selecting a row loads the member into m_currentStaff, and the member commands work on that
 * through WithMember. Windows and bureau work are left to the host's callbacks, each of which may
 * be unset. Commands that change stored data reload the grid afterwards, which also drops the
 * current member.
 */
#include "staff/StaffWindowModel.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/LbxError.h"
#include "visitors/LbxBAS.h"
#include "visitors/OverviewRoutines.h"
#include "visitors/ReportedRoutine.h"

namespace {

constexpr int KeyEnter = 13;
// The ReportId values that LoadBasicReportList uses to sort an entry into the staff or the bureau
// choice.
constexpr qint32 StaffList = 1;
constexpr qint32 BureauList = 2;

// The command numbers of the main window's menus that this window handles.
enum Command : qint32
{
    GrabStaffImage = 4,
    AddStaffCommand = 7,
    StaffHasLeft = 8,
    PrintStaffPass = 9,
    BureauDelete = 11,
    BureauDeleteAll = 12,
    LoadStaffImage = 15,
    SaveStaffImage = 17,
    ExportToAccess = 23,
    BlankStaffImage = 24,
};

} // namespace

const QString StaffWindowModel::SectionName = QStringLiteral("OverviewStaff");

// The bureau grid may be null; InitReport and BureauSelectionClicked then skip the bureau part.
StaffWindowModel::StaffWindowModel(Grid& grid, Host host, Grid* bureauGrid)
    : m_grid(grid), m_bureauGrid(bureauGrid), m_host(std::move(host))
{}

bool StaffWindowModel::IsListProcedure(const QString& name)
{
    // UpdateReport runs only procedures named here, so a new list in the database also needs its
    // procedure added, or choosing it throws.
    static const QStringList procedures{QStringLiteral("StaffListCurrent"), QStringLiteral("StaffListAll"),
                                        QStringLiteral("StaffListLeft"), QStringLiteral("StaffListWithoutPhoto"),
                                        QStringLiteral("BureauWindow")};
    return procedures.contains(name, Qt::CaseInsensitive);
}

void StaffWindowModel::LoadBasicReportList()
{
    ReportedRoutine::Run(QStringLiteral("LoadBasicReportList"), [&] {
        const std::shared_ptr<RecordSet> rs =
            LbxDatabase::Instance().CreateQueryNoArgs(QStringLiteral("OpenBasicReportsAll"));
        // Leaving before the clear keeps the queries already known when the database returns no
        // rows.
        if (!rs || rs->AtEnd())
            return;
        m_reportQueries.clear();
        for (; !rs->AtEnd(); rs->MoveNext()) {
            const ListEntry entry{rs->Field(QStringLiteral("Name")).ToText(), rs->Field(QStringLiteral("Id")).ToLong()};
            const qint32 kind = rs->Field(QStringLiteral("ReportId")).ToLong();
            if (kind == StaffList)
                Selection.append(entry);
            else if (kind == BureauList)
                BureauSelection.append(entry);
            // Stored for each kind, even one that appears in neither choice. UpdateReport later
            // finds the procedure by this id, and if an id comes twice the later row wins.
            m_reportQueries.insert(entry.id, rs->Field(QStringLiteral("Query")).ToText());
        }
    });
}

void StaffWindowModel::InitReport()
{
    ReportedRoutine::Run(QStringLiteral("InitReport"), [&] {
        // The lists must be loaded first, since SelectionClicked needs both the entries and their
        // procedures. Each grid also gets its columns before its first entry is shown.
        LoadBasicReportList();
        SetUpGrid(m_grid, QStringLiteral("StaffWindow"));
        if (!Selection.isEmpty())
            SelectionClicked(0);
        if (m_bureauGrid) {
            SetUpGrid(*m_bureauGrid, QStringLiteral("BureauWindow"));
            if (!BureauSelection.isEmpty())
                BureauSelectionClicked(0);
        }
    });
}

void StaffWindowModel::SetUpGrid(Grid& grid, const QString& procedure)
{
    // Both grids have the same columns; only the procedure name differs.
    grid.Init(procedure, QStringLiteral("Id"));
    grid.AddColumn(QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Staff"), 2300, 3);
    grid.AddColumn(QStringLiteral("Dept"), QStringLiteral("Dept"), QStringLiteral("Department"), 2000, 13);
    grid.AddColumn(QStringLiteral("Tel"), QStringLiteral("Tel"), QStringLiteral("Tel"), 2300, 13);
}

void StaffWindowModel::BureauSelectionClicked(int index)
{
    // These checks let ReloadBureauGrid be called freely, also without a bureau grid or a valid
    // chosen entry.
    if (!m_bureauGrid || index < 0 || index >= BureauSelection.size())
        return;
    BureauSelectedEntry = index;
    UpdateReport(*m_bureauGrid, BureauSelection.at(index).id);
}

void StaffWindowModel::ReloadBureauGrid()
{
    BureauSelectionClicked(BureauSelectedEntry);
}

void StaffWindowModel::SelectionClicked(int index)
{
    if (index < 0 || index >= Selection.size())
        return;
    SelectedEntry = index;
    UpdateReport(m_grid, Selection.at(index).id);
}

void StaffWindowModel::FilterKey(int keyCode)
{
    // Typing alone runs no query; Enter applies the filter. Other reloads use FilterText too, as
    // it stands at that moment.
    if (keyCode == KeyEnter)
        ReloadStaffGrid();
}

void StaffWindowModel::ReloadStaffGrid()
{
    if (SelectedEntry >= 0 && SelectedEntry < Selection.size())
        UpdateReport(m_grid, Selection.at(SelectedEntry).id);
}

void StaffWindowModel::UpdateReport(Grid& grid, qint32 listId)
{
    ReportedRoutine::Run(QStringLiteral("UpdateReport"), [&] {
        // The procedure's name comes from a database row. An id that is not in the table gives an
        // empty name, which fails the check below, so the error is thrown before a query is made
        // or the grid is touched.
        const QString procedure = m_reportQueries.value(listId);
        if (!IsListProcedure(procedure))
            throw LbxError(LbxError::InvalidCall,
                           QStringLiteral("The staff list %1 names the procedure \"%2\", which is not a staff list")
                               .arg(listId)
                               .arg(procedure));
        DBQuery query = LbxDatabase::Instance().CreateQuery(procedure);
        QueryCaption = SelectedEntry >= 0 ? Selection.at(SelectedEntry).name : QString();
        // The parameter is passed even when the filter is empty, so the procedure always receives
        // @Filter.
        query.AddStringParameter(QStringLiteral("@Filter"), FilterText, 50);
        if (!FilterText.isEmpty())
            QueryCaption += QStringLiteral(" - filtered on ") + FilterText;
        grid.Show(query);
    });
    // The rows have been replaced, so the panel should no longer show a member from the old ones.
    // No member is meant by -1; when the lookup finds no row, LoadInStaff empties the panel.
    LoadInStaff(-1);
    WindowMayHaveChanged();
}

void StaffWindowModel::RowSelected(qint32 rowId)
{
    // Kept apart from m_currentStaff, because EditStaff works on the row's id rather than on the
    // loaded member.
    m_selectedRowId = rowId;
    LoadInStaff(rowId);
    WindowMayHaveChanged();
}

void StaffWindowModel::RowDoubleClicked(qint32 rowId)
{
    // The row must be selected first, since EditStaff takes its id from the selection.
    RowSelected(rowId);
    EditStaff();
}

void StaffWindowModel::ClearStaffPanel()
{
    StaffSurname.clear();
    StaffForename.clear();
    StaffDept.clear();
    StaffTel.clear();
    m_photo.Blank();
    // Without a current member WithMember ignores its commands, and the next WindowMayHaveChanged
    // disables the member buttons.
    m_currentStaff.reset();
}

void StaffWindowModel::LoadInStaff(qint32 staffId)
{
    ReportedRoutine::Run(QStringLiteral("LoadInStaff"), [&] {
        const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().OpenStaffRecord(staffId);
        if (rs && !rs->AtEnd()) {
            StaffData staff;
            staff.LoadFromRs(*rs);
            StaffForename = LbxBAS::ExtractForename(staff.RawName);
            StaffSurname = LbxBAS::ExtractSurname(staff.RawName);
            StaffDept = staff.Dept;
            StaffTel = staff.Phone;
            m_photo.DisplayADOField(staff.Image);
            // Set last, after the fields and the photo have been filled from the record.
            m_currentStaff = staff;
        } else {
            ClearStaffPanel();
        }
    });
    // The host is told after every load, with null when there is no member. The pointer leads into
    // m_currentStaff, whose content changes or goes away with the next load, so the host should
    // not keep it.
    if (m_host.staffMemberIsNow)
        m_host.staffMemberIsNow(m_currentStaff ? &*m_currentStaff : nullptr);
}

void StaffWindowModel::WindowMayHaveChanged()
{
    AddEnabled = true;
    // Depends on m_currentStaff, so this has to run after LoadInStaff, which does not call it.
    MemberButtonsEnabled = m_currentStaff.has_value();
}

void StaffWindowModel::AddStaff()
{
    // A result of 0 or less counts as nothing added and leaves the grid as it is.
    if (m_host.addStaff && m_host.addStaff(FilterText) > 0)
        ReloadStaffGrid();
}

void StaffWindowModel::EditStaff()
{
    // Taken once at the start, so the editor and the panel get the same id even if the selection
    // changes in between.
    const qint32 id = m_selectedRowId;
    if (id <= 0 || !m_host.editStaff)
        return;
    m_host.editStaff(id);
    LoadInStaff(id);
    ReloadStaffGrid();
    ReloadBureauGrid();
}

void StaffWindowModel::WithMember(const QString& routine, const std::function<void(qint32 staffId)>& command)
{
    if (!m_currentStaff)
        return;
    // The id is copied before the command runs, because a command that reloads the grid resets
    // m_currentStaff on the way. Commands must use the id they are given and not read the member
    // again after a reload.
    const qint32 id = m_currentStaff->StaffId;
    ReportedRoutine::Run(routine, [&] { command(id); });
}

void StaffWindowModel::DeleteStaff()
{
    WithMember(QStringLiteral("bDeleteStaff_Click"), [&](qint32 id) {
        OverviewRoutines::MarkStaffAsLeft(id);
        // The reload runs the chosen list again, so the rows reflect the member's new state, and
        // it clears the panel.
        ReloadStaffGrid();
        ReloadBureauGrid();
        WindowMayHaveChanged();
    });
}

void StaffWindowModel::TakePicture()
{
    WithMember(QStringLiteral("bTakePicture_Click"), [&](qint32) {
        // The host gets the panel's own photo holder, not the member's id.
        if (m_host.takePicture)
            m_host.takePicture(m_photo);
    });
}

void StaffWindowModel::ScanPicture()
{
    WithMember(QStringLiteral("bScanPicture_Click"), [&](qint32) {
        if (m_host.scanPicture)
            m_host.scanPicture(m_photo);
    });
}

void StaffWindowModel::OrderCard()
{
    WithMember(QStringLiteral("bOrderCard_Click"), [&](qint32 id) {
        if (m_host.bureauAdd)
            m_host.bureauAdd(id);
    });
}

void StaffWindowModel::DeleteCardOnOrder()
{
    WithMember(QStringLiteral("bDeleteCardOnOrder_Click"), [&](qint32 id) {
        if (m_host.bureauDelete)
            m_host.bureauDelete(id);
    });
}

void StaffWindowModel::MenuRequest(qint32 command)
{
    // Commands that share a button's method are reported under the button's name; those written
    // out below use this one. Adding, exporting and emptying the bureau list need no current
    // member.
    const QString routine = QStringLiteral("MenuRequest");
    switch (command) {
    case GrabStaffImage:
        TakePicture();
        break;
    case AddStaffCommand:
        AddStaff();
        break;
    case StaffHasLeft:
        WithMember(routine, [&](qint32 id) {
            OverviewRoutines::MarkStaffAsLeft(id);
            ReloadStaffGrid();
        });
        break;
    case PrintStaffPass:
        WithMember(routine, [&](qint32 id) {
            if (m_host.printPass)
                m_host.printPass(id);
        });
        break;
    case BureauDelete:
        DeleteCardOnOrder();
        break;
    case BureauDeleteAll:
        if (m_host.bureauDeleteAll)
            m_host.bureauDeleteAll();
        break;
    case LoadStaffImage:
        WithMember(routine, [&](qint32 id) {
            OverviewRoutines::LoadStaffPicture(id);
            ReloadStaffGrid();
        });
        break;
    case SaveStaffImage:
        // Nothing is reloaded here, so the member stays in the panel, unlike after loading or
        // blanking a picture.
        WithMember(routine, [](qint32 id) { OverviewRoutines::SaveStaffPicture(id); });
        break;
    case ExportToAccess:
        if (m_host.exportToFile)
            m_host.exportToFile();
        break;
    case BlankStaffImage:
        WithMember(routine, [&](qint32 id) {
            // Works on the stored photo through a fresh StaffData and leaves m_photo alone; the
            // panel's copy is cleared by the reload that follows.
            StaffData().BlankImage(id);
            ReloadStaffGrid();
        });
        break;
    // Numbers this window does not handle are ignored without a message.
    default:
        break;
    }
}
