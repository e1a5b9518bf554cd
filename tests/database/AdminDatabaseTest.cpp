// Site-wide settings by token on both engines: every type saved and read back, defaults for
// missing rows and NULL columns, and the length limits of tokens and texts.
#include "DatabaseFixture.h"

#include "database/LbxAdminDatabase.h"
#include "database/SqlDialect.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"

namespace {

class AdminDatabaseTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        m_admin.Init(Db());
    }

    LbxAdminDatabase m_admin;
};

TEST_P(AdminDatabaseTest, EveryTypeIsSavedAndReadBack)
{
    const double when = DateSerial::FromDateAndTime(QDate(2025, 1, 31), QTime(23, 59, 58, 7));
    m_admin.SetAdminBoolean(QStringLiteral("StationImg3_UseCanon"), true);
    m_admin.SetAdminMemo(QStringLiteral("ConsumablesItemList"), QStringLiteral("line 1\r\nline 2"));
    m_admin.SetAdminLong(QStringLiteral("DefaultBillingAddrId"), -123456);
    m_admin.SetAdminDate(QStringLiteral("LastOrder"), when);
    m_admin.SetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Acme & Söhne"));

    EXPECT_TRUE(m_admin.GetAdminBoolean(QStringLiteral("StationImg3_UseCanon"), false));
    EXPECT_EQ(m_admin.GetAdminMemo(QStringLiteral("ConsumablesItemList"), QString()),
              QStringLiteral("line 1\r\nline 2"));
    EXPECT_EQ(m_admin.GetAdminLong(QStringLiteral("DefaultBillingAddrId"), 0), -123456);
    EXPECT_EQ(SqlDialect::DateText(m_admin.GetAdminDate(QStringLiteral("LastOrder"), 0)),
              QStringLiteral("2025-01-31 23:59:58.007"));
    EXPECT_EQ(m_admin.GetAdminString(QStringLiteral("CompanyName"), QString()), QStringLiteral("Acme & Söhne"));

    // Saving again changes the value; False read with the default True stays False.
    m_admin.SetAdminBoolean(QStringLiteral("StationImg3_UseCanon"), false);
    EXPECT_FALSE(m_admin.GetAdminBoolean(QStringLiteral("StationImg3_UseCanon"), true));
    // Tokens match without regard to letter case.
    EXPECT_EQ(m_admin.GetAdminString(QStringLiteral("companyname"), QString()), QStringLiteral("Acme & Söhne"));
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(AdminDatabaseTest, MissingRowsAndNullColumnsGiveTheDefault)
{
    const double fallback = DateSerial::FromDate(QDate(2000, 1, 1));
    // "Region" has a row, but only its text column is set.
    m_admin.SetAdminString(QStringLiteral("Region"), QStringLiteral("North"));
    for (const QString& token : {QStringLiteral("NoSuchToken"), QStringLiteral("Region")}) {
        EXPECT_TRUE(m_admin.GetAdminBoolean(token, true)) << token.toStdString();
        EXPECT_EQ(m_admin.GetAdminMemo(token, QStringLiteral("memo")), QStringLiteral("memo"));
        EXPECT_EQ(m_admin.GetAdminLong(token, 77), 77);
        EXPECT_EQ(m_admin.GetAdminDate(token, fallback), fallback);
    }
    EXPECT_EQ(m_admin.GetAdminString(QStringLiteral("NoSuchToken"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_TRUE(m_notifier.Messages().empty());
}

TEST_P(AdminDatabaseTest, TextsAndTokensKeepTheirLengthLimits)
{
    const QString text(300, u't');
    m_admin.SetAdminString(QStringLiteral("Long"), text);
    m_admin.SetAdminMemo(QStringLiteral("Long"), text);
    EXPECT_EQ(m_admin.GetAdminString(QStringLiteral("Long"), QString()), text.left(255));
    EXPECT_EQ(m_admin.GetAdminMemo(QStringLiteral("Long"), QString()), text);

    // A token over 128 characters is cut by the setter, and the finder finds it under the long
    // token too: the procedure's token parameter keeps 128 characters.
    const QString token = QString(128, u'k') + QStringLiteral("tail");
    m_admin.SetAdminLong(token, 5);
    EXPECT_EQ(m_admin.GetAdminLong(token, 0), 5);
    EXPECT_EQ(m_admin.GetAdminLong(token.left(128), 0), 5);
}

TEST_P(AdminDatabaseTest, AValueOfAnotherTypeRaisesTheConversionError)
{
    // A site database whose settings procedure hands back a text where a number belongs.
    RunScript(QStringLiteral("CREATE PROCEDURE GetAdminValueByToken @Token nvarchar(128) AS\n"
                             "SELECT 'not a number' AS IntValue\nGO"));
    EXPECT_THROW(m_admin.GetAdminLong(QStringLiteral("Odd"), 3), LbxError);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdminDatabaseTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
