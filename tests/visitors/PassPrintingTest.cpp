// Printing a visit's pass: on recording printers (no printer, a missing layout, an unknown printer,
// a stopped job, the serial kept in the pass folder, folders that cannot be written, a serial that
// cannot be saved) and on a real CUPS queue, whose page must scan back to the new visit's code.
#include "PassFixture.h"

#include "CupsTestQueue.h"
#include "foundation/DateSerial.h"
#include "foundation/StatusPipe.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintRun.h"
#include "rendering/PrinterPresence.h"
#include "rendering/QtPrinters.h"
#include "visitors/SwipeControl.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

class PassPrintingTest : public PassTest
{
};

TEST_P(PassPrintingTest, APrintedPassAdvancesTheSerialNumberInThePassFolderAndIsLogged)
{
    const qint32 visit = RecordedVisit();
    const QByteArray shipped = Bytes(ProgramFolder() + QStringLiteral("/visitor.bnl"));
    const double before = DateSerial::FromDateTime(QDateTime::currentDateTime().addSecs(-1));
    LbxBASADO::PrintPassForVisit(visit);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
    EXPECT_EQ(CardsSent(), 1);
    EXPECT_EQ(SerialIn(PassFolder() + QStringLiteral("/visitor.bnl")), 101);
    EXPECT_EQ(Bytes(ProgramFolder() + QStringLiteral("/visitor.bnl")), shipped) << "beside the programs";
    EXPECT_EQ(PrintsLogged(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT EventId FROM PassPrints")).ToLong(), visit);
    EXPECT_GE(Scalar(QStringLiteral("SELECT Started FROM PassPrints")).ToDouble(), before);

    // Without a pass printer setting the pass goes to the default printer, the first here; the
    // copy in the pass folder is the one printed from now on.
    Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("PassPrinter"), QString());
    LbxBASADO::PrintPassForVisit(visit);
    EXPECT_EQ(m_printers.PrinterNamed(QStringLiteral("Office Laser")).Documents().size(), 1u);
    EXPECT_EQ(SerialIn(PassFolder() + QStringLiteral("/visitor.bnl")), 102);

    // A visitor type that names the program folder's file by its full path prints from the same
    // copy.
    SetVisitorLayout(ProgramFolder() + QStringLiteral("/visitor.bnl"));
    LbxBASADO::PrintPassForVisit(visit);
    EXPECT_EQ(SerialIn(PassFolder() + QStringLiteral("/visitor.bnl")), 103);
    EXPECT_EQ(Bytes(ProgramFolder() + QStringLiteral("/visitor.bnl")), shipped);
}

TEST_P(PassPrintingTest, AFailedOrStoppedJobLeavesSerialAndFileAsTheyWere)
{
    const qint32 visit = RecordedVisit();
    const QString layoutPath = ProgramFolder() + QStringLiteral("/visitor.bnl");
    const QByteArray original = Bytes(layoutPath);

    // An unknown printer: the operator is told, the print still logged.
    Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("PassPrinter"), QStringLiteral("Nowhere"));
    LbxBASADO::PrintPassForVisit(visit);
    EXPECT_EQ(Bytes(layoutPath), original);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_TRUE(m_notifier.Messages().front().text.contains(QStringLiteral("Could not print to Nowhere")))
        << Messages().toStdString();
    EXPECT_EQ(PrintsLogged(), 1);

    // A job that the operator stops before the card.
    RunWatcher stopping;
    stopping.m_stop = true;
    const ScopedJobRunner runner([&](Layout&, PrintJob& job, std::shared_ptr<StatusPipe>& pipe) {
        return PrintRun(stopping, stopping).Run(job, *pipe);
    });
    Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("PassPrinter"), PassPrinter);
    LbxBASADO::PrintPassForVisit(visit);
    EXPECT_EQ(CardsSent(), 0);
    EXPECT_EQ(Bytes(layoutPath), original);
    EXPECT_EQ(PrintsLogged(), 2);
}

TEST_P(PassPrintingTest, NothingIsPrintedOrLoggedWithoutPrinterOrLayout)
{
    const qint32 visit = RecordedVisit();
    RecordingPrinters none{QStringList()};
    Printers::Install(&none);
    LbxBASADO::PrintPassForVisit(visit);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Print Problem"));
    EXPECT_EQ(m_notifier.Messages().front().text, PrinterPresence::NoPrinterText());
    Printers::Install(&m_printers);

    m_notifier.Clear();
    SetVisitorLayout(QStringLiteral("missing.bnl"));
    LbxBASADO::PrintPassForVisit(visit);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Error"));
    EXPECT_EQ(m_notifier.Messages().front().text,
              QStringLiteral("Could not find ") + ProgramFolder() + QStringLiteral("/missing.bnl"));

    // A visit that is not there prints nothing and says nothing.
    m_notifier.Clear();
    LbxBASADO::PrintPassForVisit(visit + 1000);
    EXPECT_TRUE(m_notifier.Messages().empty());
    EXPECT_EQ(PrintsLogged(), 0);
    EXPECT_EQ(CardsSent(), 0);
}

