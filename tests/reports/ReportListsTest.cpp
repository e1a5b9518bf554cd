// The report's lists, rows and cell texts.
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"
#include "reports/ReportCellList.h"
#include "reports/ReportDateTexts.h"
#include "reports/ReportFieldInfoList.h"
#include "reports/ReportRowList.h"

#include <bit>
#include <limits>
#include <gtest/gtest.h>

namespace {

// Checks the parts a report is built from, in memory: the lists of columns and rows, the store
// that keeps a value and a shown text for each cell, and the making of texts from values by column
// kind. List positions and the store's columns count from 1, but its row slots count from 0.
// Columns and rows are shared objects, so a change made through one list is seen through another.
// The text tests switch the program-wide regional settings and reset them at the end.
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
    // Has the same caption and width as the first column, so a search that compared contents would
    // wrongly find it.
    const auto stranger = Column(QStringLiteral("A"), 100);
    EXPECT_EQ(columns.Find(stranger.get()), -1) << "empty list";
    const auto first = Column(QStringLiteral("A"), 100);
    columns.Add(first);
    columns.Add(Column(QStringLiteral("B"), 200, false));
    columns.Add(first);
    EXPECT_EQ(columns.Find(first.get()), 1) << "a column added twice is found first";
    EXPECT_EQ(columns.Find(stranger.get()), -1) << "an equal column is another column";
    // 100 + 200 + 100: the column added twice is counted twice.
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
    // The list counts from 1 and the vector from 0, hence i - 1. After the removal below the two
    // line up, and position 10 holds added[10], the eleventh column.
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
    // The row object is shared, so joining the second list rewrites the one Index it has. The
    // first list still holds it in position 7 but now reads 1.
    second.Add(first.Items(7));
    EXPECT_EQ(first.Items(7)->Index, 1);
    // Copy appends and does not replace: 1 row + 7 rows = 8. The row with id 7 is now in the
    // second list twice, at 1 and at 8, and its Index tells of the later joining.
    second.Copy(first);
    EXPECT_EQ(second.Count(), 8);
    EXPECT_EQ(second.Items(8)->RowId(), 7);
    EXPECT_EQ(second.Items(8)->Index, 8);

    const ReportRow fresh;
    // The high bit marks a system colour number instead of an RGB value. The constant is too large
    // for a signed 32-bit literal, so it is written unsigned and cast.
    EXPECT_EQ(fresh.ForeColour, qint32(0x80000008u)) << "window text";
    EXPECT_EQ(fresh.BackColour, qint32(0x80000005u)) << "window background";
}

TEST(ReportListsTest, RowCountsPassSixteenBits)
{
    ReportRowList rows;
    // 40000 is past 32767, the most a signed 16-bit count can hold.
    for (int i = 1; i <= 40000; ++i)
        rows.Add(std::make_shared<ReportRow>());
    EXPECT_EQ(rows.Count(), 40000);
    EXPECT_EQ(rows.Items(40000)->Index, 40000);
    rows.Remove(40000);
    EXPECT_EQ(rows.Count(), 39999);
}

// Every kind of value a cell holds comes back from the store as it went in: its kind and its value
// exactly (a fraction to its last bit, a currency amount past what a double holds), beside texts
// that are and are not the cell's own text.
TEST(ReportListsTest, TheCellStoreGivesBackEveryValueAsItWasStored)
{
    const QString name = QStringLiteral("Smith!John");
    // Chosen at the limits of each kind. The currency amount is the largest 64-bit integer, which
    // a double would round up, and the first date is 23:59:59, one second short of the next day.
    // The order matters: slots 11 and 12 are read by number at the end.
    const Variant values[] = {
        Variant(),
        Variant::Null(),
        Variant(true),
        Variant(false),
        Variant(qint16(-32768)),
        Variant(qint32(2147483647)),
        Variant(0.1f),
        Variant(-1.0 / 3.0),
        Variant::FromCurrencyUnits(9223372036854775807LL),
        Variant::FromDate(45291.999988425923),
        Variant::FromDate(-1.25),
        Variant(name),
        Variant(QStringLiteral("As shown")),
        Variant(QString()),
        Variant::Error(13, QStringLiteral("Type mismatch")),
    };
    ReportCellList cells(2);
    for (const Variant& value : values) {
        // Texts other than the name are shown as they are, so value and cell text agree;
        // everything else, the name included, is shown as "Shown". Slot 11 therefore needs two
        // different texts, while slot 12 has one text in both roles.
        const QString shown = value.IsString() && value.Text() != name ? value.Text() : QStringLiteral("Shown");
        const Variant other(qint32(7));
        // The store is given pointers, and the second value is gone when this round ends, so it
        // must have taken what it needs by the time AppendRow returns.
        cells.AppendRow({&value, &other}, {shown, QStringLiteral("7")});
    }
    ASSERT_EQ(cells.RowCount(), qint32(std::size(values)));
    for (qint32 slot = 0; slot < cells.RowCount(); ++slot) {
        const Variant& stored = values[slot];
        const Variant back = cells.Value(1, slot);
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_EQ(back.Type(), stored.Type());
        if (stored.IsString()) {
            EXPECT_EQ(back.Text(), stored.Text());
        } else if (stored.IsError()) {
            EXPECT_EQ(back.ErrorNumber(), 13);
        } else if (stored.Type() == VariantType::Currency) {
            // Compared as whole currency units, since a comparison through a double would hide a
            // wrong last digit.
            EXPECT_EQ(back.ToCurrencyUnits(), stored.ToCurrencyUnits());
        } else {
            // Comparing bits demands the exact number back, with no rounding and with the sign of
            // a zero kept.
            EXPECT_EQ(std::bit_cast<quint64>(back.NumericValue()), std::bit_cast<quint64>(stored.NumericValue()));
        }
        EXPECT_EQ(cells.Value(2, slot).ToLong(), 7);
        EXPECT_EQ(cells.Text(2, slot), QStringLiteral("7"));
    }
    EXPECT_EQ(cells.Text(1, 11), QStringLiteral("Shown"));
    EXPECT_EQ(cells.Text(1, 12), QStringLiteral("As shown"));
    // Slots end at RowCount() - 1 and columns at 2, so each of these calls is one step too far and
    // must throw.
    EXPECT_THROW(cells.Value(1, cells.RowCount()), LbxError);
    EXPECT_THROW(cells.Value(3, 0), LbxError);
}

