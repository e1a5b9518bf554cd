// The keyword table and the built-in function catalogue: their contents and how names are found.
#include "expressions/Tokens.h"

#include "foundation/LbxError.h"

#include <QSet>
#include <gtest/gtest.h>

// Checks the two process-wide tables behind the expression language, keywords and built-in
// functions, by looking names up and by walking the records in order. InitTokens rebuilds both
// tables, so the tests that count or add entries call it first, and the one that fills them up
// calls it again to leave them as it found them.
TEST(TokensTest, FindsNamesWithoutRegardToCase)
{
    // Several names can lead to one function: "LeftString" and "Left" are separate records with
    // the number 3. The record keeps its own spelling whatever case was asked for. Part of a name
    // or a trailing blank finds nothing.
    const struct
    {
        QString name;
        QString found; // the record's name, empty for none
        qint32 id;
    } cases[] = {
        {"LEFTSTRING", "LeftString", 3},
        {"left", "Left", 3},
        {"TimeSerial", "TimeSerial", 39},
        {"mod11", "Mod11", 69},
        {"SBTELEPEN", "SBTelepen", 68},
        {"ToDate", "ToDate", 41},
        {"", "", 0},
        {"Lef", "", 0},
        {"Left ", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const ExprFunction* function = Tokens::FindFunction(c.name);
        if (c.found.isEmpty()) {
            EXPECT_EQ(function, nullptr);
            continue;
        }
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->Name, c.found);
        EXPECT_EQ(function->Id, c.id);
    }
    EXPECT_EQ(Tokens::FindFunction(u"timeserial")->NumArgs, 3);
    // A keyword is found as its number and 0 means none, so 0 cannot serve as a keyword's number.
    EXPECT_EQ(Tokens::FindKeyword(u"true"), 10);
    EXPECT_EQ(Tokens::FindKeyword(u"FALSE"), 11);
    EXPECT_EQ(Tokens::FindKeyword(u"Yes"), 0);
    EXPECT_EQ(Tokens::FindKeyword(u""), 0);
}

TEST(TokensTest, TheCatalogueHoldsItsRecordsInOrder)
{
    Tokens::InitTokens();
    // The second call shows that a rebuild replaces the records; if it appended them, the counts
    // below would double.
    Tokens::InitTokens();
    ASSERT_EQ(Tokens::FunctionCount(), 79);
    EXPECT_EQ(Tokens::KeywordCount(), 2);

    QSet<qint32> ids;
    QSet<QString> names;
    int hidden = 0;
    for (int i = 0; i < Tokens::FunctionCount(); ++i) {
        const ExprFunction& function = Tokens::FunctionAt(i);
        ids.insert(function.Id);
        names.insert(function.Name.toLower());
        hidden += function.Hide ? 1 : 0;
        // Finding by name must lead to the same function as the walk, also for names that share a
        // number.
        EXPECT_EQ(Tokens::FindFunction(function.Name)->Id, function.Id);
    }
    // There are 79 different names but only 74 numbers, because some functions have more than one
    // name.
    EXPECT_EQ(ids.size(), 74);
    EXPECT_EQ(names.size(), 79);
    EXPECT_EQ(hidden, 10);
    EXPECT_THROW(Tokens::FunctionAt(79), LbxError);

    const ExprFunction& first = Tokens::FunctionAt(0);
    EXPECT_EQ(first.Name, "Now");
    EXPECT_TRUE(first.FixedArgs);
    EXPECT_TRUE(first.AllNumeric);
    EXPECT_EQ(Tokens::FunctionAt(78).Name, "MachineDomain");

    const ExprFunction* mid = Tokens::FindFunction(u"MidString");
    // Without fixed arguments the count is a minimum: Mid needs a text and a start, and the length
    // may be left out.
    EXPECT_EQ(mid->NumArgs, 2);
    EXPECT_FALSE(mid->FixedArgs);
    EXPECT_EQ(mid->Pattern, "$99");
    EXPECT_EQ(mid->Hint, "Returns a section of a string. e.g.|[ Mid(\"hello there\", 4,5) ] = lo th");
    EXPECT_FALSE(mid->Hide);
    EXPECT_TRUE(Tokens::FindFunction(u"HorvMag")->Hide);
}

TEST(TokensTest, ThreeHelpTextsEndWithTheTimeOfTheBuild)
{
    // The end of these hints changes with each build, so only the fixed start is compared,
    // together with the fact that more than three characters follow it.
    const struct
    {
        const char16_t* name;
        QString start;
    } cases[] = {
        {u"Now", "Current date and time. e.g. [ Now() ] = "},
        {u"Format", "Formats data. e.g.|[ Format(Now, \"ddd dd mmm yyyy\") ] = "},
        {u"DateTime", "Formats the current date and time. e.g.|[ DateTime(\"dddd\") = "},
    };
    for (const auto& c : cases) {
        const QString hint = Tokens::FindFunction(c.name)->Hint;
        EXPECT_TRUE(hint.startsWith(c.start)) << hint.toStdString();
        EXPECT_GT(hint.size(), c.start.size() + 3);
    }
}

TEST(TokensTest, TablesHoldAtMost101Entries)
{
    Tokens::InitTokens();
    // Starts at the present count, so the built-in records take part in filling the table: 79 of
    // them and 22 extras make 101.
    for (int i = Tokens::FunctionCount(); i < Tokens::TableCapacity; ++i)
        Tokens::AddFunction(100 + i, QStringLiteral("Extra%1").arg(i), 0, true, false, QString(), QString(), true);
    EXPECT_THROW(Tokens::AddFunction(999, "OneTooMany", 0, true, false, QString(), QString(), true), LbxError);
    for (int i = Tokens::KeywordCount(); i < Tokens::TableCapacity; ++i)
        Tokens::AddKeyword(100 + i, QStringLiteral("Word%1").arg(i));
    EXPECT_THROW(Tokens::AddKeyword(999, "OneTooMany"), LbxError);

    // A record found before a rebuild stays readable after it.
    const ExprFunction* before = Tokens::FindFunction(u"Left");
    // Empties the full tables again, which the tests that run afterwards in this process depend
    // on.
    Tokens::InitTokens();
    EXPECT_EQ(before->Name, "Left");
    EXPECT_EQ(Tokens::FunctionCount(), 79);
    EXPECT_EQ(Tokens::KeywordCount(), 2);
    // "Extra80" was added by the loop above, so its absence shows that the extras are gone and not
    // merely left uncounted.
    EXPECT_EQ(Tokens::FindFunction(u"Extra80"), nullptr);
}
