// The number, logic and conversion functions, called through expressions as a field calls them,
// under a pinned day-first locale and under a comma-decimal one.
#include "ExpressionTestSupport.h"

#include "foundation/DateSerial.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace ExpressionTestSupport;

namespace {

// Evaluates expressions and compares both the text and the variant type of each result, since a
// Long 12 and a String "12" read the same. ExpectResults handles the rows that must succeed and
// ExpectFailures those that must end in a message. Tests whose numbers or dates depend on regional
// settings pin a locale first, because the settings decide how texts are read and how results are
// shown.
struct Case
{
    QString expression;
    QString text;
    VariantType type;
};

// The adapter is needed only by rows that name a field. The first row that fails to evaluate ends
// the whole table.
void ExpectResults(const std::vector<Case>& cases, ExpressionAdapter* adapter = nullptr)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const Outcome outcome = Evaluate(c.expression, adapter);
        // A failed outcome carries its message as its text, so printing it shows why the
        // evaluation stopped.
        ASSERT_TRUE(outcome.ok) << outcome.Text().toStdString();
        EXPECT_EQ(outcome.Text(), c.text);
        EXPECT_EQ(outcome.value.Type(), c.type);
    }
}

// Evaluates without an adapter, so the rows can use literals and functions but no fields.
void ExpectFailures(const std::vector<std::pair<QString, QString>>& cases)
{
    for (const auto& [expression, message] : cases) {
        SCOPED_TRACE(expression.toStdString());
        const Outcome outcome = Evaluate(expression);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.Text(), message);
    }
}

} // namespace

TEST(NumberFunctionsTest, LargestSmallestAndChoice)
{
    const PinnedLocale locale(BritishEnglish());
    MapAdapter adapter;
    // As texts, "12" would sort before "2". The expected maximum of 12 shows that numeric texts
    // are compared as numbers, although the chosen one is returned as the String it was.
    adapter.Set("SMALL", "2");
    adapter.Set("LARGE", "12");
    // On a tie the first argument wins and keeps its type: Max(1.0,1) is a Double and Max(1,1.0) a
    // Long. True counts as -1, so Max(-1,True) is such a tie.
    ExpectResults(
        {
            {"Max(2,12,5)", "12", VariantType::Long},
            {"Min(2,12,5)", "2", VariantType::Long},
            {"Max(1.0,1)", "1", VariantType::Double},
            {"Max(1,1.0)", "1", VariantType::Long},
            {"Min(2.5,3)", "2.5", VariantType::Double},
            {"Max(SMALL,LARGE)", "12", VariantType::String},
            {"Min(SMALL,LARGE)", "2", VariantType::String},
            {"Max(-1,True)", "-1", VariantType::Long},
            {"IIf(False,1,\"b\")", "b", VariantType::String},
            {"IIf(2>1,\"yes\",0)", "yes", VariantType::String},
        },
        &adapter);
}

TEST(NumberFunctionsTest, IntRoundsHalvesToEven)
{
    const PinnedLocale locale(BritishEnglish());
    // A half goes to the even neighbour: 7.5 to 8, 6.5 to 6 and -2.5 to -2. A text that is neither
    // number nor date gives 0 as an Integer, not a Long. Dates convert by their serial number, in
    // which 01/01/1900 is 2, so noon on that day is 2.5 and gives 2, while noon on the next is 3.5
    // and gives 4.
    ExpectResults({
        {"Int(7.5)", "8", VariantType::Long},
        {"Int(6.5)", "6", VariantType::Long},
        {"Int(-2.5)", "-2", VariantType::Long},
        {"Int(\"12\")", "12", VariantType::Long},
        {"Int(\"12.5\")", "12", VariantType::Long},
        {"Int(\"abc\")", "0", VariantType::Integer},
        {"Int(\"\")", "0", VariantType::Integer},
        {"Int(True)", "-1", VariantType::Long},
        {"Int(\"02/01/1900\")", "3", VariantType::Long},
        {"Int(ToDate(\"01/01/1900 12:00\"))", "2", VariantType::Long},
        {"Int(ToDate(\"02/01/1900 12:00\"))", "4", VariantType::Long},
    });
    // The value does not fit the 32 bits of a Long.
    ExpectFailures({{"Int(10000000000)", "Overflow"}});
}

