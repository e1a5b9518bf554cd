/*
 * Keeps the visitor list's choices (selection, type and filter) and the one visitor picked from
 * it. Each accepted choice ends in UpdateReport, which builds the query and the title from all
 * three and clears the picked visitor. The grid's row events go through LoadInVisitor, which
 * stores the visitor and names them to the host; the menu commands then act on that stored
 * visitor. Load must run first, as it sets up the grid's section and columns before the first
 * query.
 */
#include "shell/OverviewVisitorsModel.h"

#include "database/LbxDatabase.h"
#include "reports/LobbrixReportModel.h"
#include "reports/ReportFieldInfo.h"
#include "reports/ReportRow.h"
#include "shell/MenuCommand.h"
#include "visitors/LbxBASADO.h"
#include "visitors/OverviewRoutines.h"
#include "visitors/ReportedRoutine.h"
#include "visitors/VisitorTypeTable.h"

#include <optional>

const QString OverviewVisitorsModel::SectionName = QStringLiteral("VisitorWindow");

// The position in this list is the index that ChooseSelection takes and m_selection holds, so the
// window's entries must keep the same order. Entry and title may differ: "Banned Visitors" gives
// the title "Excluded Visitors". The first one is what Load starts with.
const QList<OverviewVisitorsModel::Selection>& OverviewVisitorsModel::Selections()
{
    static const QList<Selection> selections{
        {QStringLiteral("All Visitors"), QStringLiteral("VisitorWindow"), QStringLiteral("Visitors")},
        {QStringLiteral("Last 100 Visitors"), QStringLiteral("VisitorWindowLast100"),
         QStringLiteral("Last 100 Visitors")},
        {QStringLiteral("Banned Visitors"), QStringLiteral("VisitorWindowExcluded"),
         QStringLiteral("Excluded Visitors")},
        {QStringLiteral("Recently Added Visitors"), QStringLiteral("VisitorWindowRecentAdds"),
         QStringLiteral("Recently Added Visitors")},
    };
    return selections;
}

OverviewVisitorsModel::OverviewVisitorsModel(LobbrixReportModel& grid, Host& host) : m_grid(grid), m_host(host)
{
    // These connections have no receiver object, so Qt cannot end them when the model goes. They
    // are kept for the destructor, as the lambdas hold this.
    m_connections = {
        QObject::connect(&grid, &LobbrixReportModel::RecordSelected, [this](ReportRow& row) { RecordSelected(row); }),
        QObject::connect(&grid, &LobbrixReportModel::RecordDoubleClick,
                         [this](ReportRow& row) { RecordDoubleClick(row); }),
        QObject::connect(&grid, &LobbrixReportModel::RecordRightClick,
                         [this](ReportRow& row) { RecordRightClick(row); }),
        // The grid sorts on the clicked column once this reload has run.
        QObject::connect(&grid, &LobbrixReportModel::ColumnClicked, [this](ReportFieldInfo&) { UpdateReport(); }),
    };
}