// The texts of many rows, longer and shorter than the first that sized the room, read back as
// they went in however often the room grew, in a store used again for a second load.
TEST(ReportListsTest, ManyTextsReadBackAfterTheRoomGrowsAndTheStoreIsUsedAgain)
{
    // Every seventh row is empty and the rest vary in length: row 27 gives 27 times "b" and then
    // "27", 29 characters, while row 40 gives just "40".
    const auto textOf = [](qint32 row) {
        return row % 7 == 0 ? QString() : QString(QChar(u'a' + row % 26)).repeated(row % 40) + QString::number(row);
    };
    ReportCellList cells(2);
    // Both expectations are far below the 5000 rows added, so the store has to grow in each pass.
    // The second pass also shows that Reset drops the old rows, or the count would be 10000.
    for (const qint64 expected : {qint64(0), qint64(10)}) {
        cells.Reset(2);
        cells.Reserve(expected);
        constexpr qint32 Rows = 5000;
        for (qint32 row = 0; row < Rows; ++row) {
            const Variant shown(textOf(row));
            // The value is a text of its own, kept beside the cell texts.
            const Variant value(textOf(row + 1) + u'!');
            // The first column's value differs from its text and the second column's is the same
            // as its text, so both ways of keeping a text are mixed in every row.
            cells.AppendRow({&value, &shown}, {textOf(row), textOf(row)});
        }
        ASSERT_EQ(cells.RowCount(), Rows);
        // Read back only after the last row is in, so that early texts have been through every
        // growth of the store.
        for (qint32 row = 0; row < Rows; ++row) {
            ASSERT_EQ(cells.Text(1, row), textOf(row)) << "row " << row << ", expecting " << expected;
            ASSERT_EQ(cells.Value(1, row).Text(), textOf(row + 1) + u'!') << "row " << row;
            ASSERT_EQ(cells.Value(2, row).Text(), textOf(row)) << "row " << row;
        }
    }
}

