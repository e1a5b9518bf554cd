// A two-sided card printed through a real print queue (CupsTestQueue.h), checking the document
// that arrives: one PDF with two pages, side 1 landscape and side 2 portrait. The card is printed
// by a second run of this test program.
#include "rendering/QtPrinter.h"

#include "CupsTestQueue.h"
#include "PrintRunTesting.h"
#include "PrintTestSupport.h"
#include "foundation/StatusPipe.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "rendering/MagData.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintRun.h"
#include "rendering/PrintSettings.h"
#include "rendering/QtPrinters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const char* const QueueVariable = "LBX_TEST_CUPS_QUEUE";
const QString QueueName = QStringLiteral("TestCardPrinter");

// The card that the second run prints: side 1 landscape with a mark, side 2 portrait with one.
void PrintTwoSidedCard(const QString& queue)
{
    SettingsBlocks::Install<MagData, PrintSettings>();
    Layout layout;
    layout.SetSides(2);
    layout.SetOrientation(1, true);
    layout.SetOrientation(2, false);
    PrintTesting::AddMark(layout, 1, 5, 5);
    PrintTesting::AddMark(layout, 2, 20, 30);
    PrintJob job;
    job.SetPrinterName(queue);
    job.SetSide(1);
    job.SetTitle(QStringLiteral("Two sides"));
    job.SetDesign(&layout);
    StatusPipe pipe;
    TestRunControl control;
    RecordingSink encoderLines;
    QtPrinters printers;
    EXPECT_TRUE(PrintRun(control, encoderLines, &printers).Run(job, pipe)) << job.errDet().ErrorMsg().toStdString();
}

struct PdfPage
{
    double width = 0;
    double height = 0;
};

std::vector<PdfPage> PagesOf(const QByteArray& pdf)
{
    std::vector<PdfPage> pages;
    static const QRegularExpression mediaBox(
        QStringLiteral(R"(/MediaBox\s*\[\s*[\d.]+\s+[\d.]+\s+([\d.]+)\s+([\d.]+))"));
    auto matches = mediaBox.globalMatch(QString::fromLatin1(pdf));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        pages.push_back({match.captured(1).toDouble(), match.captured(2).toDouble()});
    }
    return pages;
}

TEST(QtPrinterTest, TwoSidedCardArrivesAtTheQueueAsTwoPages)
{
    const QString queue = qEnvironmentVariable(QueueVariable);
    if (!queue.isEmpty()) {
        PrintTwoSidedCard(queue);
        return;
    }

    CupsTesting::TestQueue printerQueue;
    const QString failure = printerQueue.StartScheduler();
    if (!failure.isEmpty())
        GTEST_SKIP() << "The private CUPS scheduler could not be started: " << failure.toStdString();
    const QString added = printerQueue.AddQueue(QueueName);
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();
    const QString printing = printerQueue.PrintInSecondRun(
        QueueVariable, QStringLiteral("QtPrinterTest.TwoSidedCardArrivesAtTheQueueAsTwoPages"));
    ASSERT_TRUE(printing.isEmpty()) << printing.toStdString();
    const QByteArray& received = printerQueue.Received();

    ASSERT_TRUE(received.startsWith("%PDF")) << received.left(200).toStdString();
    EXPECT_EQ(CupsTesting::TestQueue::PageCount(received), 2);
    const std::vector<PdfPage> pages = PagesOf(received);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_GT(pages[0].width, pages[0].height) << "side 1 is landscape";
    EXPECT_LT(pages[1].width, pages[1].height) << "side 2 is portrait";
}

} // namespace
