// Staff passes on both engines: the fields a pass layout reads, the printer list, the print with
// and without the preview dialog on recording printers, and three passes on a real CUPS queue,
// whose first page must scan back to the member's surname.
#include "StaffFixture.h"

#include "CupsTestQueue.h"
#include "foundation/StatusPipe.h"
#include "rendering/PrintJob.h"
#include "rendering/PrinterPresence.h"
#include "rendering/QtPrinters.h"
#include "staff/StaffExpressionAdapter.h"
#include "staff/StaffPassModel.h"
#include "visitors/PassPrinting.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Adds only the card count to the shared staff fixture; folders, layout, stored printer and
// previews off come from SetUp, which runs afresh for every test and engine.
class StaffPassTest : public StaffTest
{
protected:
    // Counts the documents one recording printer has collected since SetUp. Nothing resets it, so
    // expected values in a test are running totals. It asks m_printers directly and therefore
    // still works while another printer set is installed.
    qint64 CardsSent(const QString& printer = StaffPassPrinter)
    {
        return qint64(m_printers.PrinterNamed(printer).Documents().size());
    }
};

// Writes the host's row through the SaveStaff query, loads it back and reads it through the
// adapter, so a value has to survive the database before a pass field shows it.
TEST_P(StaffPassTest, ThePassFieldsReadTheMembersRow)
{
    DBQuery query = Db().CreateQuery(QStringLiteral("SaveStaff"));
    query.AddIntParameter(QStringLiteral("@ID"), m_host);
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"@Name", "Jones!Mary"},
                                                                                      {"@Email", "mary@example.com"},
                                                                                      {"@Dept", "Sales"},
                                                                                      {"@Tel", "221"},
                                                                                      {"@Location", "Floor 2"},
                                                                                      {"@AltContact", "Bob"},
                                                                                      {"@Mobile", "07700"}})
        query.AddStringParameter(QString::fromLatin1(name), QString::fromLatin1(value), 60);
    // The comments go in as a memo parameter, unlike the other texts, which are strings limited to
    // 60 characters.
    query.AddMemoParameter(QStringLiteral("@Comments"), QStringLiteral("Keys"));
    query.AddStringParameter(QStringLiteral("@Surname"), QStringLiteral("Jones"), 60);
    query.AddStringParameter(QStringLiteral("@Forename"), QStringLiteral("Mary"), 60);
    query.AddNULLParameter(QStringLiteral("@CarReg"));
    query.ExecuteQuery();

    StaffData staff;
    ASSERT_TRUE(staff.Load(m_host));
    QorImage photo;
    StaffExpressionAdapter adapter;
    // The adapter is given the address of photo and hands that same pointer back further down, so
    // photo is declared first and outlives it.
    adapter.Init(staff, &photo);
    // The rows cover three rules: case does not matter ("staffname"), most fields answer with and
    // without the STAFF prefix, and the stored "Jones!Mary" is shown as "Jones, Mary". DEPT is an
    // exception to the prefix rule: it gives empty text, while STAFFDEPT gives "Sales".
    const struct
    {
        const char* name;
        const char* value;
    } cases[] = {
        {"NAME", "Jones, Mary"},
        {"staffname", "Jones, Mary"},
        {"SURNAME", "Jones"},
        {"StaffSurname", "Jones"},
        {"FORENAME", "Mary"},
        {"STAFFFORENAME", "Mary"},
        {"LOCATION", "Floor 2"},
        {"STAFFLOCATION", "Floor 2"},
        {"TEL", "221"},
        {"STAFFTEL", "221"},
        {"EMAIL", "mary@example.com"},
        {"STAFFEMAIL", "mary@example.com"},
        {"MOBILE", "07700"},
        {"STAFFDEPT", "Sales"},
        {"STAFFALTCONTACT", "Bob"},
        {"STAFFCOMMENTS", "Keys"},
        {"USER", "Anna"},
        {"COMPANY", ""},
        {"DEPT", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(adapter.ExpressionAdapter_GetVariableValue(QString::fromLatin1(c.name)).ToText(),
                  QString::fromLatin1(c.value))
            << c.name;
        EXPECT_TRUE(adapter.ExpressionAdapter_DoesVariableExist(QString::fromLatin1(c.name))) << c.name;
        // COMPANY and DEPT also count as existing and not empty although their text is "", so this
        // answer can't be worked out from the text.
        EXPECT_FALSE(adapter.ExpressionAdapter_IsVariableEmpty(QString::fromLatin1(c.name))) << c.name;
    }
    EXPECT_EQ(adapter.ExpressionAdapter_GetVariableValue(QStringLiteral("SITE")).ToText(), LbxBAS::GetLocationName(1));
    // An empty field name and "staff" in either case select the member's photo; another name, such
    // as "Visitor" below, gives a null pointer.
    for (const char* field : {"", "staff", "STAFF"})
        EXPECT_EQ(adapter.ExpressionAdapter_GetImageControl(QString::fromLatin1(field)), &photo) << field;
    EXPECT_EQ(adapter.ExpressionAdapter_GetImageControl(QStringLiteral("Visitor")), nullptr);
    adapter.Destroy();
    // The adapter may still be asked after Destroy: NAME, which gave "Jones, Mary" before, now
    // gives empty text.
    EXPECT_EQ(adapter.ExpressionAdapter_GetVariableValue(QStringLiteral("NAME")).ToText(), QString());
}

