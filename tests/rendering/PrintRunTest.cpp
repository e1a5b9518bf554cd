// The print job run on recording printers: one document per card with its copy count, the serial
// number advanced per card sent, sample mode, both sides with each side's orientation, the job
// title, the unknown printer, the busy guard, pause and stop asked of the run's control, and cards
// that fail part-way (no document left open, the earlier printer current again, the error shown).
#include "rendering/PrintRun.h"

#include "PrintRunTesting.h"
#include "PrintTestSupport.h"
#include "RecordingPrinter.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/StatusPipe.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "rendering/LayoutDrawing.h"
#include "rendering/MagData.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintJobEvents.h"
#include "rendering/PrintSettings.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

using namespace PrintTesting;

// Each test sets up a layout and a job, runs the job through PrintRun on printers that record what
// they are sent, and then inspects the recorded documents, the progress lines, the serial number
// and the printer left current. The fixture supplies one set of these, used through Run; tests
// that loop over cases build new printers and a run on them with RunOn, so that documents do not
// add up between cases. Callbacks on the recording printer and on the control let a test step in
// while a job is under way, to start a second one or to pause or stop the first.
const QString OtherPrinter = QStringLiteral("Office Laser");
const QString CardPrinter = QStringLiteral("Card Printer");
// The name is all that sets this printer apart from the others here, and it is enough to change
// how a sample's copies are handled.
const QString ZebraPrinter = QStringLiteral("Zebra ZXP Series 8 Card Printer");
// 300 dpi measured over 10 mm.
constexpr double PixelsPerMm = 11.8;

// Counts the notifications; refuses the given card's start when asked to.
class CountingEvents final : public PrintJobEvents
{
public:
    // Called once per card. The count starts at 1, so the default of 0 refuses none; with 2 the
    // first card passes and the second is refused, though it is still counted as started.
    bool JobStarted(PrintJob&, Surface&) override { return ++m_started != m_refuseCard; }
    // Comes only for cards that were sent; a card given up part-way raises no end.
    void JobEnded(PrintJob&) override { ++m_ended; }
    void Page2Started(PrintJob&, Surface&) override { ++m_page2; }

    int m_refuseCard = 0;
    int m_started = 0;
    int m_ended = 0;
    int m_page2 = 0;
};

class PrintRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SettingsBlocks::Install<MagData, PrintSettings>();
        // Progress lines written to the pipe arrive in m_sink, where the tests read them.
        m_pipe->Init(&m_sink);
        // Starting at 1 in steps of 1, the next serial less one is the number of cards sent.
        m_layout.SetNextSerial(1);
        m_layout.SetSerialIncrement(1);
        m_job.SetPrinterName(CardPrinter);
        m_job.SetSide(1);
        m_job.SetEvents(m_events);
    }

    // The encoder is set for the whole program, not for one run, so it is taken away even when a
    // test stops early on a failed assertion.
    void TearDown() override { LayoutDrawing::SetStripeEncoder(nullptr); }

    void MakeTwoSided(bool side1Landscape, bool side2Landscape)
    {
        m_layout.SetSides(2);
        m_layout.SetOrientation(1, side1Landscape);
        m_layout.SetOrientation(2, side2Landscape);
        AddMark(m_layout, 1, 5, 5);
        AddMark(m_layout, 2, 30, 20);
    }

    // The job gets a pointer to the fixture's layout, so a test can read the advanced serial
    // number from m_layout afterwards.
    bool Run()
    {
        m_job.SetDesign(&m_layout);
        return m_run.Run(m_job, *m_pipe);
    }

    // A run on the printers with the fixture's control.
    PrintRun RunOn(RecordingPrinters& printers) { return PrintRun(m_control, m_encoderLines, &printers); }

    RecordingPrinter& Card() { return m_printers.PrinterNamed(CardPrinter); }
    // A reference to the live list, which keeps growing over the runs of one test.
    const std::vector<RecordedDocument>& Documents() { return Card().Documents(); }
    QString CurrentPrinter() { return m_printers.Current().DeviceName(); }

    RecordingNotifier m_notifier;
    // Declared after the notifier it puts in place, so that it is gone before that notifier is
    // destroyed.
    ScopedNotifier m_useNotifier{m_notifier};
    RecordingSink m_sink;
    std::shared_ptr<StatusPipe> m_pipe = std::make_shared<StatusPipe>();
    // The first name is the printer that is current at the start, which a run must make current
    // again when it ends.
    RecordingPrinters m_printers{{OtherPrinter, CardPrinter, ZebraPrinter}};
    TestRunControl m_control;
    RecordingSink m_encoderLines;
    // Declared after the control, the lines and the printers it is given, so that these outlive
    // it.
    PrintRun m_run{m_control, m_encoderLines, &m_printers};
    std::shared_ptr<CountingEvents> m_events = std::make_shared<CountingEvents>();
    Layout m_layout;
    PrintJob m_job;
};

