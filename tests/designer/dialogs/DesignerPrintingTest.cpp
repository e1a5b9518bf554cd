// Printing from the designer without windows: the print dialog's model (printer entries, copies,
// the check boxes, Print's refusals and the job it builds), the designer's print runs on
// recording printers, and the card-printer slots of several designer processes.
#include "designer/dialogs/CardPrinterSlots.h"
#include "designer/dialogs/PrintOutCardModel.h"

#include "../rendering/PrintRunTesting.h"
#include "../rendering/RecordingPrinter.h"
#include "DesignerTestSupport.h"
#include "foundation/Registry.h"
#include "foundation/StatusPipe.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintJobEvents.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

namespace {

using DesignerTesting::AddBox;

// The print tests take two steps: the dialog's model turns the operator's choices into a PrintJob,
// and a PrintRun carries it out on recording printers. The results are read from the recorded
// documents, the status lines and the serial number of the layout the job was built from. The slot
// tests work on registry values under "Printing" and on a claim held by the process, so they
// release it before and after each test. The last one starts this same executable twice, to have
// claims made by separate processes.
const QString Card = QStringLiteral("Card Printer");
const QString Office = QStringLiteral("Office Laser");

class DesignerPrintingTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        AddBox(m_layout, 5, 5, 20, 10, 0x000000);
        // Starting at 7 with a step of 1 gives the serial numbers checked below: three cards leave
        // 10, one card leaves 8, and a run that gives up its first card leaves 7.
        m_layout.SetNextSerial(7);
        m_layout.SetSerialIncrement(1);
        m_pipe.Init(&m_sink);
    }

    // The job Print builds for these choices.
    std::unique_ptr<PrintJob> Job(int entry, const QString& copies, bool sample = false)
    {
        PrintOutCardModel model(m_printers, QString(), 1);
        model.Select(entry);
        model.CopiesText = copies;
        model.UseSample = sample;
        PrintOutCardModel::Outcome outcome = model.Print(m_layout, 1);
        // An ASSERT cannot be used in a function that returns a value, so a refusal is recorded
        // here and the null job goes back to the caller.
        EXPECT_TRUE(outcome.job) << outcome.message.toStdString();
        if (outcome.job) {
            outcome.job->SetTitle(PrintOutCardModel::JobTitle(m_layout));
        }
        return std::move(outcome.job);
    }

    bool Run(PrintJob& job)
    {
        return PrintRun(m_control, m_sink, &m_printers, PrintOutCardModel::RunOptions()).Run(job, m_pipe);
    }

    // This is the printer's own list, so documents of an earlier run in the same test still count.
    const std::vector<RecordedDocument>& Documents() { return m_printers.PrinterNamed(Card).Documents(); }

    Layout m_layout;
    // The order matters: the first name is the current printer at the start, so it becomes the
    // default entry, and Card ends up as entry 2.
    RecordingPrinters m_printers{{Office, Card}};
    TestRunControl m_control;
    RecordingSink m_sink;
    StatusPipe m_pipe;
};

TEST_F(DesignerPrintingTest, TheDialogListsTheDefaultFirstAndSelectsTheStoredPrinter)
{
    struct Case
    {
        QString stored;
        qint32 copies;
        int selected;
        QString copiesText;
    };
    // A stored name is matched without regard to case, so "card printer" finds entry 2, while an
    // unknown or empty name falls back to entry 0. The count is held to the list's range: 0
    // becomes 1 and 900 becomes 500.
    for (const Case& c : {Case{QString(), 1, 0, QStringLiteral("1")}, Case{QStringLiteral("card printer"), 0, 2, "1"},
                          Case{QStringLiteral("Gone Printer"), 900, 0, "500"}, Case{Office, 42, 1, "42"}}) {
        SCOPED_TRACE(c.stored.toStdString());
        PrintOutCardModel model(m_printers, c.stored, c.copies);
        EXPECT_EQ(model.Entries(), (QStringList{QStringLiteral("Default (Office Laser)"), Office, Card}));
        EXPECT_EQ(model.Selected(), c.selected);
        EXPECT_EQ(model.CopiesText, c.copiesText);
    }
    ASSERT_EQ(PrintOutCardModel::CopiesEntries().size(), 500);
    EXPECT_EQ(PrintOutCardModel::CopiesEntries().last(), QStringLiteral("500"));
}

TEST_F(DesignerPrintingTest, TheCopiesBoxTakesDigitsAndControlKeysOnly)
{
    // Digits pass, and so do characters below the space and above 'z'. Neighbours pin down the
    // limits: '9' passes and ':' right after it does not, 'z' is dropped and '{' right after it is
    // kept.
    for (const char* kept : {"0", "9", "\b", "\r", "{", "~"}) {
        EXPECT_TRUE(PrintOutCardModel::KeyPasses(QLatin1Char(*kept))) << kept;
    }
    for (const char* dropped : {"a", "Z", " ", ".", "-", "+", ":", "z"}) {
        EXPECT_FALSE(PrintOutCardModel::KeyPasses(QLatin1Char(*dropped))) << dropped;
    }
}

TEST_F(DesignerPrintingTest, BothSidesFollowsTheLayout)
{
    PrintOutCardModel model(m_printers, QString(), 1);
    model.Prepare(m_layout);
    EXPECT_FALSE(model.BothSidesEnabled);
    m_layout.SetSides(2);
    model.Prepare(m_layout);
    EXPECT_TRUE(model.BothSidesEnabled);
}

TEST_F(DesignerPrintingTest, PrintRefusesCopiesThatAreNoCount)
{
    PrintOutCardModel model(m_printers, QString(), 1);
    // The limit is that of a signed 16-bit number: 32768 is one too many and 32767 is accepted
    // below, although the dialog's list ends at 500. An exponent, a minus sign and an empty box
    // are refused too, with a title and message for the caller to show.
    for (const char* copies : {"", "abc", "32768", "1e9", "-1"}) {
        SCOPED_TRACE(copies);
        model.CopiesText = QString::fromLatin1(copies);
        const PrintOutCardModel::Outcome outcome = model.Print(m_layout, 1);
        EXPECT_FALSE(outcome.job);
        EXPECT_EQ(outcome.title, QStringLiteral("Note"));
        EXPECT_EQ(outcome.message, QStringLiteral("Number of copies is not valid"));
    }
    model.CopiesText = QStringLiteral("32767");
    EXPECT_TRUE(model.Print(m_layout, 1).job);
}

TEST_F(DesignerPrintingTest, TheJobPrintsOnTheDeviceNamedByTheEntry)
{
    std::unique_ptr<PrintJob> job = Job(0, QStringLiteral("2"));
    ASSERT_TRUE(job);
    EXPECT_EQ(job->PrinterName(), Office) << "the default entry prints on the current printer";
    EXPECT_EQ(job->Copies(), 2);
    EXPECT_TRUE(job->Encode());
    EXPECT_EQ(job->Side(), 1);
    EXPECT_EQ(job->Title(), QStringLiteral("Brinlay - ")) << "a design never saved";
    job = Job(2, QStringLiteral("1"));
    EXPECT_EQ(job->PrinterName(), Card);
}

TEST_F(DesignerPrintingTest, CardsAreDocumentsNamedByTheTitleAndAdvanceTheSerial)
{
    // The title is made when the job is built, so the layout must be saved first. It then carries
    // the file name without its folder.
    m_layout.SaveTo(PathIn(QStringLiteral("pass.bnl")));
    std::unique_ptr<PrintJob> job = Job(2, QStringLiteral("3"));
    ASSERT_TRUE(Run(*job));
    ASSERT_EQ(Documents().size(), 3U);
    for (const RecordedDocument& document : Documents()) {
        EXPECT_EQ(document.m_name, QStringLiteral("Brinlay - pass.bnl"));
        EXPECT_EQ(document.m_copies, 1);
        EXPECT_TRUE(document.m_sent);
    }
    EXPECT_EQ(m_layout.NextSerial(), 10);
    EXPECT_TRUE(m_control.m_pauseOffered);
    EXPECT_EQ(m_printers.Current().DeviceName(), Office) << "the earlier printer is current again";
}

TEST_F(DesignerPrintingTest, SampleModePrintsOneCardWithTheCopyCount)
{
    std::unique_ptr<PrintJob> job = Job(2, QStringLiteral("3"), true);
    ASSERT_TRUE(Run(*job));
    ASSERT_EQ(Documents().size(), 1U);
    EXPECT_EQ(Documents().front().m_copies, 3);
    EXPECT_EQ(m_layout.NextSerial(), 7);
    EXPECT_TRUE(m_control.m_pauseOffered) << "Pause works for one card too";
}

