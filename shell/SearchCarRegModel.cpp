/*
 * Fills a report grid with the result of a car-registration query. Load defines the columns and
 * runs a first search; TextChanged then stores each edit and decides whether to search again. Both
 * go through RefreshReport, which builds the query from m_text and m_report.
 */
#include "shell/SearchCarRegModel.h"

#include "database/LbxDatabase.h"
#include "reports/LobbrixReportModel.h"
#include "reports/ReportFieldInfo.h"
#include "visitors/ReportedRoutine.h"

#include <algorithm>

// The lower limits keep the controls apart in a small window: Done never starts left of 2225,
// while the registration box ends at 2120. At a width of 3000 the grid stays 2960 wide, since 3000
// - 345 = 2655 is less.
SearchCarRegModel::Placement SearchCarRegModel::PlacementFor(qint32 windowWidth, qint32 windowHeight)
{
    return {std::max(windowWidth - 345, 2960), std::max(windowHeight - 1185, 855), std::max(windowWidth - 960, 2225)};
}

void SearchCarRegModel::Load(const QString& memberOfStaffCaption, const QString& departmentCaption)
{
    const QString procedure = QStringLiteral("ReportCarReg");
    // Column widths the operator changes are not remembered.
    m_grid.SetSectionName(QString());
    m_grid.Init(procedure, QStringLiteral("ID"));
    m_report.Init(procedure, QStringLiteral("CarRegistration"));
    using Kind = ReportFieldInfo::Kind;
    const struct
    {
        const char* value;
        const char* shown;
        QString caption;
        qint32 width;
        qint16 kind;
        bool onValue;
    } columns[] = {
        {"CarReg", "CarReg", QStringLiteral("Car Reg"), 800, Kind::PlainText, false},
        {"VisitorID", "VisitorName", QStringLiteral("Name"), 2300, Kind::VisitorName, true},
        {"VisitorCompany", "VisitorCompany", QStringLiteral("Company"), 2000, Kind::PlainText, false},
        {"StaffID", "StaffName", memberOfStaffCaption, 2300, Kind::StaffName, false},
        {"StaffDept", "StaffDept", departmentCaption, 2000, Kind::PlainText, false},
        {"StaffTel", "StaffTel", QStringLiteral("Telephone"), 2000, Kind::PlainText, false},
    };
    for (const auto& column : columns)
        m_grid.AddColumn(QString::fromLatin1(column.value), QString::fromLatin1(column.shown), column.caption,
                         column.width, column.kind, column.onValue, 0);
    // The empty text goes straight to RefreshReport, because MinimumLength is checked only in
    // TextChanged.
    m_text.clear();
    RefreshReport();
}

void SearchCarRegModel::TextChanged(const QString& text)
{
    // A short text is stored too, but the rows stay: going back from AB to A still shows the rows
    // for AB.
    m_text = text;
    if (text.size() >= MinimumLength)
        RefreshReport();
}

void SearchCarRegModel::RefreshReport()
{
    ReportedRoutine::Run(QStringLiteral("RefreshReport"), [&] {
        DBQuery query = LbxDatabase::Instance().CreateQuery(m_report.Sproc);
        // Cut to the declared parameter size of eight, so typing a ninth character repeats the
        // same search.
        query.AddStringParameter(QStringLiteral("@pvc_CarReg"), m_text.left(SearchLength), SearchLength);
        m_report.AddArgsToQuery(query);
        m_grid.SetQuery(query);
    });
}
