// The muster report through a real print queue: three signed-in visitors printed on the report
// printer that the settings name, which is made current for the print, and the printer that was
// current before is current again afterwards.
#include "CupsTestQueue.h"
#include "MainScreenFixture.h"
#include "rendering/PdfFilePrinter.h"
#include "rendering/Printer.h"
#include "rendering/PrinterPresence.h"
#include "rendering/QtPrinters.h"
#include "rendering/RecordingPrinter.h"

#include "foundation/Registry.h"

#include <QTemporaryDir>

namespace {

const char* const QueueVariable = "LBX_TEST_MUSTER_QUEUE";
const char* const OtherPrinter = "MusterOtherPrinter";

class MusterReportTest : public MainScreenTest
{
};

TEST_P(MusterReportTest, ThreeSignedInVisitorsReachTheReportPrinter)
{
    const QString queue = qEnvironmentVariable(QueueVariable);
    if (!queue.isEmpty()) {
        // The printing run: the report printer is set, another printer is current.
        QtPrinters systemPrinters;
        Printers::Install(&systemPrinters);
        ASSERT_TRUE(Printers::Installed().SelectPrinter(QString::fromLatin1(OtherPrinter)));
        Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("ReportPrinter"), queue);
        for (const char* name : {"Brown!Ann", "Green!Bob", "White!Cat"})
            SignIn(AddVisitor(QString::fromLatin1(name), QStringLiteral("Acme")), m_host);
        Open();
        EXPECT_EQ(m_screen.NumberLoggedIn(), 3);
        m_screen.PrintMusterReport();
        EXPECT_EQ(Printers::Installed().Current().DeviceName(), QString::fromLatin1(OtherPrinter));
        EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
        Printers::Install(nullptr);
        return;
    }
    CupsTesting::TestQueue printerQueue;
    const QString failure = printerQueue.StartScheduler();
    if (!failure.isEmpty())
        GTEST_SKIP() << "The private CUPS scheduler could not be started: " << failure.toStdString();
    // The other printer is a second queue on the same device; only the report printer's job counts.
    QString added = printerQueue.AddQueue(QString::fromLatin1(OtherPrinter));
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();
    added = printerQueue.AddQueue(QStringLiteral("MusterReportPrinter"));
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();
    const QString printing = printerQueue.PrintInSecondRun(
        QueueVariable, QStringLiteral("*MusterReportTest.ThreeSignedInVisitorsReachTheReportPrinter*"));
    ASSERT_TRUE(printing.isEmpty()) << printing.toStdString();

    const QByteArray& received = printerQueue.Received();
    ASSERT_TRUE(received.startsWith("%PDF")) << received.left(200).toStdString();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("muster.pdf"));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write(received);
    saved.close();
    const QString text = PdfText::PagesOf(file).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Muster Report at "))) << text.toStdString();
    for (const char* name : {"Brown, Ann", "Green, Bob", "White, Cat"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
}

TEST_P(MusterReportTest, WithoutAPrinterTheReportSaysWherePrintersAreSetUp)
{
    RecordingPrinters none{QStringList()};
    Printers::Install(&none);
    SignIn(AddVisitor(QStringLiteral("Brown!Ann"), QStringLiteral("Acme")), m_host);
    Open();
    m_screen.PrintMusterReport();
    Printers::Install(nullptr);
    ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
    EXPECT_EQ(m_notifier.Messages().front().text, PrinterPresence::NoPrinterText());
}

INSTANTIATE_TEST_SUITE_P(Engines, MusterReportTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace
