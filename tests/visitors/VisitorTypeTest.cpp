// Visitor types: the validity rules, and the program-wide table read from the database on both
// engines (the built-in type, the 64-type limit, columns left NULL, saving a new type).
#include "visitors/VisitorType.h"
#include "database/DatabaseFixture.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "visitors/LbxBAS.h"
#include "visitors/VisitorTypeTable.h"

namespace {

// Covers how long a visitor type is valid and how types move between the database and the
// program-wide table. The first two tests need no database: they feed validity codes and start
// dates straight to VisitorType. The others run on both engines, writing rows through
// VisitorType::Save or plain SQL and then calling Read on the table, which does not see a change
// in the database until then. Lookups go by id through LbxBAS, or by position from 1 through
// Items.
TEST(VisitorTypeValidity, DaysAddedToTheStart)
{
    struct Case
    {
        qint16 code;
        QDate start;
        qint16 days;
    };
    const QDate monday(2024, 3, 4);
    const QDate friday(2024, 3, 8);
    const QDate saturday(2024, 3, 9);
    const QDate sunday(2024, 3, 10);
    // Code 2 runs to Friday: from Saturday 9 March, 6 days give Friday the 15th. Code 3 runs to
    // Sunday and code 4 to the end of the month, so 1 February gives 28 days in 2024 and 27 in
    // 2023. Code 5 adds 365 days. From 6 on, the days are the code less 5: 6 gives 1, 64 gives 59,
    // 70 gives 65. Code 1, zero and negative codes add nothing.
    const Case cases[] = {
        {1, monday, 0},
        {2, monday, 4},
        {2, friday, 0},
        {2, saturday, 6},
        {2, sunday, 5},
        {3, monday, 6},
        {3, saturday, 1},
        {3, sunday, 0},
        {4, QDate(2024, 1, 31), 0},
        {4, QDate(2024, 2, 1), 28},
        {4, QDate(2023, 2, 1), 27},
        {5, QDate(2024, 2, 29), 365},
        {6, monday, 1},
        {64, monday, 59},
        {70, monday, 65},
        {0, monday, 0},
        {-3, monday, 0},
    };
    for (const Case& c : cases) {
        VisitorType type;
        type.ValidFor = c.code;
        // The time of day plays no part.
        const double start = DateSerial::FromDate(c.start) + 0.75;
        EXPECT_EQ(type.ValidForFrom(start), c.days)
            << "code " << c.code << " from " << c.start.toString().toStdString();
    }
}

TEST(VisitorTypeValidity, TextsOfTheCodes)
{
    EXPECT_EQ(VisitorType::ValidityText(1), QStringLiteral("Today Only"));
    EXPECT_EQ(VisitorType::ValidityText(5), QStringLiteral("Valid for one Year"));
    // The text counts the first day too, so it is one more than the days added: code 6 adds 1 and
    // reads "2 Days", code 64 adds 59 and reads "60 Days".
    EXPECT_EQ(VisitorType::ValidityText(6), QStringLiteral("2 Days"));
    EXPECT_EQ(VisitorType::ValidityText(64), QStringLiteral("60 Days"));
    // The codes just outside 1 to 64 give an empty text and no error.
    EXPECT_EQ(VisitorType::ValidityText(0), QString());
    EXPECT_EQ(VisitorType::ValidityText(65), QString());
}

class VisitorTypeTableTest : public DatabaseTest
{
protected:
    // One table serves the whole program and so outlives a single test; what it holds is known
    // only after Read.
    VisitorTypeTable& Table() { return VisitorTypeTable::Program(); }

    qint16 SaveType(const QString& name, qint16 id = -1)
    {
        VisitorType type;
        type.Name = name;
        type.SetFilename(name + QStringLiteral(".bnl"));
        type.ValidFor = 3;
        type.CanAutoLogin = true;
        // A non-fatal check, because the fatal form cannot be used in a function that returns a
        // value. With the default id of -1 the type is stored as a new one, and Save puts the id
        // it was given into Id.
        EXPECT_TRUE(type.Save(id)) << Messages().toStdString();
        return type.Id;
    }
};

TEST_P(VisitorTypeTableTest, ANewDatabaseStoresTheBuiltInVisitorTypeAndATableWithoutItStillHoldsIt)
{
    // The stored case must come first, as the second pass deletes the row from the same database.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        if (!stored)
            Connection().ExecuteText(QStringLiteral("DELETE FROM VisitorTypes"));
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT COUNT(*) FROM VisitorTypes WHERE Type = 0 AND Name = 'Visitor'")).ToLong(),
            stored ? 1 : 0);
        Table().Read();
        // With no row to read, Read supplies the built-in type itself, so the count is 1 both
        // times.
        ASSERT_EQ(Table().Count(), 1);
        const VisitorType* visitor = LbxBAS::FindVisitorType(VisitorTypeTable::BuiltInId);
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->Name, QStringLiteral("Visitor"));
        EXPECT_EQ(visitor->Filename(), QStringLiteral("lbx.bnl"));
        EXPECT_EQ(visitor->ValidFor, 1);
        EXPECT_EQ(LbxBAS::FindVisitorType(1), nullptr);
    }
}

