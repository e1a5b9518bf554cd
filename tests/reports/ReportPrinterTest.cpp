// Report printing: into PDF files read back page by page, onto a recording printer whose pages
// are pictures, and through a real CUPS queue.
#include "reports/ReportPrinter.h"
#include "CupsTestQueue.h"
#include "ReportSample.h"
#include "rendering/PdfFilePrinter.h"
#include "rendering/QtPrinters.h"
#include "rendering/RecordingPrinter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numeric>

namespace {

// Prints sample reports and checks the pages that come out. Most tests load rows into the
// fixture's container, print them to a PDF file and search the page texts for row numbers,
// headings and page numbers; others install recording printers to look at pixels or at a document
// that failed. The queue test runs itself a second time: this variable carries the queue's name to
// that run, which prints, while the first run owns the queue and examines what arrived. The
// installed printers are shared by the whole process, so a test's local printers must be
// uninstalled before they are destroyed.
const char* const QueueVariable = "LBX_TEST_REPORT_QUEUE";

// The numbers of the rows "Row n" on a page, in print order.
std::vector<int> RowsOn(const QString& page)
{
    // Matching is case-sensitive, so the summary "This report contains 5 rows" adds no number. The
    // digits are taken greedily: "Row 12" gives 12, not 1.
    static const QRegularExpression rowText(QStringLiteral(R"(Row (\d+))"));
    std::vector<int> rows;
    for (auto matches = rowText.globalMatch(page); matches.hasNext();)
        rows.push_back(matches.next().captured(1).toInt());
    return rows;
}

// GoogleTest builds a new fixture for each test, so columns changed or added in one test do not
// reach the next. Within a test the container is reused, and each Load replaces the rows of the
// previous print.
class ReportPrinterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so nothing tries to print into a
        // folder that could not be made.
        ASSERT_TRUE(m_folder.isValid());
        ReportSample::AddColumns(m_container);
    }

    // Prints the report into a new PDF file; its pages' texts.
    QStringList PrintPages(const ReportContainer& container, const ReportPrinterSettings& settings)
    {
        // The counter is raised before use, giving report1.pdf, report2.pdf and so on, so a test
        // that prints several times never reads back an earlier file.
        const QString file = m_folder.filePath(QStringLiteral("report%1.pdf").arg(++m_prints));
        // PrintReport receives only the settings and no printer, so the PDF printers must exist
        // before that call and stay alive until the page texts are read.
        PdfFilePrinters printers(file);
        container.PrintReport(settings);
        return printers.Pdf().PageTexts();
    }
    // The same for n numbered rows.
    QStringList Print(int n, const ReportPrinterSettings& settings)
    {
        ReportSample::Load(m_container, ReportSample::Numbered(n));
        return PrintPages(m_container, settings);
    }

    // The rows that fill the first page and each later one, from a print of many rows.
    std::pair<int, int> RowsPerPage(const ReportPrinterSettings& settings)
    {
        // Enough rows for at least three pages, so that the second page is followed by another and
        // is therefore full.
        const QStringList pages = Print(300, settings);
        // An ASSERT macro cannot be used in a function that returns a value, hence the check
        // followed by an early return. The zeros then stop the caller at its own check on the
        // later page's row count.
        EXPECT_GE(pages.size(), 3);
        if (pages.size() < 3)
            return {0, 0};
        return {int(RowsOn(pages[0]).size()), int(RowsOn(pages[1]).size())};
    }

    QTemporaryDir m_folder;
    ReportContainer m_container;
    int m_prints = 0;
};

TEST_F(ReportPrinterTest, RowsThatFillPagesGiveThosePagesAndNoEmptyOne)
{
    for (const ReportPrinterSettings& settings :
         {ReportPrinterSettings{QString(), false}, ReportPrinterSettings{QStringLiteral("Visitors Today"), true}}) {
        // Page capacity is measured rather than written down, so the test holds whatever the fonts
        // and paper size give. If the first page took 30 rows and later ones 34, 64 rows must make
        // two pages and 65 must make three, the third holding only row 65.
        const auto [first, later] = RowsPerPage(settings);
        ASSERT_GT(later, 5);
        const QStringList full = Print(first + later, settings);
        EXPECT_EQ(full.size(), 2) << settings.Title.toStdString();
        const QStringList over = Print(first + later + 1, settings);
        ASSERT_EQ(over.size(), 3) << settings.Title.toStdString();
        EXPECT_EQ(RowsOn(over[2]), std::vector<int>{first + later + 1}) << "a row is never split";
        for (int page = 0; page < over.size(); ++page) {
            EXPECT_TRUE(over[page].contains(QStringLiteral("Signed In"))) << "a header on page " << page + 1;
            // Compared with the setting instead of merely expected, so the run without page
            // numbers also proves that none are printed.
            EXPECT_EQ(over[page].contains(QStringLiteral("Page %1").arg(page + 1)), settings.PageNumbers)
                << "page " << page + 1;
            EXPECT_EQ(over[page].contains(QStringLiteral("Visitors Today")), page == 0 && !settings.Title.isEmpty());
            EXPECT_EQ(over[page].contains(QStringLiteral("This report contains")),
                      page == 0 && !settings.Title.isEmpty());
        }
        // Without a title there is no summary line to look for, so the second operand lets that
        // run pass.
        EXPECT_TRUE(over[0].contains(QStringLiteral("This report contains %1 rows").arg(first + later + 1)) ||
                    settings.Title.isEmpty());
    }
}

