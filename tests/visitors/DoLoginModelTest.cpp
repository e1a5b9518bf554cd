// The sign-in window's model on both engines: the print box, saving only a changed visitor,
// Cancel, the expiry from the validity choice, failures of recording and printing, and a visit
// handed over from a scanned pass.
#include "PassFixture.h"

#include "foundation/DateSerial.h"
#include "visitors/DoLoginModel.h"

#include <QImage>

namespace {

// A test stores its types first, gives one to the visitor, and then opens a model on m_visit. The
// model works on that same object, so after Login() the tests read the new EventId and Expires
// from m_visit.
class DoLoginModelTest : public PassTest
{
protected:
    // A stored type of the program-wide table with the sign-in rules; its id.
    qint16 AddType(const QString& name, bool dontAutoPrint, bool periodCanVary = false, qint16 validFor = 1,
                   const QString& layout = QStringLiteral("visitor.bnl"))
    {
        VisitorType type;
        type.Name = name;
        type.ValidFor = validFor;
        type.DontAutoPrint = dontAutoPrint;
        type.PeriodCanVary = periodCanVary;
        type.SetFilename(layout);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(type.Save(-1)) << Messages().toStdString();
        // Without this the program-wide table would not yet hold the new type.
        VisitorTypeTable::Program().Read();
        return type.Id;
    }
    // Call it before Open(), which prepares the visit from the visitor as stored at that moment.
    void GiveVisitorType(qint16 id)
    {
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ? WHERE Id = ?"), {qint32(id), m_visitor});
    }
    // Init() starts the visit afresh, so one test can open several models in turn on the same
    // m_visit.
    bool Open(DoLoginModel& model)
    {
        m_visit.Init(m_visitor, m_host);
        return model.Open(m_visit);
    }
    qint64 Visits() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM Visit")).ToLong(); }
    // The column name is put into the SQL text because a placeholder can stand only for a value.
    // Pass fixed names only.
    QString VisitorColumn(const char* column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM Visitor WHERE Id = ?").arg(QLatin1String(column)), {m_visitor})
            .ToText();
    }

    EventData m_visit;
};

TEST_P(DoLoginModelTest, ThePrintBoxFollowsTheTypesDontAutoPrint)
{
    const qint16 printed = AddType(QStringLiteral("Contractor"), false);
    const qint16 optional = AddType(QStringLiteral("Guest"), true);
    struct Case
    {
        qint16 type;
        bool ticked;
        bool enabled;
        qint64 cards;
    };
    // A type that prints by itself has the box ticked and locked and sends one card. One with
    // DontAutoPrint has it unticked but free to change, and sends none if left alone.
    const Case cases[] = {{printed, true, false, 1}, {optional, false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GiveVisitorType(c.type);
        DoLoginModel model;
        ASSERT_TRUE(Open(model)) << Messages().toStdString();
        EXPECT_EQ(model.VisitorFrameCaption, VisitorTypeTable::Program().Find(c.type)->Name);
        EXPECT_EQ(model.Types().at(model.SelectedType()).id, c.type);
        EXPECT_EQ(model.ProducePrintedPass, c.ticked);
        EXPECT_EQ(model.ProducePrintedPassEnabled(), c.enabled);
        EXPECT_FALSE(model.PreviewProblemVisible());
        EXPECT_FALSE(model.Preview().isNull());

        // Another type in the list changes only whether the box may be changed.
        const int other = model.SelectedType() == 1 ? 2 : 1;
        // The tick must stay as it was, while the right to change it follows the type now chosen
        // in the list.
        model.ChooseType(other);
        EXPECT_EQ(model.ProducePrintedPass, c.ticked);
        EXPECT_EQ(model.ProducePrintedPassEnabled(),
                  VisitorTypeTable::Program().Find(model.Types().at(other).id)->DontAutoPrint);

        // Cards add up over the cases, so each case counts only those sent after this point.
        const qint64 before = CardsSent();
        ASSERT_TRUE(model.Login()) << Messages().toStdString();
        EXPECT_TRUE(model.Result());
        EXPECT_EQ(CardsSent() - before, c.cards);
        // The visit is stored with the visitor's own type even though another one was chosen in
        // the list above.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT VisitorType FROM Visit WHERE Id = ?"), {m_visit.EventId}).ToLong(),
                  c.type);
        // The same visitor signs in again in the next case, and a visitor who is still signed in
        // would be refused.
        ASSERT_TRUE(LbxBASADO::LogoutEvent(m_visit));
    }
}

TEST_P(DoLoginModelTest, OnlyAChangedVisitorIsSaved)
{
    // A fixed old date in Edited makes a save visible, since saving replaces it. Town has a value
    // so that the end of the test can show that a save does not lose it.
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Town = 'Leeds', Edited = ? WHERE Id = ?"),
                             {QDateTime(QDate(2020, 1, 1), QTime(0, 0)), m_visitor});
    // Reads the database at each call, so the same lambda serves before and after a sign-in.
    const auto edited = [&] { return Scalar(QStringLiteral("SELECT Edited FROM Visitor WHERE Id = ?"), {m_visitor}); };
    const QString untouched = edited().ToText();
    {
        DoLoginModel model;
        ASSERT_TRUE(Open(model));
        // Writes the company the visitor already has: what counts is a difference from the stored
        // text, not the act of setting it.
        model.SetBoxText(DoLoginModel::VCompany, QStringLiteral("Acme"));
        EXPECT_FALSE(model.IsChanged(DoLoginModel::VCompany)) << "the same text is no change";
        ASSERT_TRUE(model.Login());
        EXPECT_EQ(edited().ToText(), untouched);
        ASSERT_TRUE(LbxBASADO::LogoutEvent(m_visit));
    }
    DoLoginModel model;
    ASSERT_TRUE(Open(model));
    // The stored name "Smith!John" is split at the "!" into the two boxes, and is joined again
    // when the visitor is saved.
    EXPECT_EQ(model.BoxText(DoLoginModel::VName), QStringLiteral("Smith"));
    EXPECT_EQ(model.BoxText(DoLoginModel::VForeName), QStringLiteral("John"));
    EXPECT_EQ(model.BoxText(DoLoginModel::VCarReg), QStringLiteral("AB12CDE"));
    EXPECT_EQ(model.SName, QStringLiteral("Jones"));
    EXPECT_EQ(model.SDept, QStringLiteral("Sales"));
    model.SetBoxText(DoLoginModel::VCompany, QStringLiteral("Bolt Ltd"));
    EXPECT_TRUE(model.IsChanged(DoLoginModel::VCompany));
    ASSERT_TRUE(model.Login());
    EXPECT_EQ(VisitorColumn("Company"), QStringLiteral("Bolt Ltd"));
    EXPECT_EQ(VisitorColumn("Name"), QStringLiteral("Smith!John"));
    EXPECT_EQ(VisitorColumn("Town"), QStringLiteral("Leeds"));
    EXPECT_EQ(VisitorColumn("CarReg"), QStringLiteral("AB12CDE"));
    EXPECT_NE(edited().ToText(), untouched);
}

TEST_P(DoLoginModelTest, CancelStoresNothingNotEvenAPhoto)
{
    QImage photo(40, 50, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    const QString file = m_folder.filePath(QStringLiteral("taken.png"));
    ASSERT_TRUE(photo.save(file));
    struct Case
    {
        const char* name;
        bool login;
    };
    // The cancelled case has to come first. It expects 0 visits and no stored mobile number or
    // photo, all of which the other case leaves behind.
    for (const Case& c : {Case{"cancelled", false}, Case{"logged in", true}}) {
        SCOPED_TRACE(c.name);
        DoLoginModel model;
        ASSERT_TRUE(Open(model));
        model.SetBoxText(DoLoginModel::VMobile, QStringLiteral("07700 900123"));
        model.PhotoTaken(file);
        // The photo is in the model at once, before anything is stored, so Cancel has something to
        // discard.
        EXPECT_EQ(model.VImage.Picture().size(), QSize(40, 50));
        if (c.login) {
            ASSERT_TRUE(model.Login());
        } else {
            model.Cancel();
        }
        EXPECT_EQ(model.Result(), c.login);
        EXPECT_EQ(Visits(), c.login ? 1 : 0);
        // A null QString equals an empty one, so this holds whether the column is NULL or empty.
        EXPECT_EQ(VisitorColumn("Mobile"), c.login ? QStringLiteral("07700 900123") : QString());
        const std::optional<QByteArray> stored = m_visit.Visitor.LoadVisitorImage();
        EXPECT_EQ(stored.has_value(), c.login);
        if (stored) {
            QorImage shown;
            shown.DisplayADOField(stored);
            // Only the size is compared, because JPEG does not keep exact colours.
            EXPECT_EQ(shown.Picture().size(), QSize(40, 50)) << "stored as a JPEG record";
        }
    }
}

TEST_P(DoLoginModelTest, TheExpiryFollowsTheValidityChosen)
{
    // The type lets the period vary, which makes the validity list visible. It also has
    // DontAutoPrint, so the sign-ins in the loop send no passes.
    GiveVisitorType(AddType(QStringLiteral("Contractor"), true, true, 1));
    const QDateTime monday(QDate(2026, 3, 2), QTime(10, 15));
    struct Case
    {
        const char* text;
        int days;
    };
    // A period of n days counts the day of the sign-in as the first.
    const Case cases[] = {{"Today Only", 0}, {"Until Friday", 4}, {"Until Sunday", 6}, {"10 Days", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DoLoginModel model;
        ASSERT_TRUE(Open(model));
        EXPECT_TRUE(model.ExpiryVisible());
        // Each new model starts at the type's own validity, so the choice made in the case before
        // has not carried over.
        EXPECT_EQ(model.SelectedValidity(), 0);
        const int position = int(model.ValidityEntries().indexOf(QString::fromLatin1(c.text)));
        ASSERT_GE(position, 0);
        model.ChooseValidity(position);
        // The moment is passed in, so the weekday does not depend on when the test runs.
        ASSERT_TRUE(model.Login(monday));
        EXPECT_NEAR(m_visit.Expires, DateSerial::FromDateTime(monday.addDays(c.days)), 1.0 / 86400);
        ASSERT_TRUE(LbxBASADO::LogoutEvent(m_visit));
    }
    // The stored type keeps its own code.
    EXPECT_EQ(VisitorTypeTable::Program().Find(static_cast<qint16>(m_visit.Visitor.TypeId))->ValidFor, 1);
}

TEST_P(DoLoginModelTest, AFailedRecordingKeepsTheWindowOpen)
{
    // A second EventData signs the same visitor in. Opening the window still works afterwards; the
    // refusal comes only at Login().
    EventData elsewhere;
    elsewhere.Init(m_visitor, m_host);
    ASSERT_TRUE(LbxBASADO::LoginVisitor(elsewhere));
    DoLoginModel model;
    ASSERT_TRUE(Open(model));
    EXPECT_FALSE(model.Login());
    EXPECT_FALSE(model.Result());
    // -1 means that no visit was recorded; the single visit counted below is the one made
    // elsewhere.
    EXPECT_EQ(m_visit.EventId, -1);
    EXPECT_EQ(Visits(), 1);
}

TEST_P(DoLoginModelTest, APrintErrorAfterTheVisitIsRecordedIsReportedOnceAndRecordsNoSecondVisit)
{
    DoLoginModel model;
    ASSERT_TRUE(Open(model));
    // Without the tick no pass would be tried, and the dropped procedure would cause no failure.
    ASSERT_TRUE(model.ProducePrintedPass);
    // The print cannot load the visit it is given.
    Connection().DropProcedure(QStringLiteral("OpenEvent"));
    // The window closes with the visit recorded; the failed pass job is reported.
    EXPECT_TRUE(model.Login());
    EXPECT_TRUE(model.Result());
    EXPECT_FALSE(Messages().isEmpty());
    // Clears the report of the failed print, so that silence after the next two calls can be
    // checked.
    m_notifier.Clear();
    // The pass job is used up even though it failed: a second call neither prints nor reports
    // anything. Record() likewise returns true for a visit already recorded and adds none.
    model.SendPass();
    EXPECT_TRUE(model.Record());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Visits(), 1);
    EXPECT_GT(m_visit.EventId, 0);
}

TEST_P(DoLoginModelTest, AScannedPassOfAnEarlierVisitRecordsANewOne)
{
    const qint32 earlier = RecordedVisit();
    EventData past;
    ASSERT_TRUE(past.Load(earlier));
    // The earlier visit must be ended first, since a visitor still signed in gets no new visit.
    ASSERT_TRUE(LbxBASADO::LogoutEvent(past));
    DoLoginModel model;
    ASSERT_TRUE(model.Open(past));
    model.Comment = QStringLiteral("Back again");
    ASSERT_TRUE(model.Login()) << Messages().toStdString();
    // Login() puts the new visit's id into the object that held the old one, while the host from
    // the scanned visit is kept.
    EXPECT_NE(past.EventId, earlier);
    EXPECT_TRUE(past.IsLoggedIn());
    EXPECT_EQ(past.Staff.StaffId, m_host);
    EXPECT_EQ(past.Comments, QStringLiteral("Back again"));
    EXPECT_EQ(Visits(), 2);
    // The pass is noted under the new visit's id, not under the one that was scanned.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT EventId FROM PassPrints")).ToLong(), past.EventId);
}

TEST_P(DoLoginModelTest, AMissingLayoutShowsTheProblemAndLogInStillRecords)
{
    // The layout names a file that does not exist. DontAutoPrint is false, so Login() also tries
    // the pass and meets the same gap.
    GiveVisitorType(AddType(QStringLiteral("Lost"), false, false, 1, QStringLiteral("nowhere.bnl")));
    DoLoginModel model;
    ASSERT_TRUE(Open(model));
    EXPECT_TRUE(model.PreviewProblemVisible());
    EXPECT_TRUE(model.Preview().isNull());
    EXPECT_TRUE(DoLoginModel::PreviewProblemText.startsWith(QStringLiteral("The card design could not be loaded.")));
    ASSERT_TRUE(model.Login());
    EXPECT_EQ(Visits(), 1);
    // One message in all: the failed preview is shown through the model, and only the failed pass
    // goes to the notifier.
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_TRUE(m_notifier.Messages().front().text.startsWith(QStringLiteral("Could not find ")));
}

TEST_P(DoLoginModelTest, AStoredCodeWithoutAnEntryDoesNotOpenTheWindow)
{
    const qint16 id = AddType(QStringLiteral("Odd"), false);
    // The code is written straight into the table after a normal save, and Read() then brings it
    // into the program-wide table.
    Connection().ExecuteText(QStringLiteral("UPDATE VisitorTypes SET DefaultPeriod = 70 WHERE Type = ?"), {qint32(id)});
    VisitorTypeTable::Program().Read();
    GiveVisitorType(id);
    DoLoginModel model;
    EXPECT_FALSE(Open(model));
    EXPECT_FALSE(m_notifier.Messages().empty()) << "the error is reported";
}

INSTANTIATE_TEST_SUITE_P(Engines, DoLoginModelTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
