// The print status window over a print run on recording printers: its Stop and Pause/Continue
// buttons, the pipe it makes for a caller without one, and the stripe encoder's lines in its box.
#include "controls/PrintStatus.h"

#include "foundation/RecordingNotifier.h"
#include "foundation/StatusPipe.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "rendering/LayoutDrawing.h"
#include "rendering/MagData.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintRunTesting.h"
#include "rendering/PrintSettings.h"
#include "rendering/PrintTestSupport.h"
#include "rendering/RecordingPrinter.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace PrintTesting;

const QString OtherPrinter = QStringLiteral("Office Laser");
// The second of the two printers in the list, so a run that took the first one would leave no
// documents here.
const QString CardPrinter = QStringLiteral("Card Printer");

class PrintStatusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SettingsBlocks::Install<MagData, PrintSettings>();
        Notifier::SetCurrent(&m_notifier);
        m_pipe->Init(&m_sink);
        m_layout.SetNextSerial(1);
        m_layout.SetSerialIncrement(1);
        m_job.SetPrinterName(CardPrinter);
        m_job.SetSide(1);
    }

    // The encoder and the notifier are set for the whole process. The notifier is a member of this
    // fixture, so it has to be withdrawn before the fixture is destroyed.
    void TearDown() override
    {
        LayoutDrawing::SetStripeEncoder(nullptr);
        Notifier::SetCurrent(nullptr);
    }

    // Hands the window a pipe that already exists, which keeps it from making its own. The design
    // is set here, after the test has put its marks on the layout.
    bool Run()
    {
        m_job.SetDesign(&m_layout);
        return m_window.DoJob(m_job, m_pipe);
    }

    RecordingPrinter& Card() { return m_printers.PrinterNamed(CardPrinter); }
    const std::vector<RecordedDocument>& Documents() { return Card().Documents(); }

    RecordingNotifier m_notifier;
    RecordingSink m_sink;
    std::shared_ptr<StatusPipe> m_pipe = std::make_shared<StatusPipe>();
    RecordingPrinters m_printers{{OtherPrinter, CardPrinter}};
    // Declared after the printers, whose address it takes, so that it is destroyed before them.
    PrintStatus m_window{&m_printers};
    Layout m_layout;
    PrintJob m_job;
};

// Three copies are asked for, but Stop comes while the first is being sent. That card still
// counts: one document is recorded and the serial goes from 1 to 2, while DoJob reports false.
TEST_F(PrintStatusTest, StopEndsTheRunAfterTheCardInHand)
{
    AddMark(m_layout, 1, 5, 5);
    m_job.SetCopies(3);
    auto* stop = m_window.findChild<QPushButton*>("bStop");
    ASSERT_NE(stop, nullptr);
    // The click happens inside DoJob, which is still running on this thread, so the captured
    // references are valid whenever the callback is called.
    Card().m_onSent = [&](const RecordedDocument&) { stop->click(); };
    EXPECT_FALSE(Run());
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_EQ(m_layout.NextSerial(), 2);
    EXPECT_FALSE(Card().IsDocumentOpen());
}

TEST_F(PrintStatusTest, PauseHoldsBetweenCardsUntilContinue)
{
    AddMark(m_layout, 1, 5, 5);
    m_job.SetCopies(3);
    auto* pause = m_window.findChild<QPushButton*>("bPause");
    ASSERT_NE(pause, nullptr);
    size_t documentsWhilePaused = 0;
    QString captionWhilePaused;
    Card().m_onSent = [&](const RecordedDocument&) {
        // The callback runs for each card. Without this check the second and third cards would
        // press Pause again.
        if (Documents().size() != 1)
            return;
        pause->click();
        // The timer can only fire if the paused run keeps handling events. It notes the caption
        // and the document count first, because the second click lets the run go on and changes
        // both.
        QTimer::singleShot(50, pause, [&] {
            captionWhilePaused = pause->text();
            documentsWhilePaused = Documents().size();
            pause->click();
        });
    };
    EXPECT_TRUE(Run());
    EXPECT_EQ(captionWhilePaused, "Continue");
    EXPECT_EQ(documentsWhilePaused, 1u);
    EXPECT_EQ(pause->text(), "Pause");
    EXPECT_EQ(Documents().size(), 3u);
}

// The job starts with a single copy, which leaves the button disabled. The same window then runs
// two copies, so the button's state has to be set anew for each run.
TEST_F(PrintStatusTest, PauseIsOfferedOnlyForMoreThanOneCard)
{
    AddMark(m_layout, 1, 5, 5);
    auto* pause = m_window.findChild<QPushButton*>("bPause");
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(Run());
    EXPECT_FALSE(pause->isEnabled());
    m_job.SetCopies(2);
    EXPECT_TRUE(Run());
    EXPECT_TRUE(pause->isEnabled());
}

// Without a pipe the window shows itself and hands back a pipe to itself, which goes quiet when
// the window is unloaded; the stripe encoder writes its lines into the window either way.
TEST_F(PrintStatusTest, ACallerWithoutAPipeGetsOneToTheWindow)
{
    AddMark(m_layout, 1, 5, 5);
    LayoutDrawing::SetStripeEncoder([](Layout&, Surface&, StatusSink& status) {
        status.SetStatus(QStringLiteral("Encoding"));
        return true;
    });
    // Passed empty and by reference; DoJob fills it in.
    std::shared_ptr<StatusPipe> pipe;
    m_job.SetDesign(&m_layout);
    EXPECT_TRUE(m_window.DoJob(m_job, pipe));
    ASSERT_NE(pipe, nullptr);
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_TRUE(m_window.Message().contains(QStringLiteral("Starting Card 1\n")));
    EXPECT_TRUE(m_window.Message().contains(QStringLiteral("Encoding\n")));
    m_window.Unload();
    EXPECT_FALSE(m_window.isVisible());
    // Taken after the unload, so that a line written through the pipe still held here would show
    // up as a difference.
    const QString shown = m_window.Message();
    pipe->SetStatus(QStringLiteral("after"));
    EXPECT_EQ(m_window.Message(), shown);
    EXPECT_TRUE(m_sink.m_lines.isEmpty());
}

} // namespace