// The steps build on each other: cards and dialogs are counted across them, and the preview
// setting changed in one step holds for the next.
TEST_P(StaffPassTest, PrintedOnlyWhenTheCardWasSent)
{
    // Previews off: three members, three cards on the stored printer, no dialog.
    int dialogs = 0;
    const auto dialog = [&](StaffPassModel&) { ++dialogs; };
    for (const char* name : {"Brown!Ann", "Green!Bob", "White!Cy"}) {
        StaffPassModel pass;
        EXPECT_TRUE(pass.DoPrint(AddStaff(QString::fromLatin1(name)), QString(), dialog)) << Messages().toStdString();
        // DoPrint was given an empty caption, so the model falls back to its default one.
        EXPECT_EQ(pass.Caption, QStringLiteral("Staff ID Card"));
    }
    EXPECT_EQ(CardsSent(), 3);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();

    // Previews on: the dialog's buttons decide, and the caption is the caller's.
    Registry::SaveBool(QStringLiteral("Printing"), QStringLiteral("ShowStaffPassPreview"), true);
    // The same model prints twice. PrintIt makes DoPrint return true and adds one card, 3 + 1 = 4;
    // Cancel makes it return false and adds none, while the dialog count reaches 2.
    StaffPassModel shown;
    EXPECT_TRUE(shown.DoPrint(m_host, QStringLiteral("Bureau"), [&](StaffPassModel& pass) {
        ++dialogs;
        EXPECT_EQ(pass.Caption, QStringLiteral("Bureau"));
        EXPECT_TRUE(pass.ShowPreview);
        pass.PrintIt();
    }));
    EXPECT_FALSE(shown.DoPrint(m_host, QString(), [&](StaffPassModel& pass) {
        ++dialogs;
        pass.Cancel();
    }));
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(CardsSent(), 4);
    shown.SetShowPreview(false);
    // The default passed here is true, so false can only come from a value that SetShowPreview
    // wrote. It also leaves previews off for the remaining steps.
    EXPECT_FALSE(Registry::GetBool(QStringLiteral("Printing"), QStringLiteral("ShowStaffPassPreview"), true));

    // A job that fails gives False.
    {
        // Swaps the job runner for one that reports failure without printing. The destructor puts
        // nullptr back at the closing brace, even if the block is left early, so later steps and
        // tests don't inherit it.
        const struct Failing
        {
            Failing()
            {
                PassPrinting::SetJobRunner([](Layout&, PrintJob&, std::shared_ptr<StatusPipe>&) { return false; });
            }
            ~Failing() { PassPrinting::SetJobRunner(nullptr); }
        } failing;
        StaffPassModel pass;
        EXPECT_FALSE(pass.DoPrint(m_host, QString(), dialog));
    }
    // Drops whatever the failed job reported, so that the check for no messages below concerns the
    // missing layout alone.
    m_notifier.Clear();

    // A missing layout: False and no message.
    QFile::remove(ProgramFolder() + QStringLiteral("/staff.bnl"));
    // QFile::remove merely returns false when the file isn't there, so this works whether or not
    // the pass folder holds a copy.
    QFile::remove(PassFolder() + QStringLiteral("/staff.bnl"));
    StaffPassModel missing;
    EXPECT_FALSE(missing.DoPrint(m_host, QString(), dialog));
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
    EXPECT_FALSE(missing.Preview(QSize(200, 120)).has_value());

    // No printers: the message of every window that prints, and False.
    WriteStaffLayout(ProgramFolder() + QStringLiteral("/staff.bnl"));
    // The layout was written again first, because a missing one also gives False but without a
    // message. Install takes a pointer to this local object, so m_printers is installed again
    // before the test ends.
    RecordingPrinters none{QStringList()};
    Printers::Install(&none);
    StaffPassModel noPrinter;
    EXPECT_FALSE(noPrinter.DoPrint(m_host, QString(), dialog));
    EXPECT_TRUE(noPrinter.PrinterList.isEmpty());
    // Stops the test here if the list is empty, since front() on an empty list is undefined.
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().text, PrinterPresence::NoPrinterText());
    Printers::Install(&m_printers);
    // Still 4: the failed job, the missing layout and the empty printer list sent no card.
    EXPECT_EQ(CardsSent(), 4);
}

