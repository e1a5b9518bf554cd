// The report's lists, rows and cell texts.
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"
#include "reports/ReportFieldInfoList.h"
#include "reports/ReportRowList.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<ReportFieldInfo> Column(const QString& caption, qint32 width, bool visible = true)
{
    auto column = std::make_shared<ReportFieldInfo>();
    column->Init(QStringLiteral("Id"), QStringLiteral("Id"), caption, width, ReportFieldInfo::PlainText, false, 0,
                 visible);
    return column;
}

TEST(ReportListsTest, FindGivesThePositionOfThatVeryColumn)
{
    ReportFieldInfoList columns;
    const auto stranger = Column(QStringLiteral("A"), 100);
    EXPECT_EQ(columns.Find(stranger.get()), -1) << "empty list";
    const auto first = Column(QStringLiteral("A"), 100);
    columns.Add(first);
    columns.Add(Column(QStringLiteral("B"), 200, false));
    columns.Add(first);
    EXPECT_EQ(columns.Find(first.get()), 1) << "a column added twice is found first";
    EXPECT_EQ(columns.Find(stranger.get()), -1) << "an equal column is another column";
    EXPECT_EQ(columns.SumColumnWidths(), 400) << "hidden columns count";
}

TEST(ReportListsTest, GrowingKeepsTheOrderAndRemoveMovesLaterEntriesDown)
{
    ReportFieldInfoList columns;
    std::vector<std::shared_ptr<ReportFieldInfo>> added;
    for (int i = 1; i <= 11; ++i) {
        added.push_back(Column(QString::number(i), i));
        columns.Add(added.back());
    }
    ASSERT_EQ(columns.Count(), 11);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(columns.Items(i), added[size_t(i - 1)]);

    columns.Remove(1);
    EXPECT_EQ(columns.Count(), 10);
    EXPECT_EQ(columns.Items(1), added[1]);
    EXPECT_EQ(columns.Items(10), added[10]);
    EXPECT_THROW(columns.Items(11), LbxError);
}

TEST(ReportListsTest, RowsTakeTheirPositionInTheListTheyJoin)
{
    ReportRowList first;
    for (int i = 1; i <= 7; ++i) {
        auto row = std::make_shared<ReportRow>();
        row->Init(0, i);
        first.Add(row);
    }
    ASSERT_EQ(first.Items(7)->Index, 7);
    ReportRowList second;
    second.Add(first.Items(7));
    EXPECT_EQ(first.Items(7)->Index, 1);
    second.Copy(first);
    EXPECT_EQ(second.Count(), 8);
    EXPECT_EQ(second.Items(8)->RowId(), 7);
    EXPECT_EQ(second.Items(8)->Index, 8);

    const ReportRow fresh;
    EXPECT_EQ(fresh.ForeColour, qint32(0x80000008u)) << "window text";
    EXPECT_EQ(fresh.BackColour, qint32(0x80000005u)) << "window background";
}

TEST(ReportListsTest, RowCountsPassSixteenBits)
{
    ReportRowList rows;
    for (int i = 1; i <= 40000; ++i)
        rows.Add(std::make_shared<ReportRow>());
    EXPECT_EQ(rows.Count(), 40000);
    EXPECT_EQ(rows.Items(40000)->Index, 40000);
    rows.Remove(40000);
    EXPECT_EQ(rows.Count(), 39999);
}

TEST(ReportListsTest, CellTextsByColumnKind)
{
    RegionalSettings::SetCurrent(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const double signIn = 46024 + 0.5; // 2 January 2026 at 12:00
    struct Case
    {
        qint16 kind;
        Variant value;
        QString text;
    };
    const Case cases[] = {
        {ReportFieldInfo::ShortTime, Variant::FromDate(signIn), QStringLiteral("12:00")},
        {ReportFieldInfo::ShortDate, Variant::FromDate(signIn), QStringLiteral("02/01/2026")},
        {ReportFieldInfo::VisitorName, Variant("Smith!John"), QStringLiteral("Smith, John")},
        {ReportFieldInfo::StaffName, Variant("~Guest"), QStringLiteral("(Guest)")},
        {ReportFieldInfo::DateAndTime, Variant::FromDate(signIn), QStringLiteral("02/01/2026 12:00")},
        {ReportFieldInfo::DateAndTime, Variant::FromDate(366.9), QString()},
        {ReportFieldInfo::PlainText, Variant(qint32(42)), QStringLiteral("42")},
        {99, Variant("as text"), QStringLiteral("as text")},
    };
    for (const Case& c : cases) {
        ReportFieldInfo column;
        column.FieldType = c.kind;
        EXPECT_EQ(column.CellTextOf(c.value), c.text) << "kind " << c.kind;
    }
    for (qint16 kind : {1, 2, 3, 4, 11, 13}) {
        ReportFieldInfo column;
        column.FieldType = kind;
        EXPECT_EQ(column.CellTextOf(Variant::Null()), QString()) << "null in kind " << kind;
    }
    RegionalSettings::ResetToSystem();
}

} // namespace