TEST_F(DesignerPrintingTest, NoCopiesPrintNothingAndStillSucceed)
{
    std::unique_ptr<PrintJob> job = Job(2, QStringLiteral("0"));
    ASSERT_TRUE(Run(*job));
    EXPECT_TRUE(Documents().empty());
    ASSERT_EQ(m_sink.m_lines.size(), 1);
    EXPECT_TRUE(m_sink.m_lines.front().startsWith(QStringLiteral("Job Started: ")));
}

TEST_F(DesignerPrintingTest, StopEndsAfterTheCurrentCardAndCountsAsDone)
{
    std::unique_ptr<PrintJob> job = Job(2, QStringLiteral("5"));
    // The stop is raised from inside a wait, after the run has begun, so one card of the five
    // still goes out and the serial moves from 7 to 8.
    m_control.m_onWait = [this] { m_control.m_stopped = true; };
    EXPECT_TRUE(Run(*job));
    EXPECT_EQ(Documents().size(), 1U);
    EXPECT_EQ(m_layout.NextSerial(), 8);

    // Stop while paused: no further card.
    job = Job(2, QStringLiteral("5"));
    // This control asks for a pause throughout and raises the stop once the third Wait has been
    // counted. The run can therefore return only if it looks for a stop while it is paused.
    struct PausedControl final : PrintRunControl
    {
        void RunStarting(bool) override {}
        bool PauseRequested() override { return true; }
        bool StopRequested() override { return m_waits > 2; }
        void Wait() override { ++m_waits; }
        int m_waits = 0;
    } paused;
    EXPECT_TRUE(PrintRun(paused, m_sink, &m_printers, PrintOutCardModel::RunOptions()).Run(*job, m_pipe));
    EXPECT_EQ(Documents().size(), 1U);
}

TEST_F(DesignerPrintingTest, ACardGivenUpEndsTheJobAsDone)
{
    struct Refusing final : PrintJobEvents
    {
        // Returning false gives up the card before it counts as printed: the run writes its abort
        // line, leaves the serial at 7 and still returns true.
        bool JobStarted(PrintJob&, Surface&) override { return false; }
        void JobEnded(PrintJob&) override {}
        void Page2Started(PrintJob&, Surface&) override {}
    };
    std::unique_ptr<PrintJob> job = Job(2, QStringLiteral("2"));
    job->SetEvents(std::make_shared<Refusing>());
    EXPECT_TRUE(Run(*job));
    ASSERT_EQ(Documents().size(), 0U);
    EXPECT_TRUE(m_sink.m_lines.contains(QStringLiteral("Aborting Print Job")));
    EXPECT_EQ(m_layout.NextSerial(), 7);
}

TEST_F(DesignerPrintingTest, AVanishedPrinterOrAnErrorIsReportedInTheJob)
{
    std::unique_ptr<PrintJob> job = Job(2, QStringLiteral("1"));
    job->SetPrinterName(QStringLiteral("Gone"));
    EXPECT_FALSE(Run(*job));
    EXPECT_TRUE(job->errDet().ErrorMsg().startsWith(QStringLiteral("Could not print to Gone")));
    EXPECT_TRUE(m_printers.PrinterNamed(Card).Documents().empty());

    job = Job(2, QStringLiteral("2"));
    // The error comes when the document is ended, so one has already been opened. The run must
    // still leave it closed, make the earlier printer current again and keep the serial at 7, as
    // the card did not succeed.
    m_printers.PrinterNamed(Card).m_failEndDoc = QStringLiteral("Out of ribbon");
    EXPECT_FALSE(Run(*job));
    EXPECT_TRUE(job->errDet().ErrorMsg().contains(QStringLiteral("Printing Error: Out of ribbon")))
        << job->errDet().ErrorMsg().toStdString();
    EXPECT_TRUE(m_notifier.Messages().empty()) << "shown by the dialog afterwards, in one box";
    EXPECT_FALSE(m_printers.PrinterNamed(Card).IsDocumentOpen());
    EXPECT_EQ(m_printers.Current().DeviceName(), Office);
    EXPECT_EQ(m_layout.NextSerial(), 7);
}

class CardPrinterSlotsTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        // The claim belongs to the process and would otherwise pass from one test to the next,
        // which would then start with a slot already.
        CardPrinterSlots::Release();
    }
    void TearDown() override { CardPrinterSlots::Release(); }

    static QString Value(const QString& name)
    {
        return Registry::GetString(QStringLiteral("Printing"), name, QString());
    }
};

TEST_F(CardPrinterSlotsTest, ANewDesignerCopiesTheSharedChoiceIntoTheFirstFreeSlot)
{
    CardPrinterSlots::SaveSharedCardPrinter(Card);
    // Slot 1 holds an empty name but a living owner: it is not free.
    Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("CardPrinter-1-Owner"),
                         CardPrinterSlots::OwnerOfThisProcess());
    // Reading the printer is enough to claim a slot. Slot 1 was marked as taken after the shared
    // choice had been saved, so getting slot 2 shows that saving the shared choice had claimed
    // nothing.
    EXPECT_EQ(CardPrinterSlots::GetCardPrinter(), Card);
    EXPECT_EQ(CardPrinterSlots::Slot(), 2);
    EXPECT_EQ(Value(QStringLiteral("CardPrinter-2")), Card);

    CardPrinterSlots::SaveCardPrinter(Office);
    EXPECT_EQ(CardPrinterSlots::Slot(), 2);
    EXPECT_EQ(Value(QStringLiteral("CardPrinter")), Office);
    CardPrinterSlots::SaveSharedCardPrinter(QString());
    EXPECT_EQ(CardPrinterSlots::GetCardPrinter(), Office) << "this designer keeps its own";

    CardPrinterSlots::Release();
    EXPECT_TRUE(Value(QStringLiteral("CardPrinter-2-Owner")).isEmpty());
}

TEST_F(CardPrinterSlotsTest, ADeadOwnersSlotIsReused)
{
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForFinished());
    // An owner is written as a process id, a space and a second number. QProcess gives 0 for a
    // program that is no longer running, so the text becomes "999999 12345".
    const QString deadOwner = QStringLiteral("%1 12345").arg(ended.processId() > 0 ? ended.processId() : 999999);
    EXPECT_FALSE(CardPrinterSlots::OwnerAlive(deadOwner));
    EXPECT_FALSE(CardPrinterSlots::OwnerAlive(QStringLiteral("1 not-a-time")));
    EXPECT_TRUE(CardPrinterSlots::OwnerAlive(CardPrinterSlots::OwnerOfThisProcess()));
    Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("CardPrinter-1-Owner"), deadOwner);
    Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("CardPrinter-1"), Office);
    CardPrinterSlots::SaveCardPrinter(Card);
    EXPECT_EQ(CardPrinterSlots::Slot(), 1);
    EXPECT_EQ(Value(QStringLiteral("CardPrinter-1-Owner")), CardPrinterSlots::OwnerOfThisProcess());
}

// Run by the test below in other processes: claims a slot, prints it and holds it until the
// test closes its input.
TEST(CardPrinterSlotsChild, ClaimAndReport)
{
    if (qEnvironmentVariableIsEmpty("B220_SLOT_CHILD")) {
        GTEST_SKIP() << "run by TwoDesignersClaimingAtOnceGetTwoSlots";
    }
    Registry::SetRegistryRoot(QStringLiteral("Brinlay"));
    CardPrinterSlots::SaveCardPrinter(QStringLiteral("Card Printer"));
    std::printf("SLOT=%d\n", CardPrinterSlots::Slot());
    // Standard output is a pipe here and is buffered, so without the flush the parent would wait
    // for a line that stays in this process.
    std::fflush(stdout);
    // Staying alive keeps the slot taken. The loop ends at end of input, which the parent causes
    // by closing the channel.
    while (std::getchar() != EOF) {
    }
}

TEST_F(CardPrinterSlotsTest, TwoDesignersClaimingAtOnceGetTwoSlots)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("B220_SLOT_CHILD"), QStringLiteral("1"));
    QProcess children[2];
    for (QProcess& child : children) {
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=CardPrinterSlotsChild.ClaimAndReport")});
    }
    QStringList claimed;
    for (QProcess& child : children) {
        QString output;
        while (!output.contains(QStringLiteral("SLOT=")) && child.waitForReadyRead(60000)) {
            output += QString::fromLocal8Bit(child.readAllStandardOutput());
        }
        const qsizetype at = output.indexOf(QStringLiteral("SLOT="));
        EXPECT_GE(at, 0) << output.toStdString();
        claimed << output.mid(at + 5, 1);
    }
    // Neither child is let go until both have reported. If the first ended earlier its slot would
    // be free, and the second could rightly report 1 as well.
    for (QProcess& child : children) {
        child.closeWriteChannel();
        EXPECT_TRUE(child.waitForFinished(60000));
    }
    claimed.sort();
    EXPECT_EQ(claimed, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Both have ended: the next designer gets the first slot again.
    CardPrinterSlots::SaveCardPrinter(Card);
    EXPECT_EQ(CardPrinterSlots::Slot(), 1);
}

} // namespace