// A run that prints, notes the serial each pass starts from, then replaces the given folders by
// files, as folders that cannot be written.
PassPrinting::JobRunner PrintingThenBlocking(QList<qint32>& serials, const QStringList& folders)
{
    return [&serials, folders](Layout& layout, PrintJob& job, std::shared_ptr<StatusPipe>& pipe) {
        serials << layout.NextSerial();
        RunWatcher watcher;
        const bool printed = PrintRun(watcher, watcher).Run(job, *pipe);
        for (const QString& folder : folders) {
            QDir(folder).removeRecursively();
            QFile blocker(folder);
            EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        return printed;
    };
}

TEST_P(PassPrintingTest, ASerialNumberThatCannotBeWrittenGoesToThePassFolder)
{
    const qint32 visit = RecordedVisit();
    const QString elsewhere = m_folder.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    WriteLayout(elsewhere + QStringLiteral("/visitor.bnl"));
    SetVisitorLayout(elsewhere + QStringLiteral("/visitor.bnl"));
    QList<qint32> serials;
    {
        const ScopedJobRunner runner(PrintingThenBlocking(serials, {elsewhere}));
        LbxBASADO::PrintPassForVisit(visit);
    }
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
    EXPECT_EQ(SerialIn(PassFolder() + QStringLiteral("/visitor.bnl")), 101);

    // The layout named by its path is read again, its old serial with it: the copy's serial is
    // the one the next pass takes.
    ASSERT_TRUE(QFile::remove(elsewhere));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    WriteLayout(elsewhere + QStringLiteral("/visitor.bnl"));
    const ScopedJobRunner runner(PrintingThenBlocking(serials, {}));
    LbxBASADO::PrintPassForVisit(visit);
    EXPECT_EQ(serials, (QList<qint32>{100, 101}));
    EXPECT_EQ(SerialIn(elsewhere + QStringLiteral("/visitor.bnl")), 102);
}

TEST_P(PassPrintingTest, APassWhoseSerialCouldNotBeSavedIsFollowedByTheNextSerial)
{
    const qint32 visit = RecordedVisit();
    const QByteArray shipped = Bytes(ProgramFolder() + QStringLiteral("/visitor.bnl"));
    QList<qint32> serials;
    const ScopedJobRunner runner(PrintingThenBlocking(serials, {PassFolder()}));
    for (int pass = 0; pass < 3; ++pass)
        LbxBASADO::PrintPassForVisit(visit);
    EXPECT_EQ(CardsSent(), 3);
    EXPECT_EQ(serials, (QList<qint32>{100, 101, 102}));
    // Told once, not at every pass; the program folder's layout is never rewritten.
    ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
    EXPECT_TRUE(m_notifier.Messages().front().text.startsWith(
        QStringLiteral("The serial number of the pass could not be saved")));
    EXPECT_EQ(Bytes(ProgramFolder() + QStringLiteral("/visitor.bnl")), shipped);
}

INSTANTIATE_TEST_SUITE_P(Engines, PassPrintingTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// The real print queue: the scheduler runs in this process, the printing in a second run of the
// test program, on the same SQLite database.
class PassQueueTest : public PassPrintingTest
{
};

TEST_P(PassQueueTest, APassOnARealQueueScansBackToTheVisitsCode)
{
    if (PrintedOnQueueRun())
        return;
    for (const char* tool : {"pdftoppm", "zbarimg"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " is missing";
    CupsTesting::TestQueue queue;
    const QString failure = queue.StartScheduler();
    if (!failure.isEmpty())
        GTEST_SKIP() << "The private CUPS scheduler could not be started: " << failure.toStdString();
    const QString added = queue.AddQueue(QStringLiteral("PassQueue"));
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();

    const qint32 visit = RecordedVisit();
    SetQueueRunVariables(visit);
    const QString printing = queue.PrintInSecondRun(
        QueueRun::Queue, QStringLiteral("*PassQueueTest.APassOnARealQueueScansBackToTheVisitsCode*"));
    UnsetQueueRunVariables();
    ASSERT_TRUE(printing.isEmpty()) << printing.toStdString();
    ASSERT_TRUE(queue.Received().startsWith("%PDF"));

    QFile pdf(m_folder.filePath(QStringLiteral("pass.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(queue.Received());
    pdf.close();
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  pdf.fileName(), m_folder.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), m_folder.filePath(QStringLiteral("page.png"))});
    ASSERT_TRUE(zbar.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), SwipeControl::MakeSwipeCode(3, visit));
    EXPECT_EQ(SerialIn(PassFolder() + QStringLiteral("/visitor.bnl")), 101);
    EXPECT_EQ(PrintsLogged(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, PassQueueTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace
