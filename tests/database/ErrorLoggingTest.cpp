// The error logger and its activity trail: the record written through LogError, the note shown
// to the operator, the re-entrancy guard, and the clipboard when the record cannot be written.
#include "DatabaseFixture.h"

#include "database/DatabaseHost.h"
#include "database/ErrorLogging.h"
#include "foundation/LbxError.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Fails the first box it is asked to show, as a failure inside the logger's own work would.
class FailingNotifier : public RecordingNotifier
{
public:
    bool Show(Kind kind, const QString& title, const QString& text) override
    {
        // The flag is cleared before the throw, so the logger's second box, the one about the
        // clipboard, gets through. The failed box never reaches the base class and is missing from
        // Messages().
        if (m_failNext) {
            m_failNext = false;
            throw LbxError(LbxError::OutOfMemory);
        }
        return RecordingNotifier::Show(kind, title, text);
    }

private:
    bool m_failNext = true;
};

// Reads back what LogError wrote, through the same program-wide connection that the logger's
// database uses.
class ErrorLoggingTest : public DatabaseTest
{
protected:
    // One ErrorLog row. The trail comes from the column Location and the routine from Info.
    struct Record
    {
        qint32 site;
        qint32 number;
        QString message;
        QString trail;
        QString routine;
    };

    QList<Record> Records()
    {
        QList<Record> records;
        // Ordering by Id gives the records in the order in which they were written.
        const std::shared_ptr<RecordSet> rows = Connection().ExecuteText(
            QStringLiteral("SELECT SiteCode, ErrorNumber, ErrorMessage, Location, Info FROM ErrorLog ORDER BY Id"));
        for (; !rows->AtEnd(); rows->MoveNext()) {
            // The fields are filled by position, so the SELECT list and the members of Record must
            // keep the same order.
            records.append({rows->Field(0).ToLong(), rows->Field(1).ToLong(), rows->Field(2).ToText(),
                            rows->Field(3).ToText(), rows->Field(4).ToText()});
        }
        return records;
    }
};

// Needs no database, so it is a plain TEST that runs once. The trail is shared by the whole
// process, which is why the test clears it at both ends.
TEST(ActivityTrailTest, StepsArePushedPoppedAndJoined)
{
    ErrorLogging::ClearTrace();
    EXPECT_EQ(ErrorLogging::GetTraceText(), QString());
    // Popping or replacing on an empty trail must do nothing; in particular, replacing must not
    // add a step.
    ErrorLogging::PopTrace();
    ErrorLogging::ReplaceTrace(QStringLiteral("nothing to replace"));
    EXPECT_EQ(ErrorLogging::GetTraceText(), QString());

    // The trail grows to "Loading Main, OpenLbxDatabase", its last step becomes ReadLocations, and
    // ReadVisitorTypes is pushed and popped again, which leaves two steps.
    ErrorLogging::ResetTrace(QStringLiteral("Loading Main"));
    ErrorLogging::PushTrace(QStringLiteral("OpenLbxDatabase"));
    ErrorLogging::ReplaceTrace(QStringLiteral("ReadLocations"));
    ErrorLogging::PushTrace(QStringLiteral("ReadVisitorTypes"));
    ErrorLogging::PopTrace();
    EXPECT_EQ(ErrorLogging::GetTraceText(), QStringLiteral("Loading Main, ReadLocations"));
    // A reset throws away all earlier steps, not just the last.
    ErrorLogging::ResetTrace(QStringLiteral("Only"));
    EXPECT_EQ(ErrorLogging::GetTraceText(), QStringLiteral("Only"));
    // An empty first step leaves no trace.
    ErrorLogging::ResetTrace(QString());
    // The result must be "Next" and not ", Next": the empty step may not leave a separator behind.
    ErrorLogging::PushTrace(QStringLiteral("Next"));
    EXPECT_EQ(ErrorLogging::GetTraceText(), QStringLiteral("Next"));
    ErrorLogging::ClearTrace();
}

TEST_P(ErrorLoggingTest, AnErrorIsRecordedAndShownWithTheTrail)
{
    // SetUp chose site 1, so a 3 in the record shows that the site code is taken when the error is
    // logged.
    DatabaseHost::SetCurrentSiteCode(3);
    ErrorLogging::ResetTrace(QStringLiteral("Loading Main"));
    ErrorLogging::PushTrace(QStringLiteral("OpenLbxDatabase"));
    ErrorLogging::PushTrace(QStringLiteral("ReadLocations"));
    // The note puts the routine before the trail, while the record keeps the two in separate
    // columns.
    ErrorLogging::LogError(-2147217900, QStringLiteral("Timeout expired"), QStringLiteral("Save"));

    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Note"));
    EXPECT_EQ(m_notifier.Messages().front().kind, Notifier::Kind::Info);
    EXPECT_EQ(m_notifier.Messages().front().text,
              QStringLiteral("The following error has occurred: Error -2147217900, Timeout expired.\r\n\r\n"
                             "This happened when Save at Loading Main, OpenLbxDatabase, ReadLocations"));
    const QList<Record> records = Records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.front().site, 3);
    EXPECT_EQ(records.front().number, -2147217900);
    EXPECT_EQ(records.front().message, QStringLiteral("Timeout expired"));
    EXPECT_EQ(records.front().trail, QStringLiteral("Loading Main, OpenLbxDatabase, ReadLocations"));
    EXPECT_EQ(records.front().routine, QStringLiteral("Save"));
}

