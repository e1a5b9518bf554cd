// The pass fields of a visit on both engines: the table of answers before the visit is
// recorded, letter case, Null columns, the image fields, the company name around the end of the
// start-up, and the errors for questions without an open record.
#include "FrontDeskFixture.h"

#include "database/EventData.h"
#include "foundation/LbxError.h"
#include "rendering/QorImage.h"
#include "visitors/LbxBAS.h"
#include "visitors/LoginExpressionAdapter.h"
#include "visitors/SwipeControl.h"

#include "database/LbxAdminDatabase.h"

namespace {

// Asks a LoginExpressionAdapter for pass fields by name and compares the answers with the
// fixture's people and the visit in m_visit. Init ties the adapter to a visit and a photo.
// PrepareForUse must follow before fields that come from the visitor or staff record can be read,
// and FinishedForWhile ends that period. Fields of the visit itself, the image control and
// LOCATION answer after Init alone.
class LoginExpressionAdapterTest : public FrontDeskTest
{
protected:
    // Hands back the Variant itself and not its text, so a test can tell an empty value, a Null
    // and a string of length zero apart.
    Variant Field(const char* name) { return m_adapter.ExpressionAdapter_GetVariableValue(QString::fromLatin1(name)); }

    EventData m_visit;
    QorImage m_photo;
    // Declared last and so destroyed first: the adapter holds the pointer to m_photo that Init was
    // given.
    LoginExpressionAdapter m_adapter;
};

TEST_P(LoginExpressionAdapterTest, AnswersThePassFieldsOfAVisitNotYetRecorded)
{
    // Init without LoginVisitor leaves the visit without an event number. The adapter then answers
    // with fixed numbers: 123456 for the transaction, 99-00000001 for the swipe, and a transaction
    // swipe made from -1.
    m_visit.Init(m_visitor, m_host);
    m_visit.Comments = QStringLiteral("Parcel");
    m_adapter.Init(m_visit, &m_photo);
    m_adapter.PrepareForUse();

    struct Case
    {
        const char* name;
        QString text;
    };
    // The stored name "Smith!John" splits at the "!" into SURNAME "Smith" and FORENAME "John", and
    // NAME joins the parts again as "Smith, John". The mixed spellings show that the case of a
    // field name does not matter.
    const Case cases[] = {
        {"NAME", QStringLiteral("Smith, John")},
        {"name", QStringLiteral("Smith, John")},
        {"Name", QStringLiteral("Smith, John")},
        {"SURNAME", QStringLiteral("Smith")},
        {"forename", QStringLiteral("John")},
        {"COMPANY", QStringLiteral("Acme")},
        {"CarReg", QStringLiteral("AB12CDE")},
        {"STAFFNAME", QStringLiteral("Jones, Mary")},
        {"STAFFSURNAME", QStringLiteral("Jones")},
        {"STAFFDEPT", QStringLiteral("Sales")},
        {"STAFFTEL", QStringLiteral("0123")},
        {"LOGINCOMMENT", QStringLiteral("Parcel")},
        {"LOGINDATE", LbxBAS::FormatShortDate(m_visit.Login)},
        {"EXPIRYDATE", LbxBAS::FormatShortDate(m_visit.Expires)},
        {"SITE", QStringLiteral("Location 1")},
        {"USER", QStringLiteral("Anna")},
        {"VISITORTYPE", QStringLiteral("Visitor")},
        {"TRANSACTIONNUMBER", QStringLiteral("123456")},
        {"SWIPE", QStringLiteral("99-00000001")},
        {"VISITORSWIPE", SwipeControl::MakeSwipeCode(2, m_visitor)},
        {"STAFFSWIPE", SwipeControl::MakeSwipeCode(1, m_host)},
        {"TRANSACTIONSWIPE", SwipeControl::MakeSwipeCode(3, -1)},
        {"LOCATION", QString()},
        {"NOSUCHFIELD", QString()},
    };
    for (const Case& c : cases) {
        // Existence is expected for each row, NOSUCHFIELD included: an unknown field is not
        // refused, it just gives an empty value.
        EXPECT_TRUE(m_adapter.ExpressionAdapter_DoesVariableExist(QString::fromLatin1(c.name))) << c.name;
        EXPECT_EQ(Field(c.name).ToText(), c.text) << c.name;
    }
    // The table compares texts only, so the types behind them are checked here. LOGIN is compared
    // as a number because its time of day must survive as well as its date.
    EXPECT_TRUE(Field("TRANSACTIONNUMBER").IsWholeNumber());
    EXPECT_TRUE(Field("LOGIN").IsDate());
    EXPECT_DOUBLE_EQ(Field("LOGIN").ToDouble(), m_visit.Login);
    EXPECT_TRUE(Field("LOCATION").IsEmpty());
    EXPECT_TRUE(Field("NOSUCHFIELD").IsEmpty());
    // An unknown field has an empty value, yet this question is answered with false, so the two
    // answers cannot be derived from each other.
    EXPECT_FALSE(m_adapter.ExpressionAdapter_IsVariableEmpty(QStringLiteral("NOSUCHFIELD")));
}

TEST_P(LoginExpressionAdapterTest, ARecordedVisitShowsItsOwnNumbers)
{
    m_visit.Init(m_visitor, m_host);
    // Recording comes first because it sets m_visit.EventId, which the expectations below read. A
    // failure ends the test, as there would be no number to compare with.
    ASSERT_TRUE(LbxBASADO::LoginVisitor(m_visit)) << Messages().toStdString();
    m_adapter.Init(m_visit, &m_photo);
    m_adapter.PrepareForUse();
    EXPECT_EQ(Field("TRANSACTIONNUMBER").ToLong(), m_visit.EventId);
    // The number is padded with zeros to eight digits behind "99" and has no dash: event 42 gives
    // "9900000042".
    EXPECT_EQ(Field("SWIPE").ToText(), QStringLiteral("99") + QString::number(m_visit.EventId).rightJustified(8, u'0'));
    EXPECT_EQ(Field("TRANSACTIONSWIPE").ToText(), SwipeControl::MakeSwipeCode(3, m_visit.EventId));
}

TEST_P(LoginExpressionAdapterTest, ANullColumnIsEmptyText)
{
    // The schema keeps Mobile filled; a record without it is what an older row gives.
    RunScript(
        QStringLiteral("CREATE PROCEDURE OpenVisitor @Id int AS\n"
                       "SELECT Id, Name, Company, NULL AS Mobile, NULL AS User1 FROM Visitor WHERE Id = @Id\nGO"));
    m_visit.Init(m_visitor, m_host);
    m_adapter.Init(m_visit, &m_photo);
    // The replaced OpenVisitor has to be in place by now, since the fields read the record that is
    // opened here.
    m_adapter.PrepareForUse();
    // A text field turns the Null into a real string, so the type is checked beside the text.
    EXPECT_TRUE(Field("MOBILE").IsString());
    EXPECT_EQ(Field("MOBILE").ToText(), QString());
    // A value field hands the column on as it is.
    EXPECT_TRUE(Field("USER1").IsNull());
}

TEST_P(LoginExpressionAdapterTest, TheVisitorImageFieldIsThePhotoAndNoOtherIs)
{
    m_visit.Init(m_visitor, m_host);
    m_adapter.Init(m_visit, &m_photo);
    // An empty name also means the visitor's photo. Pointers are compared, so the answer must be
    // the very object passed to Init and not a copy.
    for (const char* name : {"", "Visitor", "VISITOR", "visitor"})
        EXPECT_EQ(m_adapter.ExpressionAdapter_GetImageControl(QString::fromLatin1(name)), &m_photo) << name;
    for (const char* name : {"Staff", "Logo"})
        EXPECT_EQ(m_adapter.ExpressionAdapter_GetImageControl(QString::fromLatin1(name)), nullptr) << name;
}

TEST_P(LoginExpressionAdapterTest, TheCompanyNameAppearsOnceTheStartUpIsComplete)
{
    m_visit.Init(m_visitor, m_host);
    m_adapter.Init(m_visit, &m_photo);
    EXPECT_TRUE(Field("LOCATION").IsEmpty());
    // The flag belongs to the whole program; the fixture's TearDown resets it for the next test.
    LobbrixState::Program().StartupComplete = true;
    EXPECT_EQ(Field("LOCATION").ToText(), QStringLiteral("Unknown"));
    LbxAdminDatabase admin;
    admin.Init(Db());
    admin.SetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Qor Ltd"));
    // The adapter was not initialised again, so the new name shows that LOCATION is looked up at
    // each question and not kept from an earlier one.
    EXPECT_EQ(Field("LOCATION").ToText(), QStringLiteral("Qor Ltd"));
}

TEST_P(LoginExpressionAdapterTest, RecordFieldsNeedOpenRecordsAndKnownColumns)
{
    m_visit.Init(m_visitor, m_host);
    m_adapter.Init(m_visit, &m_photo);
    // Without open records these fields throw instead of giving an empty value, so a forgotten
    // PrepareForUse cannot pass for a blank name.
    EXPECT_THROW(Field("NAME"), LbxError);
    EXPECT_THROW(Field("STAFFDEPT"), LbxError);
    // Fields of the visit itself need no record.
    EXPECT_EQ(Field("TRANSACTIONNUMBER").ToLong(), 123456);

    m_adapter.PrepareForUse();
    // A column that the record lacks is an error, unlike a column that is there and holds Null,
    // which is handed on as Null.
    EXPECT_THROW(Field("USER1"), LbxError) << "the program never creates the optional column";
    // The error before has not closed the record; only FinishedForWhile below does that.
    EXPECT_EQ(Field("NAME").ToText(), QStringLiteral("Smith, John"));
    m_adapter.FinishedForWhile();
    EXPECT_THROW(Field("NAME"), LbxError);
}

// Runs each test above once per engine; without an instantiation the TEST_P bodies would not run
// at all.
INSTANTIATE_TEST_SUITE_P(Engines, LoginExpressionAdapterTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