OverviewVisitorsModel::~OverviewVisitorsModel()
{
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

// Notes the chosen type's id before emptying the lists, because its position may change when the
// table is read again. A type that is gone leaves the index at 0, which is "All".
void OverviewVisitorsModel::ReadTypes()
{
    // The chosen type stays chosen while the table still has it.
    const std::optional<qint16> chosen =
        m_typeIndex > 0 ? std::optional<qint16>(m_typeIds.at(m_typeIndex - 1)) : std::nullopt;
    m_typeEntries = QStringList{QStringLiteral("All")};
    m_typeIds.clear();
    m_typeIndex = 0;
    VisitorTypeTable& types = VisitorTypeTable::Program();
    // With fewer than two types there is nothing to choose between, so "All" stays the only entry.
    if (types.Count() >= 2) {
        // The table counts from 1 and "All" takes place 0, so type i is entry i but id i - 1: the
        // third type is m_typeEntries[3] and m_typeIds[2].
        for (int i = 1; i <= types.Count(); ++i) {
            m_typeEntries.append(types.Items(i).Name);
            m_typeIds.push_back(types.Items(i).Id);
            if (chosen == types.Items(i).Id)
                m_typeIndex = i;
        }
    }
}

void OverviewVisitorsModel::Load()
{
    ReadTypes();
    m_grid.SetSectionName(SectionName);
    m_grid.Init(Selections().first().procedure, QStringLiteral("Id"));
    using Kind = ReportFieldInfo::Kind;
    const struct
    {
        const char* value;
        const char* shown;
        const char* caption;
        qint32 width;
        qint16 kind;
        bool onValue;
    } columns[] = {
        {"Id", "Name", "Visitor", 2300, Kind::VisitorName, false},
        {"Company", "Company", "Company", 2000, Kind::PlainText, false},
        {"Tel", "Tel", "Tel", 2300, Kind::PlainText, false},
        {"Mobile", "Mobile", "Mobile", 2300, Kind::PlainText, false},
        {"Email", "Email", "Email", 4300, Kind::PlainText, false},
        {"CarReg", "CarReg", "Car Reg", 4300, Kind::PlainText, false},
        {"Login", "Login", "Last Login", 4300, Kind::PlainText, true},
    };
    for (const auto& column : columns)
        m_grid.AddColumn(QString::fromLatin1(column.value), QString::fromLatin1(column.shown),
                         QString::fromLatin1(column.caption), column.width, column.kind, column.onValue, 0);
    // Load starts again from the first selection and all types, even if ReadTypes has just kept a
    // type; the filter text is left alone.
    m_selection = 0;
    m_typeIndex = 0;
    UpdateReport();
}

// Names the picked visitor to the host, then reloads. A reload that succeeds clears that visitor,
// so the host ends with nobody; one that throws before that point leaves the visitor in place.
void OverviewVisitorsModel::Activate()
{
    ReportedRoutine::Run(QStringLiteral("Form_Activate"), [&] {
        m_host.StaffMemberIsNow(nullptr);
        m_host.VisitorIsNow(m_visitor ? &*m_visitor : nullptr);
    });
    // Shown again, the window lists what is stored now, with the types as they are now.
    ReadTypes();
    UpdateReport();
}

void OverviewVisitorsModel::ChooseSelection(int index)
{
    // An index outside the list, such as the -1 of an empty choice, changes nothing and starts no
    // query.
    if (index < 0 || index >= Selections().size())
        return;
    m_selection = index;
    UpdateReport();
}

void OverviewVisitorsModel::ChooseType(int index)
{
    if (index < 0 || index >= m_typeEntries.size())
        return;
    m_typeIndex = index;
    UpdateReport();
}

void OverviewVisitorsModel::FilterKey(int keyCode)
{
    if (keyCode == 13)
        UpdateReport();
}

// Works on a local title and stores it last, so a query that throws leaves the old title and
// visitor as they were. For "Last 100 Visitors" with the filter "smith" and all types, the title
// becomes "Last 100 Visitors - filtered on smith".
void OverviewVisitorsModel::UpdateReport()
{
    ReportedRoutine::Run(QStringLiteral("UpdateReport"), [&] {
        const Selection& selection = Selections().at(m_selection);
        QString title = selection.title;
        // The filter is bound as typed, so "%" and "_" find themselves.
        DBQuery query = LbxDatabase::Instance().CreateQuery(selection.procedure);
        query.AddStringParameter(QStringLiteral("@Filter"), m_filter, FilterLength);
        // For "All" the type parameter is left out altogether. Index 2 sends m_typeIds[1] and puts
        // m_typeEntries[2] in the title.
        if (m_typeIndex > 0) {
            query.AddIntParameter(QStringLiteral("@VType"), m_typeIds.at(m_typeIndex - 1));
            title += QStringLiteral(" (of type ") + m_typeEntries.at(m_typeIndex) + QStringLiteral(") ");
        }
        if (!m_filter.isEmpty())
            title += QStringLiteral(" - filtered on ") + m_filter;
        m_grid.SetQuery(query);
        // The host may hold a pointer to the visitor stored here, so it is told of nobody straight
        // after the reset.
        m_visitor.reset();
        m_host.VisitorIsNow(nullptr);
        m_title = title;
    });
}

void OverviewVisitorsModel::MenuRequest(qint32& command)
{
    ReportedRoutine::Run(QStringLiteral("MenuRequest"), [&] {
        using namespace MenuCommand;
        // Adding needs no picked visitor, so it comes before the check that drops the other
        // commands without one.
        if (command == AddVisitor) {
            m_host.AddVisitor();
            return;
        }
        if (!m_visitor)
            return;
        // Copied, because a reload during the command clears m_visitor.
        const qint32 id = m_visitor->VisitorId;
        switch (command) {
        case GrabVisitorImage:
            m_host.TakeVisitorPicture(id);
            break;
        case DeleteVisitor:
            // Reloads only when the deletion was carried out; the reload also clears the deleted
            // visitor.
            if (LbxBASADO::DeleteVisitor(id))
                UpdateReport();
            break;
        case AttachMessage:
            OverviewRoutines::AddVisitorMessage(id);
            break;
        case LoadVisitorImage:
            m_host.LoadVisitorPicture(id);
            break;
        case SaveVisitorImage:
            m_host.SaveVisitorPicture(id);
            break;
        case EditVisitor:
            EditSelectedVisitor();
            break;
        default:
            break;
        }
    });
}

// Loads into a local first, so a load that throws keeps the previous visitor. The host gets a
// pointer to the model's own copy, good only until the next load or reload.
void OverviewVisitorsModel::LoadInVisitor(qint32 visitorId)
{
    ReportedRoutine::Run(QStringLiteral("LoadInVisitor"), [&] {
        VisitorData visitor;
        // A visitor deleted since the list was loaded is nobody.
        if (visitor.Load(visitorId))
            m_visitor = std::move(visitor);
        else
            m_visitor.reset();
        m_host.VisitorIsNow(m_visitor ? &*m_visitor : nullptr);
    });
}

void OverviewVisitorsModel::EditSelectedVisitor()
{
    // A changed visitor may no longer fit the filter or the order, so the list is read again; a
    // cancelled edit keeps the list and the picked visitor.
    if (m_visitor && m_host.EditVisitor(m_visitor->VisitorId))
        UpdateReport();
}

void OverviewVisitorsModel::RecordSelected(const ReportRow& row)
{
    // The grid's row id is used as the visitor's id, so each query has to deliver visitor ids
    // there.
    LoadInVisitor(row.RowId());
}

void OverviewVisitorsModel::RecordDoubleClick(const ReportRow& row)
{
    LoadInVisitor(row.RowId());
    // Does nothing when the visitor was not found, since m_visitor is then empty.
    EditSelectedVisitor();
}

void OverviewVisitorsModel::RecordRightClick(const ReportRow& row)
{
    LoadInVisitor(row.RowId());
    ReportedRoutine::Run(QStringLiteral("Report_RecordRightClick"), [&] {
        if (!m_visitor)
            return;
        const QString name = m_visitor->FormattedName();
        // The keys are the names of the main window's menu items, the values the captions they get
        // for this visitor.
        m_host.PopUp({
            {QStringLiteral("VisitorReportVisits"), QStringLiteral("Visits by ") + name},
            {QStringLiteral("VisitorReportCompanyVisits"), QStringLiteral("Visits by ") + m_visitor->Company},
            {QStringLiteral("VisitorReportEdit"), QStringLiteral("Edit ") + name + QStringLiteral(" ...")},
        });
        // The chosen item has run by now and may have reloaded the list, so m_visitor is tested
        // again instead of relying on the check above.
        m_host.VisitorIsNow(m_visitor ? &*m_visitor : nullptr);
        m_host.StaffMemberIsNow(nullptr);
    });
}
