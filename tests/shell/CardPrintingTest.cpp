// A card printed as the program prints it: with the card engine that start-up installs, a
// two-sided layout with magnetic-stripe data goes to a recording card printer, its tracks encoded
// on the first side's page and both sides drawn.
#include "PrintRunTesting.h"
#include "PrintTestSupport.h"
#include "RecordingPrinter.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"
#include "foundation/StatusPipe.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "rendering/LayoutDrawing.h"
#include "rendering/MagData.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintRun.h"
#include "shell/LobbrixStartup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace PrintTesting;

// Runs one card job from a layout built in memory to recorded page images, then checks those
// images pixel by pixel. The specification file and the two settings are written before the card
// engine is installed, and the layout is complete before the job points at it. PrintRun takes the
// job to the recorded printer, whose single document holds one image per side. The installed
// stripe encoder outlives the run, so the test has to clear it.
const QString CardPrinter = QStringLiteral("Card Printer 300");
// 300 dots per inch over 25.4 mm per inch gives about 11.81 pixels per mm, so the mark 40 mm
// across starts near pixel 472.
constexpr double PixelsPerMm = 300 / 25.4;

// Whether the page has ink in the top left corner, where the encoding texts are drawn.
bool InkAtTheOrigin(const QImage& page)
{
    // At 11.81 pixels per mm this covers about 50 by 12 mm. Both marks start at least 30 mm down,
    // so their ink cannot be taken for the encoding text.
    for (int y = 0; y < std::min(page.height(), 150); ++y)
        for (int x = 0; x < std::min(page.width(), 600); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                return true;
    return false;
}

TEST(CardPrintingTest, ATwoSidedCardWithTrackDataPrintsWithTheProgramsCardEngine)
{
    SettingsSandbox settings;
    RecordingNotifier notifier;
    const ScopedNotifier useNotifier(notifier);
    QTemporaryDir folder;
    QFile specs(folder.filePath(QStringLiteral("MagEncoding.ini")));
    ASSERT_TRUE(specs.open(QIODevice::WriteOnly));
    specs.write("[EncodingSpec6]\nSupportedPrinters=Card Printer\n");
    specs.close();
    Registry::SaveString(QStringLiteral("Locations"), QStringLiteral("SupportedEncodingSpecs"), specs.fileName());
    Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("EscapeTextPrinters"), QStringLiteral("Card"));

    LobbrixStartup::InstallCardEngine();
    Layout layout;
    layout.SetSides(2);
    AddMark(layout, 1, 40, 30);
    AddMark(layout, 2, 20, 35);
    MagData& stripe = SettingsBlocks::DataOf<MagData>(layout.MagInfo());
    stripe.SetTrackText(1, QStringLiteral("B42^[\"SMITH\"]"));
    stripe.SetTrackText(2, QStringLiteral("12345"));

    RecordingPrinters printers{{QStringLiteral("Office Laser"), CardPrinter}};
    TestRunControl control;
    RecordingSink status;
    StatusPipe pipe;
    pipe.Init(&status);
    PrintJob job;
    job.SetPrinterName(CardPrinter);
    // The job names side 1, yet two pages are expected in the same document, because the layout
    // has two sides.
    job.SetSide(1);
    job.SetDesign(&layout);
    const bool printed = PrintRun(control, status, &printers).Run(job, pipe);
    // Cleared before the first assertion after the run, since a failing ASSERT returns at once and
    // would leave the encoder set for later tests in this process.
    LayoutDrawing::SetStripeEncoder(nullptr);

    ASSERT_TRUE(printed) << status.m_lines.join(u'\n').toStdString() << notifier.Shown().toStdString();
    EXPECT_EQ(stripe.ExpandedTrackText(1), QStringLiteral("B42^SMITH"));
    const std::vector<RecordedDocument>& documents = printers.PrinterNamed(CardPrinter).Documents();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_TRUE(documents[0].m_sent);
    ASSERT_EQ(documents[0].m_pages.size(), 2u);
    const QImage& front = documents[0].m_pages[0].m_image;
    const QImage& back = documents[0].m_pages[1].m_image;
    EXPECT_TRUE(InkAtTheOrigin(front)) << "the tracks go out on the first side";
    EXPECT_FALSE(InkAtTheOrigin(back));
    EXPECT_TRUE(IsMarkedAt(front, 40, 30, 10, 10, PixelsPerMm));
    EXPECT_TRUE(IsMarkedAt(back, 20, 35, 10, 10, PixelsPerMm));
    EXPECT_TRUE(notifier.Messages().empty()) << notifier.Shown().toStdString();
}

} // namespace
