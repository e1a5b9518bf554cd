// The pass fields answered without a visit: samples before anybody is shown, the person shown
// last after the screen is cleared, the fixed times and the names in any letter case, on both
// engines.
#include "visitors/BrlDataExchange.h"
#include "database/DatabaseFixture.h"

#include <QDate>
#include <QLocale>

namespace {

// The exchange asks for the visitor and staff member on screen through two callbacks that read
// m_visitorId and m_staffId. A test therefore changes who is shown by assigning those members, and
// 0 stands for nobody.
class BrlDataExchangeTest : public DatabaseTest
{
protected:
    // Reads a field that has to be known. An unknown name is reported with its spelling, but the
    // test carries on with whatever value came back.
    QString Field(const QString& name)
    {
        QString value;
        EXPECT_TRUE(m_exchange.GetFieldValue(name, value)) << name.toStdString();
        return value;
    }

    qint32 m_visitorId = 0;
    qint32 m_staffId = 0;
    BrlDataExchange m_exchange{[this] { return m_visitorId; }, [this] { return m_staffId; }};
};

TEST_P(BrlDataExchangeTest, SamplesBeforeAnybodyIsShownAndNamesInAnyCase)
{
    struct Case
    {
        QString field;
        bool sample;
    };
    // A false here means the field is known but blank: Field still expects the lookup to succeed,
    // and just the text is empty.
    const Case cases[] = {
        {QStringLiteral("COMPANY"), true},        {QStringLiteral("NAME"), true},
        {QStringLiteral("STAFFDEPT"), true},      {QStringLiteral("ADDRESS2"), false},
        {QStringLiteral("STAFFCOMMENTS"), false}, {QStringLiteral("LOGINCOMMENT"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field(c.field).isEmpty(), !c.sample) << c.field.toStdString();
    EXPECT_EQ(Field(QStringLiteral("VISITORTYPE")), QStringLiteral("Visitor"));
    EXPECT_EQ(Field(QStringLiteral("TRANSACTIONNUMBER")), QStringLiteral("123456"));
    EXPECT_EQ(Field(QStringLiteral("SWIPE")), QStringLiteral("9900123456"));
    EXPECT_EQ(Field(QStringLiteral("surname")), Field(QStringLiteral("SURNAME")));
    // Filled beforehand to show that a failed lookup also clears the output instead of leaving the
    // old text. "staff" begins several known names, but is not a field by itself.
    QString value = QStringLiteral("left over");
    EXPECT_FALSE(m_exchange.GetFieldValue(QStringLiteral("staff"), value));
    EXPECT_EQ(value, QString());
    EXPECT_EQ(Field(QStringLiteral("LOCATION")), QStringLiteral("Unknown"));
}

// The sample people are stored names, so every name field takes its own part of them.
TEST_P(BrlDataExchangeTest, TheSamplePeopleHaveSurnameAndForename)
{
    // NAME and STAFFNAME give both parts joined by a comma and a space; the other fields give the
    // part before or after it.
    const std::pair<const char*, const char*> cases[] = {
        {"NAME", "Sample, Alex"},      {"SURNAME", "Sample"},       {"FORENAME", "Alex"},
        {"STAFFNAME", "Example, Sam"}, {"STAFFSURNAME", "Example"}, {"STAFFFORENAME", "Sam"},
    };
    for (const auto& [field, expected] : cases)
        EXPECT_EQ(Field(QString::fromLatin1(field)), QString::fromLatin1(expected)) << field;
}

TEST_P(BrlDataExchangeTest, TheVisitorShownLastAnswersAfterTheScreenIsCleared)
{
    const qint32 ann = AddVisitor(QStringLiteral("Smith, Ann"), QStringLiteral("Acme"));
    const qint32 bob = AddVisitor(QStringLiteral("Jones, Bob"), QStringLiteral("Bolt Ltd"));
    m_visitorId = ann;
    EXPECT_EQ(Field(QStringLiteral("COMPANY")), QStringLiteral("Acme"));
    // Clearing the screen does not bring the samples back. The read above, made while Ann was
    // shown, is what lets the exchange still answer with her company.
    m_visitorId = 0;
    EXPECT_EQ(Field(QStringLiteral("Company")), QStringLiteral("Acme"));
    m_visitorId = bob;
    EXPECT_EQ(Field(QStringLiteral("COMPANY")), QStringLiteral("Bolt Ltd"));

    // A Null column reads as "".
    m_staffId = AddStaff(QStringLiteral("Brown, Cat"), QStringLiteral("Sales"));
    // The second argument of GetStaffField is a sample text. Getting "" here shows that a Null
    // column of a person who is shown is not replaced by that sample.
    Connection().ExecuteText(QStringLiteral("UPDATE Staff SET CarReg = NULL"));
    EXPECT_EQ(m_exchange.GetStaffField(QStringLiteral("CarReg"), QStringLiteral("sample")), QString());
    EXPECT_EQ(Field(QStringLiteral("STAFFDEPT")), QStringLiteral("Sales"));
}

TEST_P(BrlDataExchangeTest, TheSampleTimesAreFixed)
{
    // Just the clock part is compared, so the text around it may vary. LOGINTIME is checked to the
    // minute, LOGIN and LOGOUT to the second.
    EXPECT_TRUE(Field(QStringLiteral("LOGINTIME")).contains(QStringLiteral("09:21")))
        << Field(QStringLiteral("LOGINTIME")).toStdString();
    EXPECT_TRUE(Field(QStringLiteral("LOGIN")).contains(QStringLiteral("09:21:13")))
        << Field(QStringLiteral("LOGIN")).toStdString();
    EXPECT_TRUE(Field(QStringLiteral("LOGOUT")).contains(QStringLiteral("17:01:34")));
    EXPECT_FALSE(Field(QStringLiteral("LOGINDATE")).isEmpty());
    EXPECT_EQ(Field(QStringLiteral("LOGOUTDATE")), Field(QStringLiteral("EXPIRYDATE"))) << "both today";
}

INSTANTIATE_TEST_SUITE_P(Engines, BrlDataExchangeTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
