// The stored-name rules ("!" between surname and forename, a leading "~" shown in brackets, the
// capitals switch) and the typed-name forms, without a database.
#include "foundation/DateSerial.h"
#include "visitors/LbxBAS.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"

#include <gtest/gtest.h>

namespace {

// The capitals switch belongs to the whole program, not to a test. It is put back after each test
// because some leave it on, as EditableFormOfAStoredName does, and later tests expect names as
// written.
class PersonNamesTest : public testing::Test
{
protected:
    void TearDown() override { LobbrixState::Program().UppercaseNames = false; }
};

TEST_F(PersonNamesTest, StoredNameForms)
{
    struct Case
    {
        const char* stored;
        bool capitals;
        const char* surname;
        const char* forename;
        const char* shown;
    };
    // Only the first "!" separates, so "Smith!John!Jr" has the forename "John!Jr". The "~" stays
    // part of the extracted surname and turns into brackets only in the shown form. The comma
    // follows the "!", not the surname: "!John" shows as ", John", while "Smith" has no comma.
    const Case cases[] = {
        {"Smith!John", false, "Smith", "John", "Smith, John"},
        {"Smith!John", true, "SMITH", "JOHN", "SMITH, JOHN"},
        {"Smith", false, "Smith", "", "Smith"},
        {"~Smith!John", false, "~Smith", "John", "(Smith, John)"},
        {"~Smith", true, "~SMITH", "", "(SMITH)"},
        {"!John", false, "", "John", ", John"},
        {"Smith!John!Jr", false, "Smith", "John!Jr", "Smith, John!Jr"},
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        LobbrixState::Program().UppercaseNames = c.capitals;
        const QString stored = QString::fromUtf8(c.stored);
        SCOPED_TRACE(std::string(c.stored) + (c.capitals ? " in capitals" : ""));
        EXPECT_EQ(LbxBAS::ExtractSurname(stored), QString::fromUtf8(c.surname));
        EXPECT_EQ(LbxBAS::ExtractForename(stored), QString::fromUtf8(c.forename));
        EXPECT_EQ(LbxBAS::FormatPersonName(stored), QString::fromUtf8(c.shown));
        // Written over a longer text held alone, and over one another string shares, which keeps
        // its own characters.
        QString alone = QString::fromLatin1("A much longer name than any of these, Forename");
        LbxBAS::FormatPersonName(stored, alone);
        EXPECT_EQ(alone, QString::fromUtf8(c.shown));
        const QString other = QString::fromLatin1("Other, Name");
        // Copying a QString shares its characters until one side changes, so a write in place that
        // did not detach first would alter the other name too.
        QString shared = other;
        LbxBAS::FormatPersonName(stored, shared);
        EXPECT_EQ(shared, QString::fromUtf8(c.shown));
        EXPECT_EQ(other, QStringLiteral("Other, Name"));
    }
}

TEST_F(PersonNamesTest, TypedNamesAreStoredSurnameFirst)
{
    struct Case
    {
        const char* typed;
        bool capitals;
        const char* stored;
        const char* forename;
    };
    // With a comma the surname comes first; without one the last word is the surname, so "Mary Ann
    // Smith" becomes "Smith!Mary Ann". The "!" is stored even when there is no forename or nothing
    // was typed.
    const Case cases[] = {
        // Capitalised before trimming: the blank after the comma keeps the small j.
        {"smith, john", false, "Smith!john", "john"},
        {"Mary Ann Smith", false, "Smith!Mary Ann", "Mary Ann"},
        {"Smith", false, "Smith!", ""},
        {"Smith, John", true, "SMITH!JOHN", "JOHN"},
        {"smith,John", false, "Smith!John", "John"},
        {"", false, "!", ""},
    };
    for (const Case& c : cases) {
        LobbrixState::Program().UppercaseNames = c.capitals;
        SCOPED_TRACE(c.typed);
        QString stored;
        QString forename;
        LbxBASADO::ParseTypedName(QString::fromUtf8(c.typed), stored, forename);
        EXPECT_EQ(stored, QString::fromUtf8(c.stored));
        EXPECT_EQ(forename, QString::fromUtf8(c.forename));
    }
}

TEST_F(PersonNamesTest, EditableFormOfAStoredName)
{
    EXPECT_EQ(LbxBASADO::FormatTypedName(QStringLiteral("Smith!John")), QStringLiteral("Smith, John"));
    // Unlike FormatPersonName, which shows "Smith" alone, the editable form keeps the comma and
    // blank when there is no forename.
    EXPECT_EQ(LbxBASADO::FormatTypedName(QStringLiteral("Smith")), QStringLiteral("Smith, "));
    LobbrixState::Program().UppercaseNames = true;
    EXPECT_EQ(LbxBASADO::FormatTypedName(QStringLiteral("Smith!John")), QStringLiteral("SMITH, JOHN"));
    // Parsing the editable form gives the stored name back.
    QString stored;
    QString forename;
    // The capitals switch is still on here, so only a name already in capitals can come back
    // unchanged; "Smith!John" would return as "SMITH!JOHN".
    LbxBASADO::ParseTypedName(LbxBASADO::FormatTypedName(QStringLiteral("SMITH!JOHN")), stored, forename);
    EXPECT_EQ(stored, QStringLiteral("SMITH!JOHN"));
}

TEST_F(PersonNamesTest, WeekStartsOnSunday)
{
    // The 3rd is a Sunday and starts its own week, the 9th is the Saturday that ends it, and from
    // Tuesday the 5th the next week starts on the 10th.
    const QDate sunday(2024, 3, 3);
    EXPECT_EQ(LbxBASADO::StartOfWeek(sunday), DateSerial::FromDate(sunday));
    EXPECT_EQ(LbxBASADO::StartOfWeek(QDate(2024, 3, 9)), DateSerial::FromDate(sunday));
    EXPECT_EQ(LbxBASADO::StartOfNextWeek(QDate(2024, 3, 5)), DateSerial::FromDate(QDate(2024, 3, 10)));
}

TEST_F(PersonNamesTest, SqlTextQuoting)
{
    // Inside an SQL literal a quote is written twice; a single one would end the text after the O.
    // A null string still gives an empty literal, so the statement stays complete.
    EXPECT_EQ(LbxBAS::QuoteSQLText(QStringLiteral("O'Neil")).ToText(), QStringLiteral("'O''Neil'"));
    EXPECT_EQ(LbxBAS::QuoteSQLText(QString()).ToText(), QStringLiteral("''"));
}

} // namespace
