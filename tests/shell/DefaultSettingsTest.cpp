// The settings dialog on both engines: the printer lists and what OK stores of them, the first
// ticked location as the site code, a cleared pass folder, the scanner's port from a
// pseudo-terminal mapped in SerialPorts and the note without one, and Cancel keeping the records
// made meanwhile but none of the settings; the printers of two real CUPS queues.
#include "FrontDeskTest.h"

#include "CupsTestQueue.h"
#include "ScriptedInputBox.h"
#include "consumables/ConsumablesOrderAddrInfo.h"
#include "database/LocationList.h"
#include "foundation/Registry.h"
#include "foundation/ScopedFileSizeLimit.h"
#include "shell/BillingAddressesPage.h"
#include "shell/DefaultSettings.h"
#include "shell/DefaultSettingsModel.h"
#include "shell/OperatorSignOn.h"
#include "shell/UserListPage.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// Checks the settings dialog mostly through its model: a test prepares stored values, calls Load
// with a fixed printer list, changes the model's fields, calls Ok and reads the settings back. The
// Cancel test drives the actual dialog instead, with scripted answers for its questions. The
// fixture sets the site code and reads the locations before each body, and its tests run once per
// database engine. The CUPS test at the end uses no fixture and runs itself again in a second
// process.
const QString Printing = QStringLiteral("Printing");
// Passed as the default when reading, so that an absent value can be told from one stored as empty
// text. The numeric checks use -1 in the same way.
const QString Missing = QStringLiteral("(missing)");

QString Stored(const QString& section, const QString& value)
{
    return Registry::GetString(section, value, Missing);
}

// Two installed names, then the default one. In the dialog's list index 0 is the default entry, 1
// is Desk and 2 is Office, while -1 means nothing is selected.
const DefaultSettingsModel::PrinterList TwoPrinters{{QStringLiteral("Desk"), QStringLiteral("Office")},
                                                    QStringLiteral("Desk")};

} // namespace

class DefaultSettingsTest : public FrontDeskTest
{
protected:
    void SetUp() override
    {
        FrontDeskTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // tested here before the code below relies on what the base prepared.
        if (HasFatalFailure())
            return;
        LobbrixState::Program().SetSiteCode(1);
        LbxBASADO::ReadLocations();
    }
};

// Each row stores a name, expects Load to turn it into an index, picks another index and expects
// Ok to turn that back into a name. Both printer settings get the same values, so a mix-up of
// defaults between them would show.
TEST_P(DefaultSettingsTest, ThePrinterListsAndWhatOkStoresOfThem)
{
    struct Case
    {
        const char* stored;
        int shown;
        int chosen;
        const char* after;
    };
    // In the second row "office" selects index 2, so names are matched without regard to case, and
    // choosing index 0 then stores empty text. In the third, "Desk" is index 1 and choosing 2
    // stores "Office".
    const Case cases[] = {
        // The first entry, the default printer, is stored as no name.
        {"", 0, 0, ""},
        {"office", 2, 0, ""},
        {"Desk", 1, 2, "Office"},
        // A printer no longer installed selects nothing, and OK keeps its name.
        {"Gone", -1, -1, "Gone"},
    };
    for (const Case& c : cases) {
        Registry::SaveString(Printing, QStringLiteral("PassPrinter"), QString::fromLatin1(c.stored));
        Registry::SaveString(Printing, QStringLiteral("ReportPrinter"), QString::fromLatin1(c.stored));
        DefaultSettingsModel model;
        model.Load(TwoPrinters);
        EXPECT_EQ(model.PrinterEntries(), (QStringList{QStringLiteral("Default Printer (Desk)"), QStringLiteral("Desk"),
                                                       QStringLiteral("Office")}));
        EXPECT_EQ(model.PassPrinter, c.shown) << c.stored;
        EXPECT_EQ(model.ReportPrinter, c.shown) << c.stored;
        model.PassPrinter = c.chosen;
        model.ReportPrinter = c.chosen;
        ASSERT_TRUE(model.Ok({}));
        EXPECT_EQ(Stored(Printing, QStringLiteral("PassPrinter")), QString::fromLatin1(c.after)) << c.stored;
        EXPECT_EQ(Stored(Printing, QStringLiteral("ReportPrinter")), QString::fromLatin1(c.after)) << c.stored;
    }

    // Without printers both lists hold the default entry alone, nothing is selected and OK keeps
    // the stored names.
    Registry::SaveString(Printing, QStringLiteral("PassPrinter"), QStringLiteral("Desk"));
    DefaultSettingsModel none;
    // An empty list has no default name either, so the single entry carries the "No printers
    // installed" text and a stored "Desk" matches nothing.
    none.Load({});
    EXPECT_EQ(none.PrinterEntries(), QStringList{QStringLiteral("Default Printer (No printers installed)")});
    EXPECT_EQ(none.PassPrinter, -1);
    ASSERT_TRUE(none.Ok({}));
    EXPECT_EQ(Stored(Printing, QStringLiteral("PassPrinter")), QStringLiteral("Desk"));
    // "Print Passes to..." is ticked with nothing stored and stored as OK finds it.
    EXPECT_TRUE(none.PrintPasses);
    EXPECT_EQ(Registry::GetLong(Printing, QStringLiteral("AutoPrint"), -1), 1);
}