TEST_F(ReportPrinterTest, TitleBlockAlone)
{
    const QStringList one = Print(1, {QStringLiteral("Visitors Today"), true});
    ASSERT_EQ(one.size(), 1);
    EXPECT_TRUE(one[0].contains(QStringLiteral("This report contains 1 rows")));
    EXPECT_TRUE(one[0].contains(QStringLiteral("Page 1")));

    // With no rows the title and the count still make one page, but the header row and the page
    // number are left out even though page numbers are switched on.
    const QStringList none = Print(0, {QStringLiteral("Visitors Today"), true});
    ASSERT_EQ(none.size(), 1);
    EXPECT_TRUE(none[0].contains(QStringLiteral("Visitors Today")));
    EXPECT_TRUE(none[0].contains(QStringLiteral("This report contains 0 rows")));
    EXPECT_FALSE(none[0].contains(QStringLiteral("Signed In"))) << "no header row";
    EXPECT_FALSE(none[0].contains(QStringLiteral("Page"))) << "no page number";
}

TEST_F(ReportPrinterTest, AlignmentThreePrintsEmptyBoxes)
{
    // A second column on the same Name field, so the cell text would appear twice if alignment 3
    // printed it. Its heading is still printed.
    m_container.AddColumn(QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Unlettered"), 1000,
                          ReportFieldInfo::PlainText, false, 3, true);
    // SetUp calculated the visible header before this column existed, so it has to be calculated
    // again.
    m_container.CalculateVisibleHeader();
    ReportSample::Load(m_container, {{1, "Lettered", 1, {}}});
    const QStringList pages = PrintPages(m_container, {});
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Unlettered")));
    // The count is case-sensitive, so the "lettered" inside the heading "Unlettered" is not
    // counted.
    EXPECT_EQ(pages[0].count(QStringLiteral("Lettered")), 1) << "the name once, in its left-aligned column only";
}

// A hidden column before the printed ones: cells are found at the column's place in the full list.
TEST_F(ReportPrinterTest, OneColumnSpansThePageWithItsOwnCells)
{
    // A container of its own, since the fixture's already has three visible columns.
    ReportContainer container;
    container.Init(QStringLiteral("Id"), QString());
    container.AddColumn(QStringLiteral("Visits"), QStringLiteral("Visits"), QStringLiteral("Hidden"), 500,
                        ReportFieldInfo::PlainText, false, 0, false);
    container.AddColumn(QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Name"), 700,
                        ReportFieldInfo::PlainText, false, 2, true);
    container.CalculateVisibleHeader();
    // 12345 belongs to the hidden Visits column. Looking cells up by their place among the printed
    // columns would print it instead of the name.
    ReportSample::Load(container, {{1, "Only column", 12345, {}}});

    RecordingPrinters printers({QStringLiteral("Recorder")});
    Printers::Install(&printers);
    container.PrintReport({});
    // Uninstalled straight after printing, before any check can end the test and before PrintPages
    // brings in the PDF printers.
    Printers::Install(nullptr);
    RecordingPrinter& printer = printers.PrinterNamed(QStringLiteral("Recorder"));
    ASSERT_EQ(printer.Documents().size(), 1u);
    const RecordedDocument& document = printer.Documents().front();
    EXPECT_TRUE(document.m_sent);
    ASSERT_EQ(document.m_pages.size(), 1u);
    EXPECT_TRUE(document.m_pages[0].m_landscape);
    const QImage& page = document.m_pages[0].m_image;
    const QColor shade(240, 240, 240);
    // The column is declared 700 wide, yet the header shade must reach both edges of the page: a
    // width counts as a share of the total, not as a fixed measure.
    EXPECT_EQ(page.pixelColor(4, 6), shade) << "header box from the left edge";
    EXPECT_EQ(page.pixelColor(page.width() - 4, 6), shade) << "to the right edge";

    const QStringList pages = PrintPages(container, {});
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Only column")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("12345")));
}

