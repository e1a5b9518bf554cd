// Reports for the tests that need no database: a result set made in memory with the columns Id,
// Name, Visits and SignedIn, loaded into a container through its own row loading.
#pragma once

#include "database/RecordSet.h"
#include "database/SqliteDialect.h"
#include "reports/ReportContainer.h"

#include <QDateTime>
#include <QVariant>

namespace ReportSample {

struct Row
{
    qint32 id;
    QVariant name;
    QVariant visits;
    QVariant signedIn;
};

inline std::shared_ptr<RecordSet> ResultSet(const std::vector<Row>& rows)
{
    static const SqliteDialect dialect;
    auto columns = std::make_shared<const RecordSet::Columns>(QStringList{
        QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Visits"), QStringLiteral("SignedIn")});
    QList<QList<QVariant>> values;
    for (const Row& row : rows)
        values.append({row.id, row.name, row.visits, row.signedIn});
    return std::make_shared<RecordSet>(columns, values, dialect);
}

// Columns Name (text, 1500 twips), Visits (by value, right-aligned, 800) and SignedIn (by value,
// date and time, 2000).
inline void AddColumns(ReportContainer& container, const QString& timeKey = QString())
{
    container.Init(QStringLiteral("Id"), timeKey);
    container.AddColumn(QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Name"), 1500,
                        ReportFieldInfo::PlainText, false, 0, true);
    container.AddColumn(QStringLiteral("Visits"), QStringLiteral("Visits"), QStringLiteral("Visits"), 800,
                        ReportFieldInfo::PlainText, true, 1, true);
    container.AddColumn(QStringLiteral("SignedIn"), QStringLiteral("SignedIn"), QStringLiteral("Signed In"), 2000,
                        ReportFieldInfo::DateAndTime, true, 0, true);
    container.CalculateVisibleHeader();
}

inline void Load(ReportContainer& container, const std::vector<Row>& rows)
{
    container.ClearReportData();
    const std::shared_ptr<RecordSet> rs = ResultSet(rows);
    for (; !rs->AtEnd(); rs->MoveNext())
        container.LoadRow(*rs);
}

// Rows named "Row 1" to "Row n" with ids 1 to n.
inline std::vector<Row> Numbered(int n)
{
    std::vector<Row> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({i, QStringLiteral("Row %1").arg(i), i, QDateTime(QDate(2026, 1, 1), QTime(9, 0))});
    return rows;
}

} // namespace ReportSample