TEST_P(DefaultSettingsTest, TheFirstTickedLocationBecomesTheSiteCode)
{
    // The answers are used up in order, one for each AddLocation call below; the last is the empty
    // one.
    ScriptedInputBox input({QStringLiteral("Goods in"), QStringLiteral("Car park"), QString()});
    DefaultSettingsModel model;
    model.Load(TwoPrinters);
    ASSERT_EQ(model.Locations.size(), 1);
    EXPECT_TRUE(model.Locations[0].ticked);
    model.AddLocation(input);
    // Unticked between two additions, so that the second one would reveal a list whose ticks are
    // worked out afresh from the site code, which is still 1.
    model.Locations[0].ticked = false;
    model.AddLocation(input);
    // An empty answer adds nothing.
    model.AddLocation(input);
    EXPECT_EQ(input.Questions().first(), QStringLiteral("New Location: Enter the name of the new location"));
    ASSERT_EQ(model.Locations.size(), 3);
    EXPECT_FALSE(model.Locations[0].ticked) << "adding a location keeps the ticks";
    EXPECT_EQ(model.Locations[2].name, QStringLiteral("Car park"));
    // Counted before Ok is called, so the additions cannot depend on it.
    EXPECT_EQ(LocationList::Program().Count(), 3) << "the locations are stored at once";

    // No tick: the site code stays and nothing is written.
    ASSERT_TRUE(model.Ok({}));
    EXPECT_EQ(LobbrixState::Program().SiteCode(), 1);
    // Reading -1 proves that SiteCode was not written at all, rather than written again as 1.
    EXPECT_EQ(Registry::GetLong(QStringLiteral("Settings"), QStringLiteral("SiteCode"), -1), -1);

    // Two ticks are set on purpose: list order decides, so "Goods in" wins over "Car park".
    model.Locations[1].ticked = true;
    model.Locations[2].ticked = true;
    ASSERT_TRUE(model.Ok({}));
    // A key is the letter K followed by the location's number, so "K7" gives 7. Text that is no
    // number would give 0, and the comparison with "K0" on the next line would then fail.
    const qint32 goodsIn = model.Locations[1].key.mid(1).toInt();
    EXPECT_EQ(model.Locations[1].key, QStringLiteral("K%1").arg(goodsIn));
    EXPECT_EQ(LobbrixState::Program().SiteCode(), goodsIn);
    EXPECT_EQ(Registry::GetLong(QStringLiteral("Settings"), QStringLiteral("SiteCode"), -1), goodsIn);
}