TEST_F(PrintRunTest, CardsAreDocumentsAndOnlyRealCardsAdvanceTheSerial)
{
    struct Case
    {
        const char* name;
        QString printer;
        bool sample;
        int documents;
        int copyCount;
        int serialAfter;
    };
    // Three real cards are three documents of one copy each and take the serial from 1 to 4. A
    // sample of three is one document with a copy count of 3, and the serial stays at 1.
    const Case cases[] = {
        {"three cards", CardPrinter, false, 3, 1, 4},
        {"sample of three", CardPrinter, true, 1, 3, 1},
        // That driver keeps its own copy count, so the printer's stays as it was.
        {"sample on a ZXP Series 8", ZebraPrinter, true, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other printer comes first and so starts as the current one, which lets the last
        // check of the loop see that the run put it back.
        RecordingPrinters printers{{OtherPrinter, c.printer}};
        PrintRun run = RunOn(printers);
        Layout layout;
        layout.SetNextSerial(1);
        layout.SetSerialIncrement(1);
        AddMark(layout, 1, 5, 5);
        PrintJob job;
        job.SetPrinterName(c.printer);
        job.SetSide(1);
        job.SetCopies(3);
        job.SetSample(c.sample);
        job.SetTitle(QStringLiteral("Visitor Pass"));
        job.SetDesign(&layout);

        EXPECT_TRUE(run.Run(job, *m_pipe));
        const std::vector<RecordedDocument>& documents = printers.PrinterNamed(c.printer).Documents();
        ASSERT_EQ(int(documents.size()), c.documents);
        for (const RecordedDocument& document : documents) {
            EXPECT_TRUE(document.m_sent);
            EXPECT_EQ(document.m_copies, c.copyCount);
            EXPECT_EQ(document.m_name, "Lobbrix - Visitor Pass");
            // Must hold before the first page is looked at, as must the document count above.
            ASSERT_EQ(document.m_pages.size(), 1u);
            EXPECT_TRUE(IsMarkedAt(document.m_pages[0].m_image, 5, 5, 10, 10, PixelsPerMm));
        }
        EXPECT_EQ(layout.NextSerial(), c.serialAfter);
        EXPECT_TRUE(job.errDet().IsEmpty());
        EXPECT_EQ(printers.Current().DeviceName(), OtherPrinter);
    }
}

TEST_F(PrintRunTest, ProgressLinesOfOneCard)
{
    AddMark(m_layout, 1, 5, 5);
    EXPECT_TRUE(Run());
    ASSERT_FALSE(m_sink.m_lines.isEmpty());
    EXPECT_TRUE(m_sink.m_lines.front().startsWith("Job Started: "));
    // Only the beginning of the first line is checked; the rest must match word for word,
    // including the space at the end of "Drawing ". The layout's orientation is left at its
    // default, which is landscape.
    const QStringList rest = m_sink.m_lines.mid(1);
    EXPECT_EQ(rest, (QStringList{"Starting Card 1", "Side 1: Setting Landscape", "Side 1: Drawing ", "Finalising",
                                 "Card sent to Printer"}));
    EXPECT_EQ(m_events->m_started, 1);
    EXPECT_EQ(m_events->m_ended, 1);
    EXPECT_EQ(m_events->m_page2, 0);
    // Without a title the documents keep the program's name.
    EXPECT_EQ(Documents().at(0).m_name, QGuiApplication::applicationDisplayName());
}

TEST_F(PrintRunTest, UnknownPrinterPrintsNothing)
{
    AddMark(m_layout, 1, 5, 5);
    m_job.SetPrinterName(QStringLiteral("Nowhere"));
    EXPECT_FALSE(Run());
    // The reason is left in the job's error details, while the notifier stays silent: the caller
    // learns of it from the result and the job.
    EXPECT_TRUE(m_job.errDet().ErrorMsg().contains("Could not print to Nowhere"));
    ASSERT_EQ(m_sink.m_lines.size(), 1);
    EXPECT_TRUE(m_sink.m_lines.front().startsWith("Job Started: "));
    for (const QString& name : m_printers.DeviceNames())
        EXPECT_TRUE(m_printers.PrinterNamed(name).Documents().empty());
    EXPECT_EQ(CurrentPrinter(), OtherPrinter);
    EXPECT_TRUE(m_notifier.Messages().empty());
}

// Each card is side 1, a new page, side 2, each page in its side's orientation; every card of the
// job starts from the orientation the printer had when it was selected (portrait here).
TEST_F(PrintRunTest, BothSidesPrintEachInItsOrientation)
{
    struct Case
    {
        bool side1;
        bool side2;
        int orientationChanges;
    };
    // Counted over two cards from portrait. Landscape then portrait changes twice per card, 4 in
    // all. Portrait then landscape changes once on the first card, then back to portrait and to
    // landscape again on the second, 3. Landscape on both sides also gives 3, because the second
    // card starts from portrait again.
    const Case cases[] = {
        {true, false, 4},
        {false, true, 3},
        {true, true, 3},
        {false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side 1 landscape " << c.side1 << ", side 2 landscape " << c.side2);
        RecordingPrinters printers{{OtherPrinter, CardPrinter}};
        PrintRun run = RunOn(printers);
        Layout layout;
        layout.SetSides(2);
        layout.SetOrientation(1, c.side1);
        layout.SetOrientation(2, c.side2);
        AddMark(layout, 1, 5, 5);
        AddMark(layout, 2, 30, 20);
        // The fixture's job is shared by the cases. Its side number of 1 does not matter here,
        // since the job prints both sides unless told otherwise.
        m_job.SetCopies(2);
        m_job.SetDesign(&layout);

        EXPECT_TRUE(run.Run(m_job, *m_pipe));
        const RecordingPrinter& printer = printers.PrinterNamed(CardPrinter);
        ASSERT_EQ(printer.Documents().size(), 2u);
        for (const RecordedDocument& document : printer.Documents()) {
            ASSERT_EQ(document.m_pages.size(), 2u);
            EXPECT_EQ(document.m_pages[0].m_landscape, c.side1);
            EXPECT_EQ(document.m_pages[1].m_landscape, c.side2);
            EXPECT_TRUE(IsMarkedAt(document.m_pages[0].m_image, 5, 5, 10, 10, PixelsPerMm));
            // The mark of the other side must be absent, which shows that the page holds its own
            // side only.
            EXPECT_FALSE(IsMarkedAt(document.m_pages[0].m_image, 30, 20, 10, 10, PixelsPerMm));
            EXPECT_TRUE(IsMarkedAt(document.m_pages[1].m_image, 30, 20, 10, 10, PixelsPerMm));
            EXPECT_FALSE(IsMarkedAt(document.m_pages[1].m_image, 5, 5, 10, 10, PixelsPerMm));
        }
        EXPECT_EQ(printer.OrientationChanges(), c.orientationChanges);
    }
    // The events are shared by the cases as well: four cases of two cards each start a second page
    // 8 times.
    EXPECT_EQ(m_events->m_page2, 8);
}

TEST_F(PrintRunTest, OneSideWhenTheLayoutOrTheJobHasOne)
{
    struct Case
    {
        qint16 sides;
        bool bothSides;
        qint16 side;
    };
    // The first case asks for both sides of a layout that has one, so the mark placed on side 2
    // must not be printed. The other two have two sides, but the job picks a single one.
    for (const Case c : {Case{1, true, 1}, Case{2, false, 2}, Case{2, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.sides << " sides, side " << c.side);
        RecordingPrinters printers{{OtherPrinter, CardPrinter}};
        PrintRun run = RunOn(printers);
        Layout layout;
        layout.SetSides(c.sides);
        AddMark(layout, 1, 5, 5);
        AddMark(layout, 2, 30, 20);
        m_job.SetBothSides(c.bothSides);
        m_job.SetSide(c.side);
        m_job.SetDesign(&layout);
        EXPECT_TRUE(run.Run(m_job, *m_pipe));
        const std::vector<RecordedDocument>& documents = printers.PrinterNamed(CardPrinter).Documents();
        ASSERT_EQ(documents.size(), 1u);
        ASSERT_EQ(documents[0].m_pages.size(), 1u);
        EXPECT_EQ(IsMarkedAt(documents[0].m_pages[0].m_image, 5, 5, 10, 10, PixelsPerMm), c.side == 1);
        EXPECT_EQ(IsMarkedAt(documents[0].m_pages[0].m_image, 30, 20, 10, 10, PixelsPerMm), c.side == 2);
    }
}

// A card given up part-way is thrown away, nothing is counted for it and the run ends False with
// the printer that was current before the job current again.
TEST_F(PrintRunTest, CardThatFailsLeavesNoOpenDocument)
{
    // The points at which a card can be given up, from the events' refusal to the sending of the
    // finished document.
    enum Failure
    {
        RefusedByEvents,
        EncodingFails,
        DrawingFails,
        SendingFails,
        PrinterCannotStart
    };
    struct Case
    {
        const char* name;
        Failure failure;
        const char* shownError;
    };
    const Case cases[] = {
        {"refused by the job's events", RefusedByEvents, nullptr},
        {"stripe encoding fails", EncodingFails, nullptr},
        {"an element cannot draw", DrawingFails, "Printing Error: the mark cannot be drawn"},
        {"the printer refuses the document", SendingFails, "Printing Error: paper jam"},
        {"the printer cannot start a document", PrinterCannotStart, "Printing Error: Printer error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The notifier belongs to the fixture, so the message of the previous case would be
        // counted again.
        m_notifier.Clear();
        RecordingPrinters printers{{OtherPrinter, CardPrinter}};
        PrintRun run = RunOn(printers);
        Layout layout;
        // Starting at 7 tells an untouched serial from one that was reset: it ends at 8 when one
        // card was sent and at 7 when none was.
        layout.SetNextSerial(7);
        layout.SetSerialIncrement(1);
        layout.SetSides(2);
        AddMark(layout, 1, 5, 5);
        std::shared_ptr<MarkElement> side2 = AddMark(layout, 2, 30, 20);
        auto events = std::make_shared<CountingEvents>();
        RecordingPrinter& printer = printers.PrinterNamed(CardPrinter);
        PrintJob job;
        job.SetPrinterName(CardPrinter);
        job.SetCopies(2);
        job.SetEvents(events);
        job.SetDesign(&layout);
        switch (c.failure) {
        case RefusedByEvents:
            // The second card is refused, so this is the one case in which a card has already been
            // sent when the run fails.
            events->m_refuseCard = 2;
            break;
        case EncodingFails:
            LayoutDrawing::SetStripeEncoder([](Layout&, Surface&, StatusSink&) { return false; });
            break;
        case DrawingFails:
            // The mark on side 2 fails, so side 1 is already drawn into an open document that has
            // to be thrown away.
            side2->m_fail = true;
            break;
        case SendingFails:
            printer.m_failEndDoc = QStringLiteral("paper jam");
            break;
        case PrinterCannotStart:
            printer.m_failOpen = true;
            break;
        }

        EXPECT_FALSE(run.Run(job, *m_pipe));
        // Taken away before the checks, so that the next case does not fail in its encoding too.
        LayoutDrawing::SetStripeEncoder(nullptr);
        EXPECT_FALSE(printer.IsDocumentOpen());
        int sent = 0;
        for (const RecordedDocument& document : printer.Documents()) {
            // Each recorded document was either sent or aborted, never both and never left
            // undecided.
            EXPECT_NE(document.m_sent, document.m_aborted);
            sent += document.m_sent ? 1 : 0;
        }
        // Refused at its start, the second card had not begun a document.
        EXPECT_EQ(sent, c.failure == RefusedByEvents ? 1 : 0);
        EXPECT_EQ(layout.NextSerial(), 7 + sent);
        EXPECT_EQ(events->m_ended, sent);
        EXPECT_EQ(printers.Current().DeviceName(), OtherPrinter);
        // A refusal and a failed encoding end the run without a message; only errors from drawing
        // or from the printer are shown.
        if (c.shownError == nullptr) {
            EXPECT_TRUE(m_notifier.Messages().empty());
        } else {
            // One message although two cards were asked for: the run ends at the first card that
            // fails.
            ASSERT_EQ(m_notifier.Messages().size(), 1u);
            EXPECT_EQ(m_notifier.Messages()[0].kind, Notifier::Kind::Error);
            EXPECT_EQ(m_notifier.Messages()[0].text, c.shownError);
            // An error from drawing carries the number 0 in its title, the two printer errors 482.
            EXPECT_EQ(m_notifier.Messages()[0].title, c.failure == DrawingFails ? "Error: 0" : "Error: 482");
        }
    }
}

TEST_F(PrintRunTest, SecondJobIsRefusedWhileOneRuns)
{
    AddMark(m_layout, 1, 5, 5);
    m_job.SetCopies(2);
    // Starts as true, so the check below fails if the second job was never tried.
    bool secondResult = true;
    PrintJob second;
    second.SetPrinterName(CardPrinter);
    second.SetDesign(&m_layout);
    // Runs inside the first job, each time one of its cards is sent, which is the moment at which
    // a second job can be tried without another thread.
    Card().m_onSent = [&](const RecordedDocument&) {
        if (!PrintRun::IsJobRunning())
            return;
        // A separate PrintRun object is refused as well, so the guard holds across runs and not
        // just within one.
        PrintRun other = RunOn(m_printers);
        secondResult = other.Run(second, *m_pipe);
    };
    EXPECT_TRUE(Run());
    EXPECT_FALSE(secondResult);
    EXPECT_TRUE(second.errDet().IsNotEmpty());
    // Just the two cards of the first job; the refused one added none.
    EXPECT_EQ(Documents().size(), 2u);
    EXPECT_FALSE(PrintRun::IsJobRunning());
    // Once the first has ended, a job runs again.
    Card().m_onSent = nullptr;
    EXPECT_TRUE(Run());
}

// A stop asked while the first card is sent ends the run after that card; a pause holds the run
// between cards, the control being given time to act, until it is released.
TEST_F(PrintRunTest, StopAndPauseAreAskedOfTheControlBetweenCards)
{
    AddMark(m_layout, 1, 5, 5);
    m_job.SetCopies(3);
    Card().m_onSent = [&](const RecordedDocument&) { m_control.m_stopped = true; };
    EXPECT_FALSE(Run());
    EXPECT_EQ(Documents().size(), 1u);
    // The card during which the stop was asked has been sent and therefore counts.
    EXPECT_EQ(m_layout.NextSerial(), 2);
    EXPECT_FALSE(Card().IsDocumentOpen());

    size_t documentsWhilePaused = 0;
    int waitsWhilePaused = 0;
    // The list still holds the document of the stopped run, so a size of 2 means that the first
    // card of this run has just been sent.
    Card().m_onSent = [&](const RecordedDocument&) {
        if (Documents().size() == 2)
            m_control.m_paused = true;
    };
    // Waits outside the pause are passed over. During the pause each wait notes how many documents
    // there are, and the third releases the run; without that release the run would not end.
    m_control.m_onWait = [&] {
        if (!m_control.m_paused)
            return;
        documentsWhilePaused = Documents().size();
        if (++waitsWhilePaused == 3)
            m_control.m_paused = false;
    };
    // The stop from the first run is not taken back here, yet this run goes through, so a stop
    // holds only for the run in which it was asked.
    EXPECT_TRUE(Run());
    EXPECT_EQ(documentsWhilePaused, 2u);
    EXPECT_EQ(waitsWhilePaused, 3);
    // One document from the stopped run and three from this one.
    EXPECT_EQ(Documents().size(), 4u);
}

TEST_F(PrintRunTest, PauseIsOfferedOnlyForMoreThanOneCard)
{
    AddMark(m_layout, 1, 5, 5);
    EXPECT_TRUE(Run());
    EXPECT_FALSE(m_control.m_pauseOffered);
    m_job.SetCopies(2);
    EXPECT_TRUE(Run());
    EXPECT_TRUE(m_control.m_pauseOffered);
    // Still two copies, but a sample sends them as one document with a copy count, so there is no
    // gap between cards in which to pause.
    m_job.SetSample(true);
    EXPECT_TRUE(Run());
    EXPECT_FALSE(m_control.m_pauseOffered);
}

} // namespace
