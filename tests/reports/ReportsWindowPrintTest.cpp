// Print Report of the reports window: into a PDF file read back with pdftotext, on recording
// printers that show which printer got the job and which is current afterwards, and through two
// real CUPS queues.
#include "CupsTestQueue.h"
#include "ReportSample.h"
#include "ReportsWindowFixture.h"
#include "foundation/Registry.h"
#include "rendering/PdfFilePrinter.h"
#include "rendering/PrinterPresence.h"
#include "rendering/QtPrinters.h"
#include "rendering/RecordingPrinter.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Checks that printing the report sends one job to the right printer, tells the user the outcome
// and leaves the current printer as it was. Each test puts its own set of printers in place of the
// program's, names the report printer in the settings, prints, and then looks at the output and
// the notes. The CUPS test runs the program twice: the first run starts a scheduler with two
// queues and launches the second, which does the printing. This environment variable carries the
// queue's name and tells the second run that it is the second.
const char* const QueueVariable = "LBX_TEST_REPORTS_WINDOW_QUEUE";
// The queue that is current when the report is printed; its device has nobody listening, so a
// job sent there never arrives at the test's printer port.
const QString FirstQueue = QStringLiteral("TestDeskPrinter");

void SetReportPrinter(const QString& deviceName)
{
    Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("ReportPrinter"), deviceName);
}

// The installed printers while it lives: none at all.
class NoPrinters final : public Printers
{
public:
    NoPrinters() { Printers::Install(this); }
    // Removes the pointer to this object before it dies, so nothing can reach it afterwards.
    ~NoPrinters() override { Printers::Install(nullptr); }
    QStringList DeviceNames() override { return {}; }
    bool SelectPrinter(const QString&) override { return false; }
    // There is no printer to return a reference to, so asking for the current one throws.
    Printer& Current() override { throw LbxError(LbxError::ObjectNotSet); }
};

} // namespace

class ReportsWindowPrintTest : public ReportsWindowFixture
{
protected:
    // Every call gives a new name, report1.pdf, then report2.pdf, so a file found or missing
    // belongs to one print only.
    QString PdfFile() { return m_folder.filePath(QStringLiteral("report%1.pdf").arg(++m_prints)); }
    // Joins title and text, so that one comparison checks the kind of each message, its wording,
    // and their number and order.
    QStringList Notes() const
    {
        QStringList texts;
        for (const auto& message : m_notifier.Messages())
            texts << message.title + QStringLiteral(": ") + message.text;
        return texts;
    }

    QTemporaryDir m_folder;
    int m_prints = 0;
};

TEST_P(ReportsWindowPrintTest, TheReportPrintsWithItsTitleRowCountAndPageNumbers)
{
    // Seventy visits a minute apart, from 07:00 to 08:09, make 72 rows with the two seeded for
    // today, enough to need a second page.
    for (int i = 0; i < 70; ++i)
        AddVisit(m_john, m_mary, m_guest, QDateTime(m_now.date(), QTime(7, 0).addSecs(i * 60)), false);
    auto model = Window();
    ASSERT_EQ(Grid().RowCount(), 72);
    // A setting that names no installed printer must not stop the job; it goes to the current one,
    // here the PDF file.
    SetReportPrinter(QStringLiteral("No such printer"));
    const QString file = PdfFile();
    PdfFilePrinters printers(file);
    model->PrintReport();
    const QStringList pages = printers.Pdf().PageTexts();
    // At least two pages, so that the numbering below is checked beyond the first; the exact count
    // depends on the layout.
    ASSERT_GE(pages.size(), 2) << m_notifier.Shown().toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Report: Visitors Today")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("This report contains 72 rows")));
    for (int page = 0; page < pages.size(); ++page)
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Page %1").arg(page + 1))) << page + 1;
    EXPECT_EQ(Notes(), QStringList{QStringLiteral("Note: The report has been printed.")});
}

TEST_P(ReportsWindowPrintTest, NothingToPrintOrNoPrinterPrintsNothing)
{
    auto model = Window();
    {
        // Lives only in this block, so the empty set of printers is gone before the second
        // attempt.
        NoPrinters none;
        model->PrintReport();
    }
    // The clock stands on Thursday 17 December, so last week is the 6th up to the 13th, where no
    // visit was seeded.
    model->ChoosePeriod(ReportsWindowModel::LastWeek);
    ASSERT_EQ(Grid().RowCount(), 0);
    const QString file = PdfFile();
    {
        PdfFilePrinters printers(file);
        model->PrintReport();
    }
    // An empty report must be refused before a print job begins, or a file would have been made.
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(Notes(), (QStringList{QStringLiteral("Print Problem: ") + PrinterPresence::NoPrinterText(),
                                    QStringLiteral("Error: There is no data in the report.")}));
}