TEST_F(ReportPrinterTest, FailuresSendNothing)
{
    RecordingPrinters printers({QStringLiteral("Recorder")});
    Printers::Install(&printers);
    RecordingPrinter& printer = printers.PrinterNamed(QStringLiteral("Recorder"));

    // Items are numbered from 1. With all three visible widths at zero the total is zero, and
    // sharing out the page width must fail with a division by zero.
    for (qint16 position = 1; position <= 3; ++position)
        m_container.VisibleFieldInfoList().Items(position)->Width = 0;
    ReportSample::Load(m_container, ReportSample::Numbered(3));
    try {
        m_container.PrintReport({});
        ADD_FAILURE() << "columns of no width printed";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), LbxError::DivisionByZero);
    }
    EXPECT_TRUE(printer.Documents().empty()) << "refused before the document opens";

    // One column with a width makes the total non-zero, so printing gets past the earlier failure
    // and reaches the end of the document, where the recorder is told to fail.
    m_container.VisibleFieldInfoList().Items(1)->Width = 100;
    printer.m_failEndDoc = QStringLiteral("The printer is out of paper");
    EXPECT_THROW(m_container.PrintReport({}), LbxError);
    ASSERT_EQ(printer.Documents().size(), 1u);
    // The document was opened and recorded but must not count as sent, and the error must still
    // reach the caller.
    EXPECT_FALSE(printer.Documents().front().m_sent);
    Printers::Install(nullptr);
}

// The second run prints 150 rows on the queue, through the system's print queues as the program
// installs them.
void PrintOnQueue(const QString& queue)
{
    QtPrinters systemPrinters;
    Printers::Install(&systemPrinters);
    // Chosen before printing because the report settings name no printer. A failure here leaves
    // only this helper.
    ASSERT_TRUE(Printers::Installed().SelectPrinter(queue));
    ReportContainer container;
    ReportSample::AddColumns(container);
    ReportSample::Load(container, ReportSample::Numbered(150));
    container.PrintReport({QStringLiteral("Queued report"), true});
    Printers::Install(nullptr);
}

TEST(ReportPrinterQueueTest, AReportArrivesAtTheQueueWithItsPages)
{
    const QString queue = qEnvironmentVariable(QueueVariable);
    // Set only in the second run, which prints and leaves; without the return it would go on to
    // start a scheduler of its own.
    if (!queue.isEmpty()) {
        PrintOnQueue(queue);
        return;
    }
    CupsTesting::TestQueue printerQueue;
    const QString failure = printerQueue.StartScheduler();
    // A machine where the scheduler cannot start skips the test, but once it runs, any later
    // problem is a failure. The queue's helpers return an empty text on success.
    if (!failure.isEmpty())
        GTEST_SKIP() << "The private CUPS scheduler could not be started: " << failure.toStdString();
    const QString added = printerQueue.AddQueue(QStringLiteral("TestReportPrinter"));
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();
    // The second run is picked by this test's full name, so renaming the suite or the test means
    // changing the text here too.
    const QString printing = printerQueue.PrintInSecondRun(
        QueueVariable, QStringLiteral("ReportPrinterQueueTest.AReportArrivesAtTheQueueWithItsPages"));
    ASSERT_TRUE(printing.isEmpty()) << printing.toStdString();

    const QByteArray& received = printerQueue.Received();
    ASSERT_TRUE(received.startsWith("%PDF")) << received.left(200).toStdString();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("queued.pdf"));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write(received);
    // Closed before reading, so that the buffered bytes are on disk when PagesOf opens the file by
    // name.
    saved.close();
    const QStringList pages = PdfText::PagesOf(file);
    // Fatal, because the second page is read below to learn how many rows a full page holds.
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(CupsTesting::TestQueue::PageCount(received), pages.size());
    // Every row once, in order, each page but the last full, and the last one not empty.
    const int later = int(RowsOn(pages[1]).size());
    std::vector<int> printed;
    for (int page = 0; page < pages.size(); ++page) {
        const std::vector<int> rows = RowsOn(pages[page]);
        EXPECT_FALSE(rows.empty()) << "page " << page + 1;
        // The first page is left out because the title block takes some of its space, and the last
        // because it may be partly filled. With just two pages no row count is compared.
        if (page > 0 && page + 1 < pages.size()) {
            EXPECT_EQ(int(rows.size()), later) << "page " << page + 1;
        }
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Page %1").arg(page + 1)));
        printed.insert(printed.end(), rows.begin(), rows.end());
    }
    // Filled with 1 to 150, so a single comparison finds rows that are lost, repeated or out of
    // order.
    std::vector<int> expected(150);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(printed, expected);
}

} // namespace