TEST(ReportListsTest, CellTextsByColumnKind)
{
    // Date texts follow the current locale; this one puts the day first, as the expected texts do.
    RegionalSettings::SetCurrent(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const double signIn = 46024 + 0.5; // 2 January 2026 at 12:00
    struct Case
    {
        qint16 kind;
        Variant value;
        QString text;
    };
    // Names are stored in a coded form: "!" parts surname from first name, and a leading "~" turns
    // into brackets. A name column holding a number just shows the number, the date and time of
    // day 366 shows nothing, and the unknown kind 99 falls back to plain text.
    const Case cases[] = {
        {ReportFieldInfo::ShortTime, Variant::FromDate(signIn), QStringLiteral("12:00")},
        {ReportFieldInfo::ShortDate, Variant::FromDate(signIn), QStringLiteral("02/01/2026")},
        {ReportFieldInfo::VisitorName, Variant("Smith!John"), QStringLiteral("Smith, John")},
        {ReportFieldInfo::StaffName, Variant("~Guest"), QStringLiteral("(Guest)")},
        {ReportFieldInfo::VisitorName, Variant(qint32(7)), QStringLiteral("7")},
        {ReportFieldInfo::DateAndTime, Variant::FromDate(signIn), QStringLiteral("02/01/2026 12:00")},
        {ReportFieldInfo::DateAndTime, Variant::FromDate(366.9), QString()},
        {ReportFieldInfo::PlainText, Variant(qint32(42)), QStringLiteral("42")},
        {ReportFieldInfo::PlainText, Variant(qint32(0)), QStringLiteral("0")},
        {ReportFieldInfo::PlainText, Variant(qint16(-7)), QStringLiteral("-7")},
        {ReportFieldInfo::PlainText, Variant(std::numeric_limits<qint32>::min()), QStringLiteral("-2147483648")},
        {ReportFieldInfo::PlainText, Variant(std::numeric_limits<qint32>::max()), QStringLiteral("2147483647")},
        {ReportFieldInfo::PlainText, Variant(2.5), QStringLiteral("2.5")},
        {99, Variant("as text"), QStringLiteral("as text")},
    };
    for (const Case& c : cases) {
        ReportFieldInfo column;
        column.FieldType = c.kind;
        EXPECT_EQ(column.CellTextOf(c.value), c.text) << "kind " << c.kind;
    }
    // A load writes each cell's text over the last one's, in the room that text has when it is its
    // own; a text another string shares is left as it is.
    ReportDateTexts texts;
    // Longer than every expected text, so the first write must also shorten it and leave no old
    // characters at the end.
    QString room = QString::fromLatin1("a longer text than any cell text of the table");
    for (const Case& c : cases) {
        ReportFieldInfo column;
        column.FieldType = c.kind;
        column.CellTextOf(c.value, texts, room);
        EXPECT_EQ(room, c.text) << "kind " << c.kind << " written over the last text";
        const QString kept = room;
        // Qt strings share their characters until one is changed, so here room, kept and shared
        // all use the same ones. The two copies end with the round, which leaves room free of them
        // for the next case.
        QString shared = kept;
        column.CellTextOf(c.value, texts, shared);
        EXPECT_EQ(shared, c.text) << "kind " << c.kind << " written over a shared text";
        EXPECT_EQ(kept, c.text);
    }
    // Qt treats a null string and an empty one as equal, so this asks only that a null value shows
    // no text.
    for (qint16 kind : {1, 2, 3, 4, 11, 13}) {
        ReportFieldInfo column;
        column.FieldType = kind;
        EXPECT_EQ(column.CellTextOf(Variant::Null()), QString()) << "null in kind " << kind;
    }
    // The settings outlive the test, so they are put back for those that run after it. The checks
    // above are EXPECTs, which go on after a failure, so a wrong text does not skip this.
    RegionalSettings::ResetToSystem();
}

// A load makes each date and time text once; what it shows is what formatting each value anew
// shows, in the locale of the load.
TEST(ReportListsTest, TheTextsKeptForALoadAreThoseOfEachValue)
{
    ReportDateTexts texts;
    ReportFieldInfo column;
    column.FieldType = ReportFieldInfo::DateAndTime;
    const double day = 46024; // 2 January 2026
    const double second = 1.0 / 86400;
    struct Case
    {
        double value;
        QString uk;
    };
    // Picked to catch a text kept for the wrong value: the same minute 59 seconds on, the minute
    // after it, the same time on another day, and another time on the first day. Seconds are cut
    // off and not rounded, so 12:00:59 still shows 12:00.
    const Case cases[] = {
        {day + 0.5, QStringLiteral("02/01/2026 12:00")},
        {day + 0.5 + 59 * second, QStringLiteral("02/01/2026 12:00")},
        {day + 0.5 + 60 * second, QStringLiteral("02/01/2026 12:01")},
        {day + 1 + 0.5, QStringLiteral("03/01/2026 12:00")},
        {day + 0.25, QStringLiteral("02/01/2026 06:00")},
    };
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        RegionalSettings::SetCurrent(locale);
        // Has to follow the change of locale: texts kept from the British round would otherwise
        // turn up in the American one.
        texts.BeginLoad();
        for (const Case& c : cases) {
            const Variant value = Variant::FromDate(c.value);
            // The call without the kept texts formats the value anew, so it serves as the expected
            // text in either locale.
            EXPECT_EQ(column.CellTextOf(value, texts), column.CellTextOf(value)) << locale.name().toStdString();
        }
    }
    RegionalSettings::SetCurrent(QLocale(QLocale::English, QLocale::UnitedKingdom));
    texts.BeginLoad();
    // Here the texts are spelled out, because the comparison above would also pass if both calls
    // were wrong in the same way.
    for (const Case& c : cases)
        EXPECT_EQ(column.CellTextOf(Variant::FromDate(c.value), texts), c.uk);
    RegionalSettings::ResetToSystem();
}

} // namespace
