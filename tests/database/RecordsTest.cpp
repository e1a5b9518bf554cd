// Visitor, staff and visit records, their photos, the sign-in and the reports that read them,
// on both engines; and the location list and name display, which need no database.
#include "DatabaseFixture.h"

#include "database/DatabaseHost.h"
#include "database/EventData.h"
#include "database/LocationList.h"
#include "database/PersonName.h"
#include "database/SqlDialect.h"
#include "database/StaffData.h"
#include "database/VisitorData.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"

#include <QDateTime>

namespace {

// Takes visitors, staff and visits through their life on both engines: created, loaded, changed,
// signed in and out, and read by the reports. The tests add people through the fixture, sign them
// in with the LoginVisitor procedure and load them into record objects, then check those against
// direct SQL or the procedures' rows. Times are compared as serial numbers, counted in days with
// the time as the fraction. The program-wide location list and site code are shared state, so the
// tests that use them set them first. The tests of the list, of names and of date texts need no
// database.
double At(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0)
{
    return DateSerial::FromDateAndTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// The helpers bring a visit into its two states, open and signed out, with fixed operators, 7 in
// and 9 out, that the tests look for later.
class RecordsTest : public DatabaseTest
{
protected:
    // Signs the visitor in to see the member of staff as the sign-in does; the new visit's id.
    std::optional<qint32> SignIn(qint32 visitor, qint32 staff, double expires, qint32 site = 1)
    {
        // The comment and operator are the same for each visit. The result is empty when the
        // procedure gives no id, as when the visitor is already signed in.
        DBQuery query = Db().CreateQuery(QStringLiteral("LoginVisitor"));
        query.AddIntParameter(QStringLiteral("@VisitorId"), visitor);
        query.AddIntParameter(QStringLiteral("@StaffId"), staff);
        query.AddDateParameter(QStringLiteral("@Expires"), expires);
        query.AddIntParameter(QStringLiteral("@User"), 7);
        query.AddIntParameter(QStringLiteral("@SiteCode"), site);
        query.AddMemoParameter(QStringLiteral("@Comment"), QStringLiteral("parcel"), false);
        return query.OpenQueryReturnOptionalLong();
    }

    void SignOut(qint32 visit, qint32 site)
    {
        // Sets the sign-out by direct SQL and copies Login into Logout, so a test can compare the
        // two for equality without knowing the time.
        Connection().ExecuteText(
            QStringLiteral("UPDATE Visit SET SiteCodeOut = ?, UserOut = 9, Logout = Login WHERE Id = ?"),
            {site, visit});
    }
};

TEST_P(RecordsTest, VisitorsLoadAndAreExcludedAndDeleted)
{
    const qint32 id = AddVisitor(QStringLiteral("Smith!Jo"), QStringLiteral("Acme"));
    VisitorData visitor;
    ASSERT_TRUE(visitor.Load(id));
    EXPECT_EQ(visitor.VisitorId, id);
    EXPECT_EQ(visitor.FormattedName(), QStringLiteral("Smith, Jo"));
    EXPECT_EQ(visitor.Company, QStringLiteral("Acme"));
    EXPECT_FALSE(visitor.Excluded);

    visitor.Exclude();
    // Reads the row again, so the check below is of what was stored and not of what Exclude may
    // have left in the object.
    visitor.Reload();
    EXPECT_TRUE(visitor.Excluded);

    visitor.MarkDeleted(id);
    // The mark is read from the table itself, as a time that must no longer be null.
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT Deleted FROM Visitor WHERE Id = ?"), {id}).IsNull());

    // No row: False, and the record stays as it was.
    EXPECT_FALSE(visitor.Load(id + 1000));
    EXPECT_EQ(visitor.VisitorId, id);
    // Loading an id that has no row is an ordinary answer, not an error, so it must leave no
    // message either.
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(RecordsTest, PhotosAreStoredAndReadBackByteForByte)
{
    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values, beginning 0,
    // 7, 14, and repeats them over 200000 bytes. Zero bytes and quotes are among them, so any
    // handling of the photo as text or any cut at a size limit would show.
    QByteArray photo(200000, '\0');
    for (int i = 0; i < photo.size(); ++i)
        photo[i] = static_cast<char>(i * 7 % 256);

    VisitorData visitor;
    ASSERT_TRUE(visitor.Load(AddVisitor(QStringLiteral("~Mr Big"))));
    EXPECT_EQ(visitor.FormattedName(), QStringLiteral("(Mr Big)"));
    // A visitor without a photo gives no value, which is not the same as an empty array.
    EXPECT_EQ(visitor.LoadVisitorImage(), std::nullopt);
    visitor.SaveVisitorImage(photo);
    EXPECT_EQ(visitor.LoadVisitorImage(), std::optional<QByteArray>(photo));

    StaffData staff;
    ASSERT_TRUE(staff.Load(AddStaff(QStringLiteral("Hope!Ann"), QStringLiteral("Sales"))));
    EXPECT_EQ(staff.Image, std::nullopt);
    staff.SaveStaffImage(photo.left(1000));
    // Unlike a visitor's photo, which is fetched by a call of its own, a member's photo arrives
    // with Load. The record is loaded again so that Image comes from the database.
    ASSERT_TRUE(staff.Load(staff.StaffId));
    EXPECT_EQ(staff.Image, std::optional<QByteArray>(photo.left(1000)));
    EXPECT_EQ(staff.LoadStaffImage(), staff.Image);
    staff.BlankImage();
    ASSERT_TRUE(staff.Load(staff.StaffId));
    // Blanking must bring back the state of never having had a photo, not leave an empty one.
    EXPECT_EQ(staff.Image, std::nullopt);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(RecordsTest, StaffAreCreatedSavedAndMarkedAsLeft)
{
    const qint32 id = AddStaff(QStringLiteral("Hope!Ann"), QStringLiteral("Sales"));
    DBQuery save = Db().CreateQuery(QStringLiteral("SaveStaff"));
    save.AddIntParameter(QStringLiteral("@ID"), id);
    // The values stand in the order of the procedure's parameters. The empty entry at index 7 is
    // never sent: its length of 0 tells the loop to add the comments there as a memo instead.
    const char* values[] = {"Hope!Anne", "ann@example.com", "Support", "555", "Floor 2", "Bob", "07700", "", "Hope",
                            "Anne",      "xy99abc"};
    const int lengths[] = {60, 50, 40, 15, 50, 60, 32, 0, 60, 60, 8};
    // Nearly all the parameters go by the one name @P, so the call works by position; a change of
    // order here would put values into the wrong columns.
    for (int i = 0; i < 11; ++i) {
        if (lengths[i] == 0)
            save.AddMemoParameter(QStringLiteral("@Comments"), QStringLiteral("met at reception"), false);
        else
            save.AddStringParameter(QStringLiteral("@P"), QString::fromLatin1(values[i]), lengths[i]);
    }
    save.ExecuteQuery();

    StaffData staff;
    ASSERT_TRUE(staff.Load(id));
    EXPECT_EQ(staff.FormattedName(), QStringLiteral("Hope, Anne"));
    EXPECT_EQ(staff.Dept, QStringLiteral("Support"));
    EXPECT_EQ(staff.Phone, QStringLiteral("555"));
    // The edit time is the server's current time, to the second at least.
    const double edited = Scalar(QStringLiteral("SELECT Edited FROM Staff WHERE Id = ?"), {id}).ToDate();
    // The serial counts days, so 5.0 / 86400 is five seconds, room for the time between the save
    // and this check.
    EXPECT_NEAR(edited, DateSerial::FromDateTime(QDateTime::currentDateTime()), 5.0 / 86400);

    EXPECT_FALSE(staff.HasLeft());
    staff.MarkAsLeft();
    EXPECT_TRUE(staff.HasLeft());
    StaffData missing;
    missing.StaffId = id + 1000;
    // Load answers False for a missing row, but HasLeft raises an error, because neither True nor
    // False would be right for a person who does not exist.
    EXPECT_THROW(missing.HasLeft(), LbxError);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(RecordsTest, AVisitLoadsWithItsPeopleSitesAndTimes)
{
    // The names of a visit's sites come from this program-wide list, so it must be filled before
    // the visit is loaded.
    LocationList::Program().AddValue(1, QStringLiteral("Front desk"));
    LocationList::Program().AddValue(2, QStringLiteral("Goods in"));
    const qint32 visitorId = AddVisitor(QStringLiteral("Khan!Imran"), QStringLiteral("Acme"));
    const qint32 staffId = AddStaff(QStringLiteral("Hope!Ann"));
    // The odd seconds and milliseconds show whether the expiry keeps its full precision on the way
    // into the database and back.
    const double expires = At(2030, 5, 6, 17, 30, 15, 250);
    const std::optional<qint32> visitId = SignIn(visitorId, staffId, expires, 2);
    ASSERT_TRUE(visitId.has_value()) << Messages().toStdString();

    EventData visit;
    ASSERT_TRUE(visit.Load(*visitId));
    EXPECT_EQ(visit.EventId, *visitId);
    EXPECT_EQ(visit.Visitor.FormattedName(), QStringLiteral("Khan, Imran"));
    EXPECT_EQ(visit.Staff.StaffId, staffId);
    // Stops the test if the site was not found, since the next line reads through the pointer.
    ASSERT_TRUE(visit.SiteIn);
    EXPECT_EQ(visit.SiteIn->Name, QStringLiteral("Goods in"));
    EXPECT_EQ(visit.UserIn, 7);
    EXPECT_EQ(visit.Comments, QStringLiteral("parcel"));
    // Compared as text to the millisecond, so a tiny rounding difference in the day fraction does
    // not count.
    EXPECT_EQ(SqlDialect::DateText(visit.Expires), QStringLiteral("2030-05-06 17:30:15.250"));
    EXPECT_NEAR(visit.Login, DateSerial::FromDateTime(QDateTime::currentDateTime()), 5.0 / 86400);
    // An open visit: no sign-out site, operator or time, no group.
    EXPECT_TRUE(visit.IsLoggedIn());
    // An open visit has a different mark of absence for each field: -1 for the operator, and 0 for
    // the group and the sign-out time.
    EXPECT_EQ(visit.UserOut, -1);
    EXPECT_EQ(visit.GroupId, 0);
    EXPECT_EQ(visit.Logout, 0);

    struct Case
    {
        qint32 site;
        const char* name;
    };
    // Site 99 is not in the list: its id must be kept and its name left empty, rather than the
    // load failing. The second pass simply signs the same visit out again over the first.
    for (const Case c : {Case{1, "Front desk"}, Case{99, ""}}) {
        SignOut(*visitId, c.site);
        ASSERT_TRUE(visit.Load(*visitId));
        EXPECT_FALSE(visit.IsLoggedIn()) << c.site;
        EXPECT_EQ(visit.SiteOut->Id, c.site);
        EXPECT_EQ(visit.SiteOut->Name, QString::fromLatin1(c.name));
        EXPECT_EQ(visit.UserOut, 9);
        // Exact equality is fair here, because SignOut copied one column into the other and both
        // are read the same way.
        EXPECT_EQ(visit.Logout, visit.Login);
    }
    EXPECT_FALSE(visit.Load(*visitId + 1000));
}

// The expiry is the time rounded to the nearest whole day, a half going to the even day, plus one.
// Midday on 3 June is 45446.5, which rounds to 45446 and gives 45447, 4 June; a millisecond later
// it rounds to 45447 and gives 5 June. Midday on 4 June is 45447.5, which rounds up to 45448 and
// gives 6 June.
TEST_P(RecordsTest, ANewVisitExpiresAtMidnightAfterTheNearestDayAndTakesThisSite)
{
    LocationList::Program().AddValue(1, QStringLiteral("Front desk"));
    LocationList::Program().AddValue(4, QStringLiteral("Annexe"));
    const qint32 visitorId = AddVisitor(QStringLiteral("Khan!Imran"));
    const qint32 staffId = AddStaff(QStringLiteral("Hope!Ann"));
    struct Case
    {
        double now;
        double expires;
    };
    // 3 June 2024 is day 45446 (even), 4 June day 45447 (odd): exactly at midday the even day is
    // the nearer.
    const Case cases[] = {
        {At(2024, 6, 3, 0, 0), At(2024, 6, 4, 0, 0)},
        {At(2024, 6, 3, 11, 59), At(2024, 6, 4, 0, 0)},
        {At(2024, 6, 3, 11, 59, 59, 999), At(2024, 6, 4, 0, 0)},
        {At(2024, 6, 3, 12, 0), At(2024, 6, 4, 0, 0)},
        {At(2024, 6, 3, 12, 0, 0, 1), At(2024, 6, 5, 0, 0)},
        {At(2024, 6, 3, 12, 1), At(2024, 6, 5, 0, 0)},
        {At(2024, 6, 4, 11, 59), At(2024, 6, 5, 0, 0)},
        {At(2024, 6, 4, 12, 0), At(2024, 6, 6, 0, 0)},
        {At(2024, 6, 4, 23, 59), At(2024, 6, 6, 0, 0)},
        {At(2024, 12, 31, 23, 59, 59, 999), At(2025, 1, 2, 0, 0)},
    };
    for (const Case c : cases) {
        EventData visit;
        // The time is passed in, so the result does not depend on when the test runs.
        visit.Init(visitorId, staffId, c.now);
        // Both sides are whole days, which a double holds exactly, so no tolerance is needed.
        EXPECT_EQ(visit.Expires, c.expires) << SqlDialect::DateText(c.now).toStdString();
        EXPECT_EQ(visit.Login, c.now);
    }

    EventData visit;
    // The site code belongs to the whole program and is read when the visit is set up, so it has
    // to be set before Init.
    DatabaseHost::SetCurrentSiteCode(4);
    visit.Init(visitorId, staffId);
    // A visit that has been set up but not stored has the id -1.
    EXPECT_EQ(visit.EventId, -1);
    EXPECT_EQ(visit.SiteIn->Name, QStringLiteral("Annexe"));
    EXPECT_EQ(visit.Visitor.VisitorId, visitorId);
    EXPECT_EQ(visit.Staff.StaffId, staffId);
    EXPECT_TRUE(visit.IsLoggedIn());
    // A PC whose site is not listed signs in at location 1.
    DatabaseHost::SetCurrentSiteCode(12);
    visit.Init(visitorId, staffId);
    EXPECT_EQ(visit.SiteIn->Id, 1);
}

TEST_P(RecordsTest, AVisitorIsSignedInOnceAtATime)
{
    const qint32 visitorId = AddVisitor(QStringLiteral("Khan!Imran"));
    const qint32 staffId = AddStaff(QStringLiteral("Hope!Ann"));
    const std::optional<qint32> first = SignIn(visitorId, staffId, At(2030, 1, 1, 0, 0));
    ASSERT_TRUE(first.has_value());
    // The first visit is still open, so the second sign-in must give no id, leave a single note
    // and add no row, as the next checks show.
    EXPECT_EQ(SignIn(visitorId, staffId, At(2030, 1, 1, 0, 0)), std::nullopt);
    EXPECT_EQ(Notes().size(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Visit")).ToLong(), 1);
    // Once signed out, the visitor can come again.
    SignOut(*first, 1);
    EXPECT_TRUE(SignIn(visitorId, staffId, At(2030, 1, 1, 0, 0)).has_value());
}

TEST_P(RecordsTest, TheCurrentlyInListShowsTheOldestFirstAndMarksMessages)
{
    const qint32 staffId = AddStaff(QStringLiteral("Hope!Ann"), QStringLiteral("Sales"));
    const qint32 early = AddVisitor(QStringLiteral("Early!Eve"), QStringLiteral("First Ltd"));
    const qint32 late = AddVisitor(QStringLiteral("Late!Len"), QStringLiteral("Second Ltd"));
    const qint32 gone = AddVisitor(QStringLiteral("Gone!Gus"));
    // Late signs in before Early, and Early's login is then moved back to 2024. The visit ids
    // therefore run against the times, and only an order by login time puts Early first.
    ASSERT_TRUE(SignIn(late, staffId, At(2030, 1, 1, 0, 0)));
    const std::optional<qint32> goneVisit = SignIn(gone, staffId, At(2030, 1, 1, 0, 0));
    ASSERT_TRUE(SignIn(early, staffId, At(2030, 1, 1, 0, 0)));
    // A visit that has been signed out must drop off the list, which leaves two of the three.
    SignOut(*goneVisit, 1);
    // The time is bound in the dialect's own text form, so the report can order it with the times
    // the server wrote.
    Connection().ExecuteText(QStringLiteral("UPDATE Visit SET Login = ? WHERE VisitorId = ?"),
                             {SqlDialect::DateText(At(2024, 1, 1, 8, 0)), early});
    Connection().ExecuteText(QStringLiteral("INSERT INTO Messages (VisitorId, Message) VALUES (?, 'call home')"),
                             {late});

    const std::shared_ptr<RecordSet> rows = Db().CreateQueryNoArgs(QStringLiteral("ReportCurrentlyIn"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RowCount(), 2);
    EXPECT_EQ(rows->Field(QStringLiteral("VisitorName")).ToText(), QStringLiteral("Early!Eve"));
    EXPECT_EQ(rows->Field(QStringLiteral("VisitorCompany")).ToText(), QStringLiteral("First Ltd"));
    EXPECT_EQ(rows->Field(QStringLiteral("StaffDept")).ToText(), QStringLiteral("Sales"));
    EXPECT_EQ(rows->Field(QStringLiteral("User")).ToLong(), 7);
    // The time must come back as a date on both engines, although SQLite keeps it as text.
    EXPECT_TRUE(rows->Field(QStringLiteral("TimeIn")).IsDate());
    rows->MoveNext();
    // The message stored for this visitor shows as a star and a space before the name; the row
    // above, without one, has the bare name.
    EXPECT_EQ(rows->Field(QStringLiteral("VisitorName")).ToText(), QStringLiteral("* Late!Len"));
}

TEST_P(RecordsTest, CarRegistrationsFindVisitorsAndStaffTellingThemApart)
{
    // The registrations test the match: ab12cde must be found by "AB" in spite of its case, XAB1
    // has those letters but not at the start, and A%B1 is there for a typed percent sign.
    const qint32 host = AddStaff(QStringLiteral("Hope!Ann"), QStringLiteral("Sales"), QStringLiteral("AB99ZZZ"));
    const qint32 visitor = AddVisitor(QStringLiteral("Khan!Imran"), QStringLiteral("Acme"), QStringLiteral("ab12cde"));
    AddVisitor(QStringLiteral("Other!Olga"), QString(), QStringLiteral("XAB1"));
    AddVisitor(QStringLiteral("Percent!Pat"), QString(), QStringLiteral("A%B1"));
    ASSERT_TRUE(SignIn(visitor, host, At(2030, 1, 1, 0, 0)));
    // Give the visitor the staff member's id, so that an id alone could not tell them apart.
    ASSERT_EQ(visitor, host);

    const std::shared_ptr<RecordSet> rows =
        Db().CreateQueryString(QStringLiteral("ReportCarReg"), QStringLiteral("AB"), 8);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RowCount(), 2);
    EXPECT_EQ(rows->Field(QStringLiteral("Kind")).ToText(), QStringLiteral("Visitor"));
    EXPECT_EQ(rows->Field(QStringLiteral("ID")).ToLong(), visitor);
    EXPECT_EQ(rows->Field(QStringLiteral("VisitorName")).ToText(), QStringLiteral("Khan!Imran"));
    // On a visitor's row the staff columns tell whom the visitor came to see, which is why the
    // visitor was signed in first.
    EXPECT_EQ(rows->Field(QStringLiteral("StaffID")).ToLong(), host);
    EXPECT_EQ(rows->Field(QStringLiteral("StaffName")).ToText(), QStringLiteral("Hope!Ann"));
    rows->MoveNext();
    EXPECT_EQ(rows->Field(QStringLiteral("Kind")).ToText(), QStringLiteral("Staff"));
    // The report adds 2000000 to a member's id, so member 1 appears as 2000001 beside visitor 1;
    // the plain id stays in StaffID.
    EXPECT_EQ(rows->Field(QStringLiteral("ID")).ToLong(), host + 2000000) << "a staff row's id cannot be a visitor's";
    EXPECT_EQ(rows->Field(QStringLiteral("StaffID")).ToLong(), host);
    EXPECT_EQ(rows->Field(QStringLiteral("VisitorID")).ToLong(), 0);
    EXPECT_EQ(rows->Field(QStringLiteral("CarReg")).ToText(), QStringLiteral("AB99ZZZ"));

    struct Case
    {
        const char* text;
        int rows;
    };
    // An empty text finds nothing rather than everybody. As wildcards, "A%" would find three
    // registrations and "_B" two; taken literally they find A%B1 and nothing.
    for (const Case c : {Case{"", 0}, Case{"%", 0}, Case{"A%", 1}, Case{"_B", 0}, Case{"x", 1}}) {
        const std::shared_ptr<RecordSet> found =
            Db().CreateQueryString(QStringLiteral("ReportCarReg"), QString::fromLatin1(c.text), 8);
        ASSERT_TRUE(found) << c.text;
        EXPECT_EQ(found->RowCount(), c.rows) << c.text;
    }
}

TEST_P(RecordsTest, LocationsAreReadAndCreatedThroughTheirProcedures)
{
    Db().RunQueryString(QStringLiteral("CreateLocation"), QStringLiteral("Location 1"), 32);
    Db().RunQueryString(QStringLiteral("CreateLocation"), QStringLiteral("Goods in"), 32);
    const std::shared_ptr<RecordSet> rows = Db().CreateQueryNoArgs(QStringLiteral("GetLocations"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RowCount(), 2);
    // The first location created gets id 1 and comes first in the list.
    EXPECT_EQ(rows->Field(QStringLiteral("Id")).ToLong(), 1);
    EXPECT_EQ(rows->Field(QStringLiteral("Name")).ToText(), QStringLiteral("Location 1"));
}

TEST(LocationListTest, GrowsFindsRemovesAndChecksItsIndexes)
{
    LocationList list;
    EXPECT_EQ(list.Capacity(), 5);
    // Five entries fill the list exactly, so the capacity must not have changed yet.
    for (int id = 1; id <= 5; ++id)
        list.AddValue(id, QStringLiteral("Site %1").arg(id));
    EXPECT_EQ(list.Capacity(), 5);
    // The sixth entry makes the list grow, here from 5 places to 11. Its id is already in use, and
    // the list accepts that.
    list.AddValue(3, QStringLiteral("Second three"));
    EXPECT_EQ(list.Capacity(), 11);
    EXPECT_EQ(list.Count(), 6);
    // The first of equal ids is found.
    EXPECT_EQ(list.Find(3)->Name, QStringLiteral("Site 3"));
    EXPECT_EQ(list.Find(42), nullptr);

    // Remove takes a position counted from 1, not an id. The later entries move down one place, so
    // id 2 is now at position 1 and the former sixth entry at position 5.
    list.Remove(1);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Items(1)->Id, 2);
    EXPECT_EQ(list.Items(5)->Name, QStringLiteral("Second three"));
    // With five entries, 0 and 6 are the nearest positions outside the range, and Items and Remove
    // must refuse the same ones.
    for (qint16 bad : {qint16(0), qint16(6), qint16(-1)}) {
        EXPECT_THROW(list.Items(bad), LbxError) << bad;
        EXPECT_THROW(list.Remove(bad), LbxError) << bad;
    }
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Clearing empties the list but keeps its room for later entries.
    EXPECT_EQ(list.Capacity(), 11);
    EXPECT_EQ(list.Find(2), nullptr);
}

TEST(PersonNameTest, StoredNamesShowAsTheSiteReadsThem)
{
    struct Case
    {
        const char* stored;
        const char* shown;
    };
    // The first ! becomes a comma and a space, even with nothing after it, and a leading ~ is
    // dropped in favour of brackets around the whole name. A name with neither mark is shown as it
    // is stored.
    for (const Case c : {Case{"Smith!Jo", "Smith, Jo"}, Case{"Smith!", "Smith, "}, Case{"Madonna", "Madonna"},
                         Case{"~Mr Big", "(Mr Big)"}, Case{"~Big!Mr", "(Big, Mr)"}, Case{"", ""}}) {
        EXPECT_EQ(PersonName::DisplayForm(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
    }
    // The second argument asks for capitals.
    EXPECT_EQ(PersonName::DisplayForm(QStringLiteral("Smith!Jo"), true), QStringLiteral("SMITH, JO"));
}

// Only the TEST_P tests are run once per engine; the plain TEST ones above run a single time.
INSTANTIATE_TEST_SUITE_P(Engines, RecordsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace

// SQLite hands dates back as text in one exact form; anything else is an ordinary text.
TEST(DateTextTest, OnlyTheStoredDateFormReadsAsADate)
{
    EXPECT_EQ(SqlDialect::SerialOfDateText(QStringLiteral("2026-03-09 14:05:07.250")), At(2026, 3, 9, 14, 5, 7, 250));
    EXPECT_EQ(SqlDialect::SerialOfDateText(QStringLiteral("1900-01-01 00:00:00.000")), At(1900, 1, 1, 0, 0));
    // Each text is close to the right form but wrong in one respect: too few or too many decimals,
    // another separator, a day or hour that does not exist, or a letter among the digits.
    // "Surname1234567!Forename" has the same 23 characters as a real date text, so length alone
    // must not decide.
    for (const char* text :
         {"2026-03-09 14:05:07.25", "2026-03-09 14:05:07.2500", "2026/03/09 14:05:07.250", "2026-03-09T14:05:07.250",
          "2026-03-09 14.05:07.250", "2026-02-30 14:05:07.250", "2026-03-09 24:05:07.250", "2026-03-09 14:05:07,250",
          "2026-0a-09 14:05:07.250", "Surname1234567!Forename", ""})
        EXPECT_FALSE(SqlDialect::SerialOfDateText(QString::fromLatin1(text))) << text;
    // Digits of other scripts are not the engine's.
    EXPECT_FALSE(SqlDialect::SerialOfDateText(QString::fromUtf8("2026-03-09 14:05:07.25\u0665")));

    // Every day, leap day and month end the calendar has, and those it has not, read as QDate reads
    // them: the turns of centuries, year 1 and 9999, the serial's own first days and none for year 0.
    for (const int year : {0, 1, 4, 100, 1582, 1600, 1899, 1900, 1970, 2000, 2024, 2100, 9999}) {
        // Days 28 to 31 are tried in every month, so each month end and the first day past it are
        // met, with 29 February in leap years and others: it exists in 2000 but not in 1900.
        for (int month = 1; month <= 12; ++month) {
            for (const int day : {1, 28, 29, 30, 31}) {
                // Padding with zeros matters, since the form has fixed places: year 1 is written
                // 0001.
                const QString text = QStringLiteral("%1-%2-%3 23:59:59.999")
                                         .arg(year, 4, 10, QChar(u'0'))
                                         .arg(month, 2, 10, QChar(u'0'))
                                         .arg(day, 2, 10, QChar(u'0'));
                const QDate date(year, month, day);
                const std::optional<double> read = SqlDialect::SerialOfDateText(text);
                // A text must be accepted exactly when QDate calls the date valid; a date that is
                // wrongly accepted fails here just as one wrongly refused does.
                ASSERT_EQ(read.has_value(), date.isValid()) << text.toStdString();
                if (read) {
                    // The time is the last millisecond of the day, where an error in the fraction
                    // could most easily carry over into the next day.
                    EXPECT_EQ(*read, DateSerial::FromDateAndTime(date, QTime(23, 59, 59, 999))) << text.toStdString();
                }
            }
        }
    }
}