TEST_P(StaffPassTest, ThePrinterListSelectsTheStoredPrinterOrTheFirst)
{
    // The list order is Office Laser 0, Card Printer 1. A stored name that is not in the list, or
    // an empty one, selects index 0.
    const struct
    {
        const char* stored;
        int selected;
    } cases[] = {{"Card Printer", 1}, {"Office Laser", 0}, {"Gone Away", 0}, {"", 0}};
    for (const auto& c : cases) {
        Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("StaffPassPrinter"),
                             QString::fromLatin1(c.stored));
        StaffPassModel pass;
        pass.FillPrinterList();
        EXPECT_EQ(pass.PrinterList, QStringList({"Office Laser", "Card Printer"}));
        EXPECT_EQ(pass.SelectedPrinter, c.selected) << c.stored;
    }
    // The printer used is stored for the next pass.
    StaffPassModel pass;
    // The last case stored "", so Office Laser at index 0 is selected. The steps are called one by
    // one here: list, member, then print.
    pass.FillPrinterList();
    pass.LoadStaff(m_host);
    EXPECT_TRUE(pass.PrintPass());
    EXPECT_EQ(CardsSent(QStringLiteral("Office Laser")), 1);
    // The stored name was empty before PrintPass, so finding "Office Laser" shows that printing
    // saved it.
    EXPECT_EQ(Registry::GetString(QStringLiteral("Printing"), QStringLiteral("StaffPassPrinter"), QString()),
              QStringLiteral("Office Laser"));
    const std::optional<QImage> preview = pass.Preview(QSize(200, 130));
    EXPECT_TRUE(preview.has_value());
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffPassTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// The real print queue: the scheduler runs in this process, the printing in a second run of the
// test program, on the same SQLite database.
constexpr const char* QueueVariable = "LBX_TEST_STAFF_QUEUE";
// These variables carry the parent's database and program folder to the second run, which has its
// own fixture and would otherwise use its own.
constexpr const char* DatabaseVariable = "LBX_TEST_STAFF_DATABASE";
constexpr const char* ProgramVariable = "LBX_TEST_STAFF_PROGRAM";