TEST_P(ReportsWindowPrintTest, TheReportPrinterTakesTheJobAndTheCurrentPrinterComesBack)
{
    auto model = Window();
    RecordingPrinters printers({QStringLiteral("Desk"), QStringLiteral("Office")});
    Printers::Install(&printers);
    SetReportPrinter(QStringLiteral("Office"));
    model->PrintReport();
    // Office took the job, yet Desk is current again: the switch lasts only as long as the print.
    EXPECT_EQ(printers.Current().DeviceName(), QStringLiteral("Desk"));
    ASSERT_EQ(printers.PrinterNamed(QStringLiteral("Office")).Documents().size(), 1u);
    EXPECT_TRUE(printers.PrinterNamed(QStringLiteral("Office")).Documents().front().m_sent);
    EXPECT_TRUE(printers.PrinterNamed(QStringLiteral("Desk")).Documents().empty());
    EXPECT_EQ(Notes(), QStringList{QStringLiteral("Note: The report has been printed.")});

    // A printer failing at the end of the job: nothing sent, no "printed", the desk's printer current.
    m_notifier.Clear();
    printers.PrinterNamed(QStringLiteral("Office")).m_failEndDoc = QStringLiteral("The printer is out of paper");
    model->PrintReport();
    EXPECT_EQ(printers.Current().DeviceName(), QStringLiteral("Desk"));
    // The failed job is recorded as a second document, so the unsent one is the last.
    ASSERT_EQ(printers.PrinterNamed(QStringLiteral("Office")).Documents().size(), 2u);
    EXPECT_FALSE(printers.PrinterNamed(QStringLiteral("Office")).Documents().back().m_sent);
    EXPECT_FALSE(m_notifier.Shown().contains(QStringLiteral("The report has been printed.")));
    EXPECT_TRUE(m_notifier.Shown().contains(QStringLiteral("PrintReport_Click"))) << m_notifier.Shown().toStdString();
    // The installed object is a local, so it is taken out before it goes out of scope.
    Printers::Install(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportsWindowPrintTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

// The second run: the desk's queue current, the report printer's setting naming the test queue;
// it fails unless the desk's queue is current again afterwards.
void PrintOnReportQueue(const QString& queue)
{
    SettingsSandbox settings;
    QtPrinters systemPrinters;
    Printers::Install(&systemPrinters);
    // Makes the desk's queue current, so that a job ignoring the setting would go there and never
    // arrive.
    ASSERT_TRUE(Printers::Installed().SelectPrinter(FirstQueue));
    SetReportPrinter(queue);
    LobbrixReportModel grid;
    ReportSample::AddColumns(grid.Container());
    // Twenty sample rows put straight into the grid, so this run needs no database.
    ReportSample::Load(grid.Container(), ReportSample::Numbered(20));
    // The model needs a host, but printing asks nothing of it, so each answer is empty or no.
    struct : ReportsWindowModel::Host
    {
        void VisitorIsNow(const VisitorData*) override {}
        void StaffMemberIsNow(const StaffData*) override {}
        bool Perform(ReportsWindowModel::Action, qint32) override { return false; }
        bool CustomDates(double&, double&) override { return false; }
        void PopUp(const QHash<QString, QString>&) override {}
    } host;
    RecordingNotifier notes;
    ScopedNotifier useNotes(notes);
    ReportsWindowModel model(grid, host);
    model.PrintReport();
    EXPECT_EQ(notes.Shown(), QStringLiteral("Note: The report has been printed."));
    EXPECT_EQ(Printers::Installed().Current().DeviceName(), FirstQueue);
    Printers::Install(nullptr);
}

TEST(ReportsWindowQueueTest, TheJobGoesToTheReportPrintersQueue)
{
    // Set only in the second run, which prints and returns before it could start a scheduler of
    // its own.
    const QString queue = qEnvironmentVariable(QueueVariable);
    if (!queue.isEmpty()) {
        PrintOnReportQueue(queue);
        return;
    }
    CupsTesting::TestQueue printerQueue;
    // A machine where the scheduler will not start skips the test instead of failing it.
    const QString failure = printerQueue.StartScheduler();
    if (!failure.isEmpty())
        GTEST_SKIP() << "The private CUPS scheduler could not be started: " << failure.toStdString();
    const QString first = printerQueue.AddSilentQueue(FirstQueue);
    ASSERT_TRUE(first.isEmpty()) << first.toStdString();
    const QString added = printerQueue.AddQueue(QStringLiteral("TestReportPrinter"));
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();
    // The text names this very test, so a change to the suite's or the test's name must be made
    // here too.
    const QString printing = printerQueue.PrintInSecondRun(
        QueueVariable, QStringLiteral("ReportsWindowQueueTest.TheJobGoesToTheReportPrintersQueue"));
    ASSERT_TRUE(printing.isEmpty()) << printing.toStdString();
    // Anything received shows that the job went to the report printer's queue; the first bytes
    // show that it came as a PDF.
    EXPECT_TRUE(printerQueue.Received().startsWith("%PDF")) << printerQueue.Received().left(200).toStdString();
    EXPECT_GE(CupsTesting::TestQueue::PageCount(printerQueue.Received()), 1);
}