TEST_P(DefaultSettingsTest, AClearedPassFolderIsRemovedAndThePassFolderIsTheCurrentFolder)
{
    Registry::SaveString(Printing, QStringLiteral("PassFolder"), QStringLiteral("/srv/passes/"));
    DefaultSettingsModel model;
    model.Load(TwoPrinters);
    EXPECT_EQ(model.PassFolder, QStringLiteral("/srv/passes/"));
    model.PassFolder = QStringLiteral("/srv/other");
    ASSERT_TRUE(model.Ok({}));
    // The setting keeps the folder as typed, while the program's state gets it with a closing
    // slash: "/srv/other" becomes "/srv/other/".
    EXPECT_EQ(Stored(Printing, QStringLiteral("PassFolder")), QStringLiteral("/srv/other"));
    EXPECT_EQ(LobbrixState::Program().PassFolder, QStringLiteral("/srv/other/"));
    // Clearing the box must remove the value and not store empty text, which is why the marker for
    // an absent value is expected after Ok.
    model.PassFolder.clear();
    ASSERT_TRUE(model.Ok({}));
    EXPECT_EQ(Stored(Printing, QStringLiteral("PassFolder")), Missing);
    EXPECT_EQ(LobbrixState::Program().PassFolder, QDir::currentPath() + u'/');
}

TEST_P(DefaultSettingsTest, TheScannerTakesAPortOfTheMappingAndNeedsOneWhenEnabled)
{
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
        GTEST_FAIL() << "socat is not installed (tools/install-deps)";
    QTemporaryDir folder;
    const QString link = folder.filePath(QStringLiteral("reader"));
    QProcess socat;
    // socat creates two linked pseudo-terminals and puts a symbolic link to each in the temporary
    // folder; the "reader" link plays the scanner's port.
    socat.start(QStringLiteral("socat"),
                {QStringLiteral("pty,raw,echo=0,link=") + link,
                 QStringLiteral("pty,raw,echo=0,link=") + folder.filePath(QStringLiteral("other"))});
    // The links appear some time after the process starts, so this polls for up to 100 times 50
    // ms, about five seconds.
    for (int i = 0; i < 100 && !QFileInfo::exists(link); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(link));
    Registry::SaveString(QStringLiteral("SerialPorts"), QStringLiteral("COM7"), link);

    DefaultSettingsModel model;
    model.Load(TwoPrinters);
    EXPECT_FALSE(model.ScannerEnabled);
    EXPECT_EQ(model.ScannerSettings, QStringLiteral("9600,n,8,1"));
    const int reader = model.PortEntries().indexOf(QStringLiteral("COM7 (%1)").arg(link));
    // indexOf gives -1 for a missing entry, and that value would later be used as the selected
    // port, so the test stops here.
    ASSERT_GE(reader, 0) << model.PortEntries().join(u',').toStdString();
    // The stored port (COM1 when none is stored) is selected by number only when it is listed.
    EXPECT_TRUE(model.SelectedPort == -1 || model.Ports().at(model.SelectedPort).number == 1);

    // Enabled without a port: the note, and nothing stored.
    model.ScannerEnabled = true;
    model.SelectedPort = -1;
    // Changed along with the scanner fields so that the AutoPrint check below shows a refused Ok
    // holding back unrelated settings too.
    model.PrintPasses = false;
    EXPECT_FALSE(model.Ok({}));
    EXPECT_EQ(Notes(), QStringList{QStringLiteral("You must choose a COM port for the scanner to work correctly")});
    EXPECT_EQ(Registry::GetLong(Printing, QStringLiteral("AutoPrint"), -1), -1);
    EXPECT_EQ(Registry::GetLong(QStringLiteral("Scanner"), QStringLiteral("Enabled"), -1), -1);

    model.SelectedPort = reader;
    model.ScannerSettings = QStringLiteral("19200,n,8,1");
    // Counts calls of the function given to Ok: exactly one is expected when the settings are
    // accepted.
    int captures = 0;
    EXPECT_TRUE(model.Ok([&] { ++captures; }));
    EXPECT_EQ(captures, 1);
    // What is stored is the port's own number, 7 for COM7, and not its position in the list, which
    // depends on the ports of the PC.
    EXPECT_EQ(Registry::GetLong(QStringLiteral("Scanner"), QStringLiteral("Port"), -1), 7);
    EXPECT_EQ(Registry::GetLong(QStringLiteral("Scanner"), QStringLiteral("Enabled"), -1), 1);
    EXPECT_EQ(Stored(QStringLiteral("Scanner"), QStringLiteral("Settings")), QStringLiteral("19200,n,8,1"));

    // A new model has nothing but the stored settings to go by, so it shows that number 7 leads
    // back to the same list entry.
    DefaultSettingsModel again;
    again.Load(TwoPrinters);
    EXPECT_EQ(again.SelectedPort, reader);
    EXPECT_TRUE(again.ScannerEnabled);
    // Ended and waited for here, up to three seconds, before the temporary folder holding its
    // links is removed.
    socat.terminate();
    socat.waitForFinished(3000);
}