// A separate fixture type lets this test be instantiated for SQLite alone; tests declared on
// StaffPassTest are not repeated for it.
class StaffPassQueueTest : public StaffPassTest
{
};

// One body serves both processes: with the queue variable set it prints and returns, otherwise it
// prepares the queue, starts the second run and checks the result.
TEST_P(StaffPassQueueTest, ThreePassesOnARealQueue)
{
    if (qEnvironmentVariableIsSet(QueueVariable)) {
        // SetUp has already opened this process's own database, so it is shut down before the
        // parent's is opened.
        Db().Shutdown();
        Db().Init(qEnvironmentVariable(DatabaseVariable));
        ProgramValues::SetProgramFolder(qEnvironmentVariable(ProgramVariable));
        QtPrinters printers;
        Printers::Install(&printers);
        Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("StaffPassPrinter"),
                             qEnvironmentVariable(QueueVariable));
        int printed = 0;
        for (const qint32 id :
             {qEnvironmentVariableIntValue("LBX_TEST_STAFF_1"), qEnvironmentVariableIntValue("LBX_TEST_STAFF_2"),
              qEnvironmentVariableIntValue("LBX_TEST_STAFF_3")}) {
            StaffPassModel pass;
            // No dialog function is needed because SetUp turned previews off.
            printed += pass.DoPrint(id, QString(), {}) ? 1 : 0;
        }
        // Uninstalls the local printers object before it goes out of scope.
        Printers::Install(nullptr);
        EXPECT_EQ(printed, 3);
        EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
        return;
    }
    for (const char* tool : {"pdftoppm", "zbarimg"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " is missing";
    CupsTesting::TestQueue queue;
    const QString failure = queue.StartScheduler();
    if (!failure.isEmpty())
        GTEST_SKIP() << "The private CUPS scheduler could not be started: " << failure.toStdString();
    const QString added = queue.AddQueue(QStringLiteral("StaffQueue"));
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();

    const QList<qint32> members{AddStaff(QStringLiteral("Quill!Ann")), AddStaff(QStringLiteral("Rook!Bob")),
                                AddStaff(QStringLiteral("Stone!Cy"))};
    qputenv(DatabaseVariable, m_database->ConnectionString().toUtf8());
    qputenv(ProgramVariable, QFile::encodeName(ProgramFolder() + u'/'));
    for (int i = 0; i < 3; ++i)
        qputenv(QStringLiteral("LBX_TEST_STAFF_%1").arg(i + 1).toLatin1(), QByteArray::number(members.at(i)));
    const QString printing =
        queue.PrintInSecondRun(QueueVariable, QStringLiteral("*StaffPassQueueTest.ThreePassesOnARealQueue*"));
    // Cleared before the assertion below, which could leave the test early and let the values leak
    // into later tests.
    for (const char* name :
         {DatabaseVariable, ProgramVariable, "LBX_TEST_STAFF_1", "LBX_TEST_STAFF_2", "LBX_TEST_STAFF_3"})
        qunsetenv(name);
    ASSERT_TRUE(printing.isEmpty()) << printing.toStdString();
    ASSERT_TRUE(queue.Received().startsWith("%PDF"));
    EXPECT_EQ(CupsTesting::TestQueue::PageCount(queue.Received()), 1);

    QFile pdf(m_folder.filePath(QStringLiteral("pass.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(queue.Received());
    // Closing flushes the buffered bytes, so pdftoppm reads a complete file.
    pdf.close();
    QProcess render;
    // With -singlefile the output is named page.png without a page number, the name zbarimg is
    // given.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  pdf.fileName(), m_folder.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), m_folder.filePath(QStringLiteral("page.png"))});
    ASSERT_TRUE(zbar.waitForFinished(60000));
    // --raw leaves out the symbology prefix and trimmed() removes the line end. "Quill!Ann" was
    // added first, and [SURNAME] in the layout yields "Quill".
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), QStringLiteral("Quill"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffPassQueueTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace
