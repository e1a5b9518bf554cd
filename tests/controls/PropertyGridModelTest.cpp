// The property grid's rows apart from any window: adding, finding, clearing and removing rows,
// the hit test, scrolling, and the rules for values, their texts and the editors.
#include "controls/PropertyGridModel.h"
#include "ErrorNumber.h"
#include "controls/PropertyGridRules.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Every height, top and row count expected below is worked out from this value.
constexpr qint32 RowHeight = 300;

// The name width of 500 lies under the column's starting width of 1000, so the column keeps 1000
// however many rows are added.
PropertyGridModel ModelWithRows(int count)
{
    PropertyGridModel model(RowHeight);
    for (int i = 1; i <= count; ++i) {
        model.AddRow(QStringLiteral("Row %1").arg(i), FieldType::Text, 10, RowHeight, 500);
    }
    return model;
}

} // namespace

TEST(PropertyGridModel, RowsAreNumberedFromOneAndTheNameColumnOnlyGrows)
{
    PropertyGridModel model(RowHeight);
    EXPECT_EQ(model.NameWidth(), 1000);
    EXPECT_EQ(model.AddRow(QStringLiteral("Name"), FieldType::Text, 20, RowHeight, 400), 1);
    EXPECT_EQ(model.NameWidth(), 1000);
    EXPECT_EQ(model.AddRow(QStringLiteral("Department"), FieldType::List, 0, RowHeight, 1200.4), 2);
    // The column comes out wider than the text, 1230 for 1200.4, and is a whole number.
    EXPECT_EQ(model.NameWidth(), 1230);
    model.AddRow(QStringLiteral("X"), FieldType::Int, 5, RowHeight, 100);
    EXPECT_EQ(model.NameWidth(), 1230);
    EXPECT_EQ(model.Rows(), 3);
    const GridRow& row = model.Row(2);
    EXPECT_EQ(row.Number, 2);
    EXPECT_EQ(row.Type, FieldType::List);
    EXPECT_TRUE(row.Value.IsEmpty());
    EXPECT_EQ(row.ListBoxNumber, 0);
    // The width grows in AddRow only; a new name written straight into a row does not measure it
    // again.
    model.Row(2).Name = QStringLiteral("A much longer name than before");
    EXPECT_EQ(model.NameWidth(), 1230);
}

// Rows 1 and 3 differ only in case, and the search stops at row 1. Zero can stand for "not found"
// because row numbers start at one.
TEST(PropertyGridModel, NamesAreFoundWithoutRegardToCaseAndTheFirstWins)
{
    PropertyGridModel model(RowHeight);
    model.AddRow(QStringLiteral("Name"), FieldType::Text, 20, RowHeight, 0);
    model.AddRow(QStringLiteral("Email"), FieldType::Text, 20, RowHeight, 0);
    model.AddRow(QStringLiteral("NAME"), FieldType::Text, 20, RowHeight, 0);
    EXPECT_EQ(model.FindRowIndex(QStringLiteral("name")), 1);
    EXPECT_EQ(model.FindRowIndex(QStringLiteral("eMail")), 2);
    EXPECT_EQ(model.FindRowIndex(QStringLiteral("Mobile")), 0);
}

TEST(PropertyGridModel, RowNumbersOutsideTheRowsAreRefused)
{
    PropertyGridModel model = ModelWithRows(3);
    // Row accepts index 0 although no added row has it, while DeleteRow refuses it. The valid
    // range is thus 0 to 3 for reading and 1 to 3 for deleting.
    EXPECT_NO_THROW(model.Row(0));
    EXPECT_NO_THROW(model.Row(3));
    for (int index : {-1, 4}) {
        EXPECT_EQ(ErrorNumberOf([&] { model.Row(index); }), LbxError::SubscriptOutOfRange) << index;
    }
    for (int index : {0, 4}) {
        EXPECT_EQ(ErrorNumberOf([&] { model.DeleteRow(index); }), LbxError::SubscriptOutOfRange) << index;
    }
    EXPECT_EQ(model.Rows(), 3);
}

// After row 2 goes, the old row 3 is reached by index 2 but keeps its Number of 3 and its memo
// box. A row's Number may therefore differ from its index once something has been deleted.
TEST(PropertyGridModel, DeletingARowMovesTheLaterRowsUp)
{
    PropertyGridModel model = ModelWithRows(5);
    model.Row(3).Value = Variant(QStringLiteral("third"));
    model.Row(3).MemoBoxNumber = 4;
    model.DeleteRow(2);
    EXPECT_EQ(model.Rows(), 4);
    EXPECT_EQ(model.Row(2).Value.ToText(), QStringLiteral("third"));
    EXPECT_EQ(model.Row(2).Number, 3);
    EXPECT_EQ(model.Row(2).MemoBoxNumber, 4);
    EXPECT_EQ(ErrorNumberOf([&] { model.Row(5); }), LbxError::SubscriptOutOfRange);
}

// Each row first gets a text, so a type that ClearValues passed over would keep it and fail. An
// empty list is -1, not 0.
TEST(PropertyGridModel, ClearingValuesGivesEachTypeItsEmptyValue)
{
    const struct Case
    {
        FieldType type;
        Variant cleared;
    } cases[] = {
        {FieldType::Text, Variant(QString())}, {FieldType::Date, Variant(qint32{0})},
        {FieldType::YesNo, Variant(false)},    {FieldType::List, Variant(qint32{-1})},
        {FieldType::Info, Variant(QString())}, {FieldType::Int, Variant(qint32{0})},
        {FieldType::Memo, Variant(QString())}, {FieldType::Dir, Variant(QString())},
        {FieldType::File, Variant(QString())}, {FieldType::Custom, Variant(QString())},
    };
    PropertyGridModel model(RowHeight);
    for (const Case& c : cases) {
        const qint16 row = model.AddRow(QStringLiteral("r"), c.type, 0, RowHeight, 0);
        model.Row(row).Value = Variant(QStringLiteral("something"));
    }
    model.ClearValues();
    for (int i = 0; i < 10; ++i) {
        // Rows count from one and the table from zero, hence the shift.
        const Variant& value = model.Row(i + 1).Value;
        // The type is compared apart from the value, so a cleared date must be a number and not
        // merely something that looks empty.
        EXPECT_EQ(value.Type(), cases[i].cleared.Type()) << i;
        EXPECT_TRUE(VariantEquals(value, cases[i].cleared)) << i;
    }
}

// Clear resets the rows, the list and suggestion boxes, the edit mode and the top row, but memo
// box 1 stays counted. The next memo box is therefore number 2.
TEST(PropertyGridModel, ClearLeavesNoRowsAndCountsOnlyThePreMadeMemoBox)
{
    PropertyGridModel model = ModelWithRows(3);
    model.NewListBox(1);
    model.NewSuggestionBox(2);
    EXPECT_EQ(model.NewMemoBox(3), 1);
    model.SetEditMode(true);
    model.SetTopRow(2);
    model.Clear();
    EXPECT_EQ(model.Rows(), 0);
    EXPECT_EQ(model.ListBoxCount(), 0);
    EXPECT_EQ(model.SuggestionBoxCount(), 0);
    EXPECT_EQ(model.MemoBoxCount(), 1);
    EXPECT_FALSE(model.EditMode());
    EXPECT_EQ(model.TopRow(), 0);
    model.AddRow(QStringLiteral("Notes"), FieldType::Memo, 0, 900, 0);
    EXPECT_EQ(model.NewMemoBox(1), 2);
}