TEST_P(ErrorLoggingTest, LongTextsAreStoredCutAndShownWhole)
{
    const QString description(300, u'd');
    // Step0 to Step19 make 10 x 5 + 10 x 6 = 110 characters, and 19 separators of two characters
    // bring the trail to 148, which is over the 128 that are stored.
    for (int i = 0; i < 20; ++i)
        ErrorLogging::PushTrace(QStringLiteral("Step%1").arg(i));
    const QString trail = ErrorLogging::GetTraceText();
    // Guards the test itself: with a shorter trail, the check of the cut would pass without any
    // cutting.
    ASSERT_GT(trail.size(), 128);
    ErrorLogging::LogError(5, description, QString(260, u'r'));

    const QList<Record> records = Records();
    ASSERT_EQ(records.size(), 1);
    // The message and the routine are cut to 256 characters and the trail to 128, each keeping its
    // beginning.
    EXPECT_EQ(records.front().message, description.left(256));
    EXPECT_EQ(records.front().trail, trail.left(128));
    EXPECT_EQ(records.front().routine, QString(256, u'r'));
    // The note has no such limits: all 300 characters appear, followed by the full stop that the
    // logger adds.
    EXPECT_TRUE(m_notifier.Messages().front().text.contains(description + u'.'));
    EXPECT_TRUE(m_notifier.Messages().front().text.endsWith(QStringLiteral(" at ") + trail));
}

TEST_P(ErrorLoggingTest, AnEmptyTrailEndsTheNoteAtAt)
{
    // No step has been pushed since SetUp cleared the trail, so the note ends with " at " and its
    // trailing space.
    ErrorLogging::LogError(13, QStringLiteral("Type mismatch"), QStringLiteral("Form_Load"));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_TRUE(m_notifier.Messages().front().text.endsWith(QStringLiteral("This happened when Form_Load at ")));
}

TEST_P(ErrorLoggingTest, AFailingRecordIsReportedOnceWithoutASecondNote)
{
    // The database layer traps the failed write and reports it to the logger, which is busy
    // writing and ignores it: the operator sees the one note, and no record exists.
    Connection().ExecuteBatch(QStringLiteral("DROP TABLE ErrorLog"));
    ErrorLogging::LogError(7, QStringLiteral("Out of memory"), QStringLiteral("Print"));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_TRUE(
        m_notifier.Messages().front().text.startsWith(QStringLiteral("The following error has occurred: Error 7")));
    // The guard is clear again: the next error is shown too.
    ErrorLogging::LogError(8, QStringLiteral("Again"), QStringLiteral("Print"));
    // The table is still missing, so this record fails as well; the count is one note for each
    // LogError call.
    EXPECT_EQ(m_notifier.Messages().size(), 2u);
}

TEST_P(ErrorLoggingTest, AFailureOfTheLoggerPutsTheReportOnTheClipboard)
{
    FailingNotifier failing;
    // Takes the place of the fixture's notifier until the test ends. It is declared after failing
    // and so destroyed first, which means that the notifier in use is never a destroyed one.
    const ScopedNotifier useFailing(failing);
    // The expected report below does not contain this step, so the comparison also shows that the
    // trail is left out of it.
    ErrorLogging::PushTrace(QStringLiteral("NotInTheReport"));
    // A known old text makes sure that the report was really put there by this call.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));

    // The first box throws error 7 inside the logger, which has to catch it, put both errors on
    // the clipboard and show a second box.
    ErrorLogging::LogError(-5, QStringLiteral("Disk full"), QStringLiteral("SaveLayout"));
    const QString report = QStringLiteral("The following error information could not be logged because of an error. "
                                          "The error was 7, Out of memory\r\n\r\n"
                                          "The original error was error -5, Disk full - SaveLayout");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), report);
    // Only the second box is counted, since the first one threw before it was recorded.
    ASSERT_EQ(failing.Messages().size(), 1u);
    EXPECT_EQ(failing.Messages().front().title, QStringLiteral("Note"));
    EXPECT_EQ(failing.Messages().front().text,
              report + QStringLiteral("\r\n\r\nThis information has been put on the clipboard, you should paste it "
                                      "somewhere safe so you can report this problem."));

    // The guard is clear: the next error is logged and shown as usual.
    ErrorLogging::LogError(1, QStringLiteral("Next"), QStringLiteral("Later"));
    EXPECT_EQ(failing.Messages().size(), 2u);
    // The two records include the error whose box failed: its row was written even though the note
    // could not be shown.
    EXPECT_EQ(Records().size(), 2);
}

TEST_P(ErrorLoggingTest, BeforeTheDatabaseIsOpenOnlyTheNoteIsShown)
{
    // The record cannot be read back here, because Connection() needs an open database. TearDown
    // calls Shutdown again, so a second call has to be harmless.
    Db().Shutdown();
    ErrorLogging::LogError(91, QStringLiteral("Object variable not set"), QStringLiteral("Loading"));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_TRUE(
        m_notifier.Messages().front().text.startsWith(QStringLiteral("The following error has occurred: Error 91")));
}

// Covers the TEST_P cases only; ActivityTrailTest is outside this suite and does not depend on the
// engine.
INSTANTIATE_TEST_SUITE_P(Engines, ErrorLoggingTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
