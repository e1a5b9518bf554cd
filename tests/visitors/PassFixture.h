// The passes' tests: the front desk's fixture with a program folder and a pass folder of their
// own, a visitor type whose pass layout ("visitor.bnl" in the program folder) carries the visit's
// scanned code as a barcode and the serial number 100 rising by 1, and recording printers of
// which "Card Printer" is the pass printer.
#pragma once

#include "FrontDeskFixture.h"

#include "database/EventData.h"
#include "foundation/ProgramValues.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"
#include "foundation/StatusSink.h"
#include "layout/ElementTestSupport.h"
#include "layout/Layout.h"
#include "rendering/BarcodeElement.h"
#include "rendering/PrintRunControl.h"
#include "rendering/QtPrinters.h"
#include "rendering/RecordingPrinter.h"
#include "rendering/RenderingElementKinds.h"
#include "visitors/PassPrinting.h"
#include "visitors/VisitorType.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline const QString PassPrinter = QStringLiteral("Card Printer");

// A pass printed on a real queue: the test runs the test program a second time with the queue's
// name, the database, the visit and the folders in these variables, and that run prints.
namespace QueueRun {
inline constexpr const char* Queue = "LBX_TEST_PASS_QUEUE";
inline constexpr const char* Database = "LBX_TEST_PASS_DATABASE";
inline constexpr const char* Visit = "LBX_TEST_PASS_VISIT";
inline constexpr const char* Program = "LBX_TEST_PASS_PROGRAM";
inline constexpr const char* Folder = "LBX_TEST_PASS_FOLDER";
} // namespace QueueRun

// Watches a print run without a window; with m_stop set it stops the run before its first card.
class RunWatcher final : public PrintRunControl, public StatusSink
{
public:
    void RunStarting(bool) override {}
    bool PauseRequested() override { return false; }
    bool StopRequested() override { return m_stop; }
    void Wait() override {}
    void SetStatus(const QString&) override {}
    void SetStatusPercent(double) override {}
    void SetVisible(bool) override {}
    void Unload() override {}

    bool m_stop = false;
};

// Puts back the window-free job runner after a test installed its own.
class ScopedJobRunner
{
public:
    explicit ScopedJobRunner(PassPrinting::JobRunner runner) { PassPrinting::SetJobRunner(std::move(runner)); }
    ~ScopedJobRunner() { PassPrinting::SetJobRunner(nullptr); }
};

class PassTest : public FrontDeskTest
{
protected:
    void SetUp() override
    {
        FrontDeskTest::SetUp();
        if (HasFatalFailure())
            return;
        RenderingElementKinds::Install();
        QDir(m_folder.path()).mkpath(QStringLiteral("program"));
        QDir(m_folder.path()).mkpath(QStringLiteral("passes"));
        ProgramValues::SetProgramFolder(ProgramFolder() + u'/');
        LobbrixState::Program().PassFolder = PassFolder() + u'/';
        Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("PassPrinter"), PassPrinter);
        Printers::Install(&m_printers);
        WriteLayout(ProgramFolder() + QStringLiteral("/visitor.bnl"));
        SetVisitorLayout(QStringLiteral("visitor.bnl"));
    }
    void TearDown() override
    {
        Printers::Install(nullptr);
        ProgramValues::SetProgramFolder(QString());
        FrontDeskTest::TearDown();
    }

    QString ProgramFolder() const { return m_folder.filePath(QStringLiteral("program")); }
    QString PassFolder() const { return m_folder.filePath(QStringLiteral("passes")); }

    // A pass whose barcode carries the visit's scanned code, serial number 100 rising by 1.
    static void WriteLayout(const QString& path)
    {
        Layout layout;
        auto barcode = std::make_shared<BarcodeElement>();
        ElementTesting::PlaceAt(*barcode, 5, 10, 75, 25);
        barcode->Text().SetText(QStringLiteral("[TRANSACTIONSWIPE]"));
        barcode->Barcode().SetCodeType(9); // Code 128
        layout.AddElement(barcode);
        layout.SetNextSerial(100);
        layout.SetSerialIncrement(1);
        layout.SaveTo(path);
    }
    void SetVisitorLayout(const QString& file)
    {
        VisitorType type;
        type.Name = QStringLiteral("Visitor");
        type.ValidFor = 1;
        type.SetFilename(file);
        // The built-in type, which every visitor has until the site makes others.
        ASSERT_TRUE(type.Save(VisitorTypeTable::BuiltInId)) << Messages().toStdString();
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ?"), {qint32(type.Id)});
        VisitorTypeTable::Program().Read();
    }

    // True in the printing run of a queue test, which has then printed the visit's pass on the
    // queue with the first run's database, folders and settings.
    bool PrintedOnQueueRun()
    {
        if (!qEnvironmentVariableIsSet(QueueRun::Queue))
            return false;
        Db().Shutdown();
        Db().Init(qEnvironmentVariable(QueueRun::Database));
        ProgramValues::SetProgramFolder(qEnvironmentVariable(QueueRun::Program));
        LobbrixState::Program().PassFolder = qEnvironmentVariable(QueueRun::Folder);
        VisitorTypeTable::Program().Read();
        QtPrinters printers;
        Printers::Install(&printers);
        Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("PassPrinter"),
                             qEnvironmentVariable(QueueRun::Queue));
        LbxBASADO::PrintPassForVisit(qEnvironmentVariableIntValue(QueueRun::Visit));
        Printers::Install(nullptr);
        EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
        return true;
    }
    // The first run's side: the variables for the printing run of the visit (unset afterwards).
    void SetQueueRunVariables(qint32 visit)
    {
        qputenv(QueueRun::Database, m_database->ConnectionString().toUtf8());
        qputenv(QueueRun::Visit, QByteArray::number(visit));
        qputenv(QueueRun::Program, QFile::encodeName(ProgramFolder() + u'/'));
        qputenv(QueueRun::Folder, QFile::encodeName(PassFolder() + u'/'));
    }
    static void UnsetQueueRunVariables()
    {
        for (const char* name : {QueueRun::Database, QueueRun::Visit, QueueRun::Program, QueueRun::Folder})
            qunsetenv(name);
    }

    qint32 RecordedVisit()
    {
        EventData visit;
        visit.Init(m_visitor, m_host);
        EXPECT_TRUE(LbxBASADO::LoginVisitor(visit)) << Messages().toStdString();
        return visit.EventId;
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static qint32 SerialIn(const QString& path)
    {
        Layout layout;
        return layout.LoadFrom(path) ? layout.NextSerial() : -1;
    }
    qint64 PrintsLogged() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM PassPrints")).ToLong(); }
    qint64 CardsSent() { return qint64(m_printers.PrinterNamed(PassPrinter).Documents().size()); }

    SettingsSandbox m_settings;
    QTemporaryDir m_folder;
    RecordingPrinters m_printers{{QStringLiteral("Office Laser"), PassPrinter}};
};