// With a height of 2000, rows 1 to 7 start at 0 to 1800 and count, though row 7 ends at 2100. Row
// 8 would start at 2100 and does not. Rows below the edge still get their tops, such as 3300 for
// row 12.
TEST(PropertyGridModel, RowsFromTheTopRowAreLaidOutAndThoseStartingInsideCountAsVisible)
{
    PropertyGridModel model = ModelWithRows(12);
    EXPECT_EQ(model.LayOutRows(2000), 7);
    EXPECT_EQ(model.TopRow(), 1);
    EXPECT_EQ(model.Row(7).Top, 1800);
    EXPECT_EQ(model.Row(12).Top, 3300);
    model.SetTopRow(4);
    EXPECT_EQ(model.LayOutRows(2000), 7);
    // Rows before the top row get this fixed mark in place of a real position.
    EXPECT_EQ(model.Row(3).Top, PropertyGridModel::AboveTop);
    EXPECT_EQ(model.Row(4).Top, 0);
    // Two rows below top row 4, so 2 × 300.
    EXPECT_EQ(model.RowTopOf(6), 600);
}

// The height is divided by 300 and rounded, not cut off: 150 gives 0.5 and so 0, 450 gives 1.5 and
// so 2, and 2000 gives 6.67 and so 7.
TEST(PropertyGridModel, RowsThatFitRoundHalvesToEven)
{
    const PropertyGridModel model(RowHeight);
    EXPECT_EQ(model.RowsThatFit(149), 0);
    EXPECT_EQ(model.RowsThatFit(150), 0);
    EXPECT_EQ(model.RowsThatFit(151), 1);
    EXPECT_EQ(model.RowsThatFit(450), 2);
    EXPECT_EQ(model.RowsThatFit(2000), 7);
}

// The cell includes its left edge 1075 and the right edge 3000. A row includes its top but not its
// bottom, so y = 300 belongs to row 2 and y = 900 lies below row 3. Points in the name column give
// 0.
TEST(PropertyGridModel, TheHitTestFindsTheRowWhoseValueCellHoldsThePoint)
{
    PropertyGridModel model = ModelWithRows(3);
    model.UpdateValueLeft(15);
    model.LayOutRows(2000);
    ASSERT_EQ(model.ValueLeft(), 1075);
    const struct Case
    {
        double x, y;
        qint16 row;
    } cases[] = {
        {1075, 0, 1},   {3000, 299.9, 1}, {3000, 300, 2}, {1100, 899, 3},
        {1100, 900, 0}, {1074, 100, 0},   {3001, 100, 0}, {2000, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.FindRow(c.x, c.y, 3000), c.row) << c.x << "," << c.y;
    }
    model.SetTopRow(2);
    // No new layout is made after the top row changes; the hit test has to follow the new top row
    // at once, otherwise y = 10 would still give row 1.
    EXPECT_EQ(model.FindRow(2000, 10, 3000), 2);
}

// The result tells whether the top row had to move. Row 8 is the last of the eight in view, so
// nothing moves; row 20 is not, and the top becomes 20 - 4 = 16, which shows rows 16 to 23.
TEST(PropertyGridModel, EnsuringARowIsVisibleCentresItAndStopsAtTheFirstRow)
{
    PropertyGridModel model = ModelWithRows(30);
    model.SetTopRow(1);
    model.SetVisibleRows(8);
    EXPECT_FALSE(model.EnsureRowVisible(8));
    EXPECT_TRUE(model.EnsureRowVisible(20));
    EXPECT_EQ(model.TopRow(), 16);
    EXPECT_TRUE(model.IsRowVisible(16));
    EXPECT_TRUE(model.IsRowVisible(23));
    EXPECT_FALSE(model.IsRowVisible(24));
    model.SetTopRow(10);
    // Centring would give 2 - 4 = -2, which is held at row 1.
    EXPECT_TRUE(model.EnsureRowVisible(2));
    EXPECT_EQ(model.TopRow(), 1);
    // Half of 7 visible rows is 3.5, which rounds to 4.
    model.SetVisibleRows(7);
    model.EnsureRowVisible(20);
    EXPECT_EQ(model.TopRow(), 16);
}

// Only the first row's type decides: a custom row followed by a read-only one still gives 2. Row 2
// must exist, so a lone read-only row gives 1, and so does an empty grid, where the caller still
// has to check that there is a row.
TEST(PropertyGridModel, EditingStartsOnRowTwoBehindAReadOnlyOrCustomFirstRow)
{
    const struct Case
    {
        std::vector<FieldType> types;
        int first;
    } cases[] = {
        {{FieldType::Info, FieldType::Text, FieldType::Date}, 2},
        {{FieldType::Custom, FieldType::Info}, 2},
        {{FieldType::Text, FieldType::Info}, 1},
        {{FieldType::Info}, 1},
        {{}, 1},
    };
    for (const Case& c : cases) {
        PropertyGridModel model(RowHeight);
        for (FieldType type : c.types) {
            model.AddRow(QStringLiteral("r"), type, 0, RowHeight, 0);
        }
        EXPECT_EQ(model.FirstRowToEdit(), c.first) << c.types.size();
    }
}

namespace {

// Date texts depend on the regional settings, which are shared by the process. The fixture fixes
// them to the United Kingdom, day before month, and puts the system's back afterwards.
class PropertyGridRulesTest : public ::testing::Test
{
protected:
    void SetUp() override { RegionalSettings::SetCurrent(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void TearDown() override { RegionalSettings::ResetToSystem(); }
};

} // namespace

// Rounding goes down and not towards zero, so -12.3 is stored as -13. Spaces around the number are
// allowed; text that is no number, or no text, gives no value at all.
TEST_F(PropertyGridRulesTest, IntegerRowsStoreTheNumberRoundedDown)
{
    using PropertyGridRules::EditedValue;
    const struct Case
    {
        QString text;
        std::optional<double> stored;
    } cases[] = {
        {QStringLiteral("12.7"), 12.0}, {QStringLiteral("-12.3"), -13.0},      {QStringLiteral("5.0"), 5.0},
        {QStringLiteral(" 42 "), 42.0}, {QStringLiteral("abc"), std::nullopt}, {QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto value = EditedValue(FieldType::Int, c.text);
        // An ASSERT, since the lines below read both optionals.
        ASSERT_EQ(value.has_value(), c.stored.has_value()) << c.text.toStdString();
        if (value) {
            // The stored value is a Double even though it is a whole number.
            EXPECT_EQ(value->Type(), VariantType::Double);
            EXPECT_EQ(value->ToDouble(), *c.stored);
        }
    }
    // 5 edited to 5.0 shows the same text: no change.
    EXPECT_FALSE(PropertyGridRules::IsChange(Variant(qint32{5}), *EditedValue(FieldType::Int, QStringLiteral("5.0"))));
    // A different shown text does count as a change.
    EXPECT_TRUE(PropertyGridRules::IsChange(Variant(qint32{5}), *EditedValue(FieldType::Int, QStringLiteral("6"))));
}

TEST_F(PropertyGridRulesTest, EachTypeStoresItsEditorsTextItsOwnWay)
{
    using PropertyGridRules::EditedValue;
    for (FieldType type : {FieldType::Text, FieldType::List, FieldType::Memo, FieldType::Dir, FieldType::File}) {
        EXPECT_EQ(EditedValue(type, QStringLiteral("abc"))->ToText(), QStringLiteral("abc"));
    }
    // These types take nothing from an editor's text, whatever it says.
    for (FieldType type : {FieldType::YesNo, FieldType::Info, FieldType::Custom}) {
        EXPECT_FALSE(EditedValue(type, QStringLiteral("abc")).has_value());
    }
    // Read with the day first: 12 May, not 5 December.
    const auto date = EditedValue(FieldType::Date, QStringLiteral("12/05/2024"));
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->ToDate(), DateSerial::FromDate(QDate(2024, 5, 12)));
    EXPECT_FALSE(EditedValue(FieldType::Date, QStringLiteral("soon")).has_value());
}

// A date shows only when it lies after day zero, so 0 and -3 give an empty cell, and a time of
// half a day is left out. For Yes/No, -1 counts as true and a text that is neither shows as No. A
// memo's text is not shown in its cell.
TEST_F(PropertyGridRulesTest, CellsShowDatesAfterDayZeroAndYesForTrue)
{
    using PropertyGridRules::CellText;
    const double may12 = DateSerial::FromDate(QDate(2024, 5, 12));
    const struct Case
    {
        FieldType type;
        Variant value;
        QString shown;
    } cases[] = {
        {FieldType::Date, Variant(), QString()},
        {FieldType::Date, Variant(QString()), QString()},
        {FieldType::Date, Variant(qint32{0}), QString()},
        {FieldType::Date, Variant::FromDate(-3), QString()},
        {FieldType::Date, Variant::FromDate(may12), QStringLiteral("12/05/2024")},
        {FieldType::Date, Variant::FromDate(may12 + 0.5), QStringLiteral("12/05/2024")},
        {FieldType::YesNo, Variant(true), QStringLiteral("Yes")},
        {FieldType::YesNo, Variant(qint16{-1}), QStringLiteral("Yes")},
        {FieldType::YesNo, Variant(false), QStringLiteral("No")},
        {FieldType::YesNo, Variant(qint16{0}), QStringLiteral("No")},
        {FieldType::YesNo, Variant(QStringLiteral("maybe")), QStringLiteral("No")},
        {FieldType::Int, Variant(12.0), QStringLiteral("12")},
        {FieldType::List, Variant(qint32{-1}), QStringLiteral("-1")},
        {FieldType::Text, Variant::Null(), QString()},
        {FieldType::Memo, Variant(QStringLiteral("notes")), QString()},
    };
    for (const Case& c : cases) {
        // CellText is given a row that belongs to no model; the type and the value are all that is
        // set.
        GridRow row;
        row.Type = c.type;
        row.Value = c.value;
        EXPECT_EQ(CellText(row), c.shown) << static_cast<int>(c.type) << " " << c.shown.toStdString();
    }
}

// The editor opens with the same text as the cell, so day zero opens empty instead of as a date.
TEST_F(PropertyGridRulesTest, DateEditorsOpenEmptyForNoDateAndTakeOnlyDigitsAndSlashes)
{
    GridRow row;
    row.Type = FieldType::Date;
    row.Value = Variant(qint32{0});
    EXPECT_EQ(PropertyGridRules::EditorText(row), QString());
    row.Value = Variant::FromDate(DateSerial::FromDate(QDate(2024, 5, 12)));
    EXPECT_EQ(PropertyGridRules::EditorText(row), QStringLiteral("12/05/2024"));

    // The backspace character is in the list because a filter that refused it would stop the user
    // from deleting.
    for (QChar c : QStringLiteral("0123456789/\b")) {
        EXPECT_TRUE(PropertyGridRules::DateEditorAccepts(c));
    }
    for (QChar c : QStringLiteral("a+-?. ")) {
        EXPECT_FALSE(PropertyGridRules::DateEditorAccepts(c));
    }
    // The shift goes by calendar days and so crosses months and years; the day before 1 March 2024
    // is 29 February, as 2024 is a leap year.
    EXPECT_EQ(PropertyGridRules::ShiftDate(QStringLiteral("31/12/2023"), 1), QStringLiteral("01/01/2024"));
    EXPECT_EQ(PropertyGridRules::ShiftDate(QStringLiteral("01/03/2024"), -1), QStringLiteral("29/02/2024"));
    EXPECT_FALSE(PropertyGridRules::ShiftDate(QStringLiteral("nonsense"), 1).has_value());
}

// The stored form is pairs of description and pattern split by bars. Each pair becomes
// "description (patterns)", semicolons between patterns turn into spaces, pairs are joined by two
// semicolons, and *.* becomes a plain *.
TEST(PropertyGridRules, FileFiltersBecomeTheDialogsForm)
{
    using PropertyGridRules::FileDialogFilter;
    EXPECT_EQ(FileDialogFilter(QStringLiteral("All Files|*.*")), QStringLiteral("All Files (*)"));
    EXPECT_EQ(FileDialogFilter(QStringLiteral("CSV files|*.csv|Pictures|*.jpg;*.gif")),
              QStringLiteral("CSV files (*.csv);;Pictures (*.jpg *.gif)"));
    // A description without a pattern after it is dropped, and the pairs before it are kept.
    EXPECT_EQ(FileDialogFilter(QStringLiteral("Text|*.txt|Dangling")), QStringLiteral("Text (*.txt)"));
}