TEST(NumberFunctionsTest, DateTestsAndConversion)
{
    const PinnedLocale locale(BritishEnglish());
    // A date text has to exist in the calendar: 2024 has a 29 February but no 31st. A time alone
    // passes as a date. A plain number does not, even though ToDate accepts one as a serial
    // number. Adding 1 moves on by a day and keeps the Date type.
    ExpectResults({
        {"IsDate(\"31/02/2024\")", "False", VariantType::Boolean},
        {"IsDate(\"29/02/2024\")", "True", VariantType::Boolean},
        {"IsDate(\"12:30\")", "True", VariantType::Boolean},
        {"IsDate(5)", "False", VariantType::Boolean},
        {"IsDate(Now())", "True", VariantType::Boolean},
        {"IsDate(\"\")", "False", VariantType::Boolean},
        {"ToDate(\"29/02/2024\")", "29/02/2024", VariantType::Date},
        {"ToDate(2)", "01/01/1900", VariantType::Date},
        {"ToDate(\"29/02/2024\")+1", "01/03/2024", VariantType::Date},
    });
    // Text that is no date is a mismatch, while a number past the last day of the year 9999 is out
    // of range.
    ExpectFailures({{"ToDate(\"abc\")", "Type mismatch"}, {"ToDate(3000000)", "Overflow"}});
}

TEST(NumberFunctionsTest, Hexadecimal)
{
    // The width pads with zeros and never cuts. FromHex returns a String and reads eight digits as
    // a signed 32-bit value, so "FFFFFFFF" is -1 while "FFFF" stays 65535. A number is first
    // turned into text: 255 is read as hexadecimal digits, 2*256 + 5*16 + 5 = 597.
    ExpectResults({
        {"Hex(255)", "FF", VariantType::String},
        {"Hex(0)", "0", VariantType::String},
        {"Hex(-1)", "FFFFFFFF", VariantType::String},
        {"Hex(10,1)", "A", VariantType::String},
        {"Hex(255,4)", "00FF", VariantType::String},
        {"Hex(1,2,3)", "002", VariantType::String},
        {"Hex(Asc(\"A\"))", "41", VariantType::String},
        {"FromHex(\"FF\")", "255", VariantType::String},
        {"FromHex(\"ff\")", "255", VariantType::String},
        {"FromHex(\"7FFFFFFF\")", "2147483647", VariantType::String},
        {"FromHex(\"FFFFFFFF\")", "-1", VariantType::String},
        {"FromHex(\"80000000\")", "-2147483648", VariantType::String},
        {"FromHex(\"0010\")", "16", VariantType::String},
        {"FromHex(\"FFFF\")", "65535", VariantType::String},
        {"FromHex(\"00000000FF\")", "255", VariantType::String},
        {"FromHex(255)", "597", VariantType::String},
    });
    // Leading zeros are free, as the ten digits of "00000000FF" show above, but nine significant
    // digits overflow. Blanks are not skipped, and a width of 40000 is beyond 16 bits.
    ExpectFailures({
        {"Hex(1.5)", "Hex expects argument 1 to be an integer"},
        {"Hex(1,40000)", "Overflow"},
        {"FromHex(\"\")", "Type mismatch"},
        {"FromHex(\"G1\")", "Type mismatch"},
        {"FromHex(\" FF\")", "Type mismatch"},
        {"FromHex(\"100000000\")", "Overflow"},
    });
}

TEST(NumberFunctionsTest, UnderADecimalCommaLocale)
{
    const PinnedLocale locale(German());
    MapAdapter adapter;
    // The decimal comma belongs to texts and results only. Number literals in an expression keep
    // the point, since a comma separates arguments there.
    adapter.Set("SMALL", "2,5");
    adapter.Set("LARGE", "12");
    // Min(2.5,3) is written with a point and shown as "2,5". Int(SMALL) reads "2,5" as two and a
    // half and rounds it to the even 2.
    ExpectResults(
        {
            {"Max(SMALL,LARGE)", "12", VariantType::String},
            {"Min(SMALL,LARGE)", "2,5", VariantType::String},
            {"Min(2.5,3)", "2,5", VariantType::Double},
            {"Int(\"7,5\")", "8", VariantType::Long},
            {"Int(SMALL)", "2", VariantType::Long},
            {"Int(ToDate(\"02.01.1900\"))", "3", VariantType::Long},
            {"IsDate(\"29.02.2024\")", "True", VariantType::Boolean},
            {"IsDate(\"31.02.2024\")", "False", VariantType::Boolean},
            {"ToDate(\"29.02.2024\")", "29.02.2024", VariantType::Date},
        },
        &adapter);
}
