// Desks in other processes printing passes from one layout file at once, while a designer saves
// the layout: every pass gets a serial of its own and the file counts every one of them.
#include "foundation/ProgramValues.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"
#include "foundation/StatusPipe.h"
#include "foundation/StatusSink.h"
#include "layout/Layout.h"
#include "layout/LayoutFile.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintRun.h"
#include "rendering/PrintRunControl.h"
#include "rendering/RecordingPrinter.h"
#include "rendering/RenderingElementKinds.h"
#include "rendering/UnattendedRun.h"
#include "visitors/LobbrixState.h"
#include "visitors/PassPrinting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// These two variables carry the output file and the pass folder from the parent test to its desks.
// The first one also decides which of the two tests works: where it is set, DeskPrinting prints
// and NoSerialTwice skips itself, and where it is not, the other way round.
constexpr const char* SerialsOut = "LBX_TEST_SERIAL_PRINTS";
constexpr const char* PassFolderIn = "LBX_TEST_SERIAL_FOLDER";
constexpr int PassesPerDesk = 50;
// With two desks of 50 passes the serials run from 1000 to 1099, and the file must end at 1100.
constexpr qint32 FirstSerial = 1000;
const QString PassPrinterName = QStringLiteral("Card Printer");

// Returns without waiting for the program, and the caller owns the process. The merged channels
// put the child's error output into readAll too, so a failing child's messages reach the parent's
// report.
QProcess* Start(const QString& program, const QString& test, const QProcessEnvironment& environment)
{
    auto* process = new QProcess;
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(program, {QStringLiteral("--gtest_filter=") + test});
    return process;
}

// One desk: prints its passes from the pass folder's layout on a stand-in card printer that takes
// a moment a card, and writes each pass's serial as the card engine drew it, one a line.
TEST(PassSerialAcrossDesks, DeskPrinting)
{
    const QString out = qEnvironmentVariable(SerialsOut);
    if (out.isEmpty())
        GTEST_SKIP() << "run by PassSerialAcrossDesks.NoSerialTwice";
    SettingsSandbox settings;
    RenderingElementKinds::Install();
    LobbrixState::Program().PassFolder = qEnvironmentVariable(PassFolderIn);
    Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("PassPrinter"), PassPrinterName);
    RecordingPrinters printers{{PassPrinterName}};
    // The pause stretches every job, so that the two desks' passes overlap instead of one desk
    // finishing before the other begins.
    printers.PrinterNamed(PassPrinterName).m_onSent = [](const RecordedDocument&) { QThread::msleep(5); };
    Printers::Install(&printers);
    QFile serials(out);
    ASSERT_TRUE(serials.open(QIODevice::WriteOnly | QIODevice::Append));
    PassPrinting::SetJobRunner([&](Layout& layout, PrintJob& job, std::shared_ptr<StatusPipe>& pipe) {
        // Noted before the run from the layout this job prints. If two desks took the same serial,
        // it would stand in both output files.
        serials.write(layout.SerialText().toLatin1() + '\n');
        serials.flush();
        UnattendedRun unattended;
        pipe->Init(&unattended);
        const bool printed = PrintRun(unattended, unattended).Run(job, *pipe);
        // The caller's pipe outlives this call but the unattended run does not, so the pipe lets
        // go of it before returning.
        pipe->Init(nullptr);
        return printed;
    });
    ExpressionAdapter adapter;
    for (int pass = 0; pass < PassesPerDesk; ++pass)
        ASSERT_EQ(PassPrinting::PrintPass(QStringLiteral("visitor.bnl"), adapter, {}), PassPrinting::Outcome::Printed);
    // The runner refers to the local serials file and the printers are a local too, so both are
    // taken out before the function ends.
    PassPrinting::SetJobRunner(nullptr);
    Printers::Install(nullptr);
}

TEST(PassSerialAcrossDesks, NoSerialTwice)
{
    if (qEnvironmentVariableIsSet(SerialsOut))
        GTEST_SKIP();
    RenderingElementKinds::Install();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString layoutPath = folder.filePath(QStringLiteral("visitor.bnl"));
    {
        // Saved without elements, so the one element counted at the end can only have come from
        // the designer.
        Layout layout;
        layout.SetNextSerial(FirstSerial);
        layout.SetSerialIncrement(1);
        layout.SaveTo(layoutPath);
    }
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<std::unique_ptr<QProcess>> desks;
    QStringList outputs;
    for (int desk = 1; desk <= 2; ++desk) {
        // A file for each desk keeps the two processes from writing into each other's lines.
        outputs << folder.filePath(QStringLiteral("desk%1.txt").arg(desk));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(SerialsOut), outputs.last());
        environment.insert(QString::fromLatin1(PassFolderIn), folder.path() + u'/');
        desks.emplace_back(Start(self, QStringLiteral("PassSerialAcrossDesks.DeskPrinting"), environment));
    }
    // The designer opens the layout once the desks are under way and saves it while they go on.
    const QDeadlineTimer started(60000);
    // Waits until the file's serial reaches 1010, when ten of the hundred passes are counted. A
    // file that cannot be read at that moment counts as 1000, so the loop asks again; after 60
    // seconds the test goes on regardless.
    while (LayoutFile::ReadNextSerial(layoutPath).value_or(FirstSerial) < FirstSerial + 10 && !started.hasExpired())
        QThread::msleep(2);
    QProcessEnvironment designerEnvironment = QProcessEnvironment::systemEnvironment();
    designerEnvironment.insert(QStringLiteral("LBX_TEST_SERIAL_DESIGN"), layoutPath);
    designerEnvironment.insert(QStringLiteral("LBX_TEST_SERIAL_DESIGN_WAIT"), QStringLiteral("150"));
    std::unique_ptr<QProcess> designer(Start(QCoreApplication::applicationDirPath() + QStringLiteral("/designer_tests"),
                                             QStringLiteral("DesignSerialTest.DesignerSavingWhileDesksPrint"),
                                             designerEnvironment));
    for (QProcess* process : {desks[0].get(), desks[1].get(), designer.get()}) {
        ASSERT_TRUE(process->waitForFinished(120000));
        // A desk that skipped itself would also exit with 0; the count of printed lines below
        // catches that.
        EXPECT_EQ(process->exitCode(), 0) << process->readAll().toStdString();
    }

    QSet<qint32> serials;
    int printed = 0;
    for (const QString& output : outputs) {
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray& line : file.readAll().split('\n')) {
            // The line end after the last serial leaves an empty piece in the split.
            if (line.isEmpty())
                continue;
            // The counter takes every line and the set only different serials: with 1040 printed
            // twice they would end at 100 and 99.
            ++printed;
            serials.insert(line.toInt());
        }
    }
    EXPECT_EQ(printed, 2 * PassesPerDesk);
    EXPECT_EQ(serials.size(), 2 * PassesPerDesk) << "every pass has a serial of its own";
    // A designer's save that put back the serial it had loaded would leave this below 1100.
    EXPECT_EQ(LayoutFile::ReadNextSerial(layoutPath), FirstSerial + 2 * PassesPerDesk);
    Layout saved;
    ASSERT_TRUE(saved.LoadFrom(layoutPath));
    EXPECT_EQ(saved.ElementCount(), 1) << "the designer's box was saved";
}

} // namespace