TEST_P(VisitorTypeTableTest, SavedTypesAreReadInOrderAndLoadedById)
{
    const qint16 contractor = SaveType(QStringLiteral("Contractor"));
    const qint16 courier = SaveType(QStringLiteral("Courier"));
    EXPECT_GT(contractor, 0);
    EXPECT_GT(courier, contractor);
    // Saving under its own id replaces the type.
    VisitorType renamed;
    renamed.InitFromId(courier);
    renamed.Name = QStringLiteral("Delivery driver with a very long type name");
    // Called without an id, Save uses the one that InitFromId loaded; the count of 3 below shows
    // that no further row was made.
    ASSERT_TRUE(renamed.Save());
    EXPECT_EQ(renamed.Id, courier);

    Table().Read();
    ASSERT_EQ(Table().Count(), 3);
    // The built-in type has id 0 and so comes first, followed by the others in rising id.
    EXPECT_EQ(Table().Items(1).Name, QStringLiteral("Visitor"));
    EXPECT_EQ(Table().Items(2).Name, QStringLiteral("Contractor"));
    EXPECT_EQ(Table().Items(2).Filename(), QStringLiteral("Contractor.bnl"));
    EXPECT_EQ(Table().Items(2).ValidFor, 3);
    EXPECT_TRUE(Table().Items(2).CanAutoLogin);
    EXPECT_FALSE(Table().Items(2).CanAutoLogout);
    // The name is kept to its 32 characters.
    EXPECT_EQ(LbxBAS::FindVisitorType(courier)->Name, QStringLiteral("Delivery driver with a very long"));
    // Positions run from 1 to Count(), here 3; one past the end throws.
    EXPECT_THROW(Table().Items(4), LbxError);

    // A visitor's own copy does not touch the table.
    VisitorType copy = Table().CopyFor(contractor);
    copy.ValidFor = 9;
    EXPECT_EQ(LbxBAS::FindVisitorType(contractor)->ValidFor, 3);
    // A type that is gone gives the built-in one: its name and layout are what the pass shows.
    EXPECT_EQ(Table().CopyFor(999).Id, VisitorTypeTable::BuiltInId);
    EXPECT_EQ(Table().CopyFor(999).Filename(), QStringLiteral("lbx.bnl"));

    // Delete takes the row out of the database, and the count drops from 3 to 2 once the table is
    // read again.
    LbxBAS::FindVisitorType(contractor)->Delete();
    Table().Read();
    EXPECT_EQ(Table().Count(), 2);
}

TEST_P(VisitorTypeTableTest, NullColumnsTakeTheirDefaults)
{
    // Only the id is given, so the other columns are left to the database and to InitFromId's
    // defaults.
    Connection().ExecuteText(QStringLiteral("INSERT INTO VisitorTypes (Type) VALUES (7)"));
    VisitorType type;
    type.InitFromId(7);
    EXPECT_EQ(type.Id, 7);
    EXPECT_EQ(type.Name, QStringLiteral("NoName"));
    EXPECT_EQ(type.Filename(), QString());
    EXPECT_EQ(type.ValidFor, 1);
    EXPECT_FALSE(type.PeriodCanVary || type.DontAutoPrint || type.CanAutoLoginAnyTime || type.ExcludeHolidays);
    // An id without a row is an error for the caller.
    EXPECT_THROW(type.InitFromId(8), LbxError);
}

TEST_P(VisitorTypeTableTest, MoreThanSixtyFourTypesKeepTheFirstSixtyFour)
{
    // With the built-in type, 65 rows.
    for (int i = 1; i <= 64; ++i) {
        // Ids 1 to 64 join the built-in 0. Read keeps 0 to 63 and leaves out 64, the last in
        // order.
        Connection().ExecuteText(
            QStringLiteral("INSERT INTO VisitorTypes (Type, Name, DefaultPeriod) VALUES (?, ?, 1)"),
            {i, QStringLiteral("Type %1").arg(i)});
    }
    Table().Read();
    EXPECT_EQ(Table().Count(), VisitorTypeTable::Capacity);
    // Too many types is a message to the operator, not an error: Read returns normally with a full
    // table.
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().text,
              QStringLiteral("You have more than the maximum number of visitor types.\r\n\r\nPlease delete some to "
                             "continue."));
    EXPECT_NE(LbxBAS::FindVisitorType(0), nullptr);
    EXPECT_NE(LbxBAS::FindVisitorType(63), nullptr);
    EXPECT_EQ(LbxBAS::FindVisitorType(64), nullptr);
}

TEST_P(VisitorTypeTableTest, AFailedReadIsAnErrorForTheCaller)
{
    // Read depends on this stored query, so dropping it makes the read fail on either engine.
    Connection().DropProcedure(QStringLiteral("GetVisitorTypes"));
    EXPECT_THROW(Table().Read(), LbxError);
}

INSTANTIATE_TEST_SUITE_P(Engines, VisitorTypeTableTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