TEST_P(DefaultSettingsTest, CancelKeepsTheNewRecordsButStoresNoSetting)
{
    Registry::SaveString(Printing, QStringLiteral("PassPrinter"), QStringLiteral("Desk"));
    // The first answer goes to the new location and the other two to AddUser, so the order of the
    // steps below must match.
    ScriptedInputBox input({QStringLiteral("Goods in"), QStringLiteral("Newbie"), QStringLiteral("secret")});
    int edits = 0;
    // Takes the place of the address editor: it counts its calls and hands back a finished
    // address, so no further window opens and waits for input.
    DefaultSettings dialog(input, nullptr, TwoPrinters, [&](const Consumables::ConsumablesOrderAddrInfo*) {
        ++edits;
        Consumables::ConsumablesOrderAddrInfo address;
        address.Name = QStringLiteral("Accounts");
        address.CompanyName = QStringLiteral("Northwind");
        return std::optional(address);
    });
    bool acted = false;
    // Queued before DoModal, which blocks; the steps run from its event loop. The acted flag turns
    // steps that did not run into a failure, since several checks below would otherwise pass for
    // nothing.
    QTimer::singleShot(0, [&] {
        acted = true;
        // Index 2 is Office. Cancel has to discard this choice, so the stored name must still be
        // Desk afterwards.
        dialog.findChild<QComboBox*>(QStringLiteral("PassPrinter"))->setCurrentIndex(2);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bAddLocation")), Qt::LeftButton);
        dialog.Users().Users().AddUser(input);
        dialog.Addresses().Model().Add();
        // "Staff Print Preview" is stored at once, also when the dialog is then cancelled.
        dialog.findChild<QCheckBox*>(QStringLiteral("chkStaffPrintPreview"))->click();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    });
    dialog.DoModal();
    ASSERT_TRUE(acted);
    EXPECT_EQ(Stored(Printing, QStringLiteral("PassPrinter")), QStringLiteral("Desk"));
    // A stored 0 also shows that the box was ticked before the click, with nothing stored for it.
    EXPECT_EQ(Registry::GetLong(Printing, QStringLiteral("ShowStaffPassPreview"), -1), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations WHERE Name = 'Goods in'")).ToLong(), 1);
    bool newbie = false;
    for (const UserAccount& user : OperatorSignOn::GetUsers())
        newbie = newbie || user.Name == QStringLiteral("Newbie");
    EXPECT_TRUE(newbie);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(dialog.Addresses().Model().Addresses().size(), 1);
}

TEST_P(DefaultSettingsTest, ASaveThatCannotBeWrittenIsReportedAndChangesNothing)
{
    Registry::SaveString(Printing, QStringLiteral("PassFolder"), QStringLiteral("/srv/passes/"));
    DefaultSettingsModel model;
    model.Load(TwoPrinters);
    const QString passFolder = LobbrixState::Program().PassFolder;
    model.PassFolder = QStringLiteral("/srv/other");
    model.PassPrinter = 2;
    // Emptied here so that the count of two covers just the two failing calls below, Ok and
    // SetStaffPrintPreview.
    m_notifier.Clear();
    {
        // The limit makes writing fail for as long as this object lives. The inner block ends it
        // before the assertions and before the second Ok, which needs to write.
        const ScopedFileSizeLimit full;
        EXPECT_FALSE(model.Ok({}));
        model.SetStaffPrintPreview(false);
    }
    EXPECT_EQ(m_notifier.Messages().size(), 2u) << Messages().toStdString();
    EXPECT_TRUE(Messages().contains(QStringLiteral("could not be saved"))) << Messages().toStdString();
    EXPECT_EQ(Stored(Printing, QStringLiteral("PassFolder")), QStringLiteral("/srv/passes/"));
    EXPECT_EQ(Stored(Printing, QStringLiteral("PassPrinter")), Missing);
    // The program's state must not run ahead of the settings: a folder that could not be stored
    // must not be used either.
    EXPECT_EQ(LobbrixState::Program().PassFolder, passFolder);
    EXPECT_TRUE(model.StaffPrintPreview());
    EXPECT_EQ(Registry::GetLong(Printing, QStringLiteral("ShowStaffPassPreview"), -1), -1);

    // With room again, the same OK stores them.
    EXPECT_TRUE(model.Ok({}));
    // No field was set again after the failure, so the model must have kept the edits; its printer
    // index 2 is now stored as "Office".
    EXPECT_EQ(Stored(Printing, QStringLiteral("PassFolder")), QStringLiteral("/srv/other"));
    EXPECT_EQ(Stored(Printing, QStringLiteral("PassPrinter")), QStringLiteral("Office"));
}

// The test names carry the engine from EngineName, and each TEST_P above runs once for Sqlite and
// once for Postgres.
INSTANTIATE_TEST_SUITE_P(Engines, DefaultSettingsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

namespace {

// Tells the two runs of the test below apart: empty in the first process, and the name of an
// expected queue in the second.
const char* const QueueVariable = "LBX_TEST_SETTINGS_QUEUES";

} // namespace

// The second run, on the private scheduler: the dialog lists its two queues.
TEST(DefaultSettingsQueueTest, ThePrinterListsHoldTheSystemsQueues)
{
    const QString queue = qEnvironmentVariable(QueueVariable);
    if (!queue.isEmpty()) {
        const DefaultSettingsModel::PrinterList printers = DefaultSettingsModel::SystemPrinters();
        EXPECT_TRUE(printers.names.contains(QStringLiteral("TestDeskPrinter")));
        EXPECT_TRUE(printers.names.contains(queue));
        // Exactly two names, so a queue of the PC itself showing up beside the private ones fails
        // the test.
        ASSERT_EQ(printers.names.size(), 2) << printers.names.join(u',').toStdString();
        EXPECT_EQ(DefaultSettingsModel::PrinterEntriesFor(printers),
                  QStringList{QStringLiteral("Default Printer (") + printers.defaultName + u')'} + printers.names);
        EXPECT_TRUE(printers.names.contains(printers.defaultName));
        return;
    }
    CupsTesting::TestQueue printerQueue;
    // The queue helpers return an error text, so empty means success. A scheduler that cannot
    // start skips the test, whereas a queue that cannot be added fails it.
    const QString failure = printerQueue.StartScheduler();
    if (!failure.isEmpty())
        GTEST_SKIP() << "The private CUPS scheduler could not be started: " << failure.toStdString();
    const QString first = printerQueue.AddSilentQueue(QStringLiteral("TestDeskPrinter"));
    ASSERT_TRUE(first.isEmpty()) << first.toStdString();
    const QString added = printerQueue.AddQueue(QStringLiteral("TestPassPrinter"));
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();
    // Runs this same test by name with the variable set. The text must follow the test's name when
    // that changes, or the second run would not find it.
    const QString run = printerQueue.RunSecond(
        QueueVariable, QStringLiteral("DefaultSettingsQueueTest.ThePrinterListsHoldTheSystemsQueues"));
    EXPECT_TRUE(run.isEmpty()) << run.toStdString();
}
