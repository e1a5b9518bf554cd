// A two-sided card printed through real print queues (CupsTestQueue.h): one that offers a card's
// page and one that offers only A4, both declaring margins. The job's PDF is drawn back into
// pictures (pdftoppm) and each printed mark's box is measured against the layout's millimetres
// plus the layout's print offsets. The card is printed by a second run of this test program.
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

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Splits the test into two runs. When this variable is set, the test body only prints to the queue
// it names; when it is unset, the body builds the queue and starts the second run.
const char* const QueueVariable = "LBX_TEST_CUPS_QUEUE";

// Millimetres added to each expected position. The two offsets differ by 0.5 mm, more than
// Tolerance, so a left offset applied downwards would be noticed.
constexpr double LeftOffset = 1.5;
constexpr double TopOffset = 2.0;
// The pictures of the printed pages: 20 pixels in a millimetre.
constexpr int PixelsPerMm = 20;
// In millimetres: 0.2 is four pixels at 20 pixels in a millimetre.
constexpr double Tolerance = 0.2;

// Position and size are in millimetres on the card side, before the layout's offsets are added.
struct Mark
{
    // Counts from 1, so the side's picture is at side - 1 among the drawn pages.
    qint16 side;
    double x, y, width, height;
    // Must be unlike the other marks on the same side and unlike the paper, because BoxOf finds a
    // mark by its colour alone and would join two alike into one box.
    QRgb colour;
};

// Side 1 landscape, side 2 portrait, each with marks near its corners in colours of their own.
const std::vector<Mark>& Marks()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Printing and measuring both read this list, so a mark added here is drawn and
    // checked.
    static const std::vector<Mark> marks = {
        {1, 3.0, 4.0, 20.0, 10.0, qRgb(255, 0, 0)},
        {1, 60.0, 30.0, 15.0, 12.0, qRgb(0, 0, 255)},
        {2, 5.0, 6.0, 10.0, 20.0, qRgb(0, 160, 0)},
        {2, 30.0, 60.0, 12.0, 15.0, qRgb(255, 0, 255)},
    };
    return marks;
}

// Puts red in the lowest byte, where QRgb has blue, and drops the alpha. The green mark's 160
// becomes 160 << 8 = 0x00A000, and pure blue becomes 0xFF0000.
qint32 GdiColour(QRgb colour)
{
    return qRed(colour) | (qGreen(colour) << 8) | (qBlue(colour) << 16);
}

// Runs in the second process. It prints the layout through the same PrintRun and QtPrinters path
// as a real job, so the PDF shows what that path makes of orientation, offsets and colour.
void PrintTwoSidedCard(const QString& queue)
{
    SettingsBlocks::Install<MagData, PrintSettings>();
    Layout layout;
    layout.SetSides(2);
    // The sides lie differently, so the job has to change the page's orientation between its two
    // pages.
    layout.SetOrientation(1, true);
    layout.SetOrientation(2, false);
    // The offsets are set on the layout and not added to the marks below, so a shift seen in the
    // picture comes from the printing.
    layout.SetLeftOffset(Variant(LeftOffset));
    layout.SetTopOffset(Variant(TopOffset));
    for (const Mark& mark : Marks())
        PrintTesting::AddMark(layout, mark.side, mark.x, mark.y, mark.width, mark.height)->m_colour =
            GdiColour(mark.colour);
    PrintJob job;
    job.SetPrinterName(queue);
    // The job names side 1 only, yet the test expects both sides as two pages of one document.
    job.SetSide(1);
    job.SetTitle(QStringLiteral("Two sides"));
    job.SetDesign(&layout);
    StatusPipe pipe;
    TestRunControl control;
    RecordingSink encoderLines;
    QtPrinters printers;
    EXPECT_TRUE(PrintRun(control, encoderLines, &printers).Run(job, pipe)) << job.errDet().ErrorMsg().toStdString();
}

// A queue's description: its pages (name, width and height in points), each with margins of 12
// points, its default page first, and whether it declares colour. The document passes to the
// printer's port as it comes, as PDF.
QString PrinterDescription(const QString& pages, bool colour)
{
    // Each page adds its entry to all of these texts, so they list the same pages in the same
    // order.
    QString sizes, regions, areas, dimensions;
    QString defaultPage;
    // An entry is a name, a width and a height with single spaces between them. "CR80 153 243;A4
    // 595 842" gives two pages with CR80 as the default; an entry with fewer parts would be read
    // past its end.
    for (const QString& page : pages.split(QLatin1Char(';'))) {
        const QStringList parts = page.split(QLatin1Char(' '));
        const QString& name = parts.at(0);
        const int width = parts.at(1).toInt();
        const int height = parts.at(2).toInt();
        if (defaultPage.isEmpty())
            defaultPage = name;
        // Choosing a size and choosing a region set the page the same way, so both lists share
        // this code.
        const QString code =
            QStringLiteral("\"<</PageSize[%1 %2]/ImagingBBox null>>setpagedevice\"\n").arg(width).arg(height);
        sizes += QStringLiteral("*PageSize %1/%1: ").arg(name) + code;
        regions += QStringLiteral("*PageRegion %1/%1: ").arg(name) + code;
        // The lower left and upper right corners of the printable area, in points. For CR80 this
        // is "12 12 141 231", from 153 - 12 and 243 - 12.
        areas += QStringLiteral("*ImageableArea %1/%1: \"12 12 %2 %3\"\n").arg(name).arg(width - 12).arg(height - 12);
        dimensions += QStringLiteral("*PaperDimension %1/%1: \"%2 %3\"\n").arg(name).arg(width).arg(height);
    }
    // All seven places are filled by one arg call, which does not look for place markers inside
    // the inserted texts. %3, the default page, is used four times, so the four defaults agree.
    return QStringLiteral("*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                          "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"CARD.PPD\"\n"
                          "*Manufacturer: \"Test\"\n*Product: \"(Test Card Printer)\"\n"
                          "*ModelName: \"Test Card Printer\"\n*ShortNickName: \"Test Card Printer\"\n"
                          "*NickName: \"Test Card Printer\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
                          "*ColorDevice: %1\n*DefaultColorSpace: %2\n*FileSystem: False\n*Throughput: \"1\"\n"
                          "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
                          "*cupsFilter2: \"application/pdf application/pdf 0 -\"\n"
                          "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
                          "*DefaultPageSize: %3\n%4*CloseUI: *PageSize\n"
                          "*OpenUI *PageRegion/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
                          "*DefaultPageRegion: %3\n%5*CloseUI: *PageRegion\n"
                          "*DefaultImageableArea: %3\n%6*DefaultPaperDimension: %3\n%7")
        .arg(colour ? QStringLiteral("True") : QStringLiteral("False"),
             colour ? QStringLiteral("RGB") : QStringLiteral("Gray"), defaultPage, sizes, regions, areas, dimensions);
}

// The pictures of the document's pages at PixelsPerMm.
std::vector<QImage> PagePictures(const QByteArray& pdf, QString& failure)
{
    // Removed with everything in it on return, so the pictures are loaded before then. The failure
    // text is written only on failure; the caller takes an empty one as success.
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("job.pdf"));
    QFile file(document);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        failure = QStringLiteral("the job cannot be kept in a file");
        return {};
    }
    // Closed first so that the other program reads the whole document and not just what has left
    // the file's buffer.
    file.close();
    QProcess drawing;
    // Error output is merged in, so that readAll below can report why the drawing failed.
    drawing.setProcessChannelMode(QProcess::MergedChannels);
    // 20 pixels in a millimetre times 25.4 is 508 dots per inch, so pixels divide back into
    // millimetres without a remainder.
    drawing.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(PixelsPerMm * 25.4), QStringLiteral("-png"), document,
                   folder.filePath(QStringLiteral("page"))});
    // A program that cannot be started also makes waitForFinished return false, so a missing
    // pdftoppm ends here too.
    if (!drawing.waitForFinished(60000) || drawing.exitCode() != 0) {
        failure = QStringLiteral("pdftoppm failed: ") + QString::fromLocal8Bit(drawing.readAll());
        return {};
    }
    std::vector<QImage> pictures;
    // Sorted by name, page-1 before page-2, so a picture's place in the list is its page's place
    // in the document.
    const QStringList names = QDir(folder.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        pictures.push_back(QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return pictures;
}

// The box, in mm from the page's corner, of the pixels near the colour.
QRectF BoxOf(const QImage& picture, QRgb colour)
{
    // The box starts inside out: the first matching pixel sets all four edges, and right stays -1
    // if no pixel matches.
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        // Reads four bytes for a pixel, so the picture must be in a 32-bit format; PagePictures
        // converts to one.
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = line[x];
            // The three channel differences are summed. For red, (250, 10, 5) differs by 20 and
            // counts; an edge pixel half mixed with white, (255, 128, 128), differs by 256 and
            // does not.
            if (qAbs(qRed(pixel) - qRed(colour)) + qAbs(qGreen(pixel) - qGreen(colour)) +
                    qAbs(qBlue(pixel) - qBlue(colour)) >
                60)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // The right and bottom pixels belong to the box, hence the + 1. The first mark should start at
    // 3.0 + 1.5 = 4.5 mm, pixel 90, and end at pixel 489: (489 + 1 - 90) / 20 = 20 mm.
    return QRectF(double(left) / PixelsPerMm, double(top) / PixelsPerMm, double(right + 1 - left) / PixelsPerMm,
                  double(bottom + 1 - top) / PixelsPerMm);
}

struct QueueCase
{
    // Names the print queue, picks the case in the second run and becomes part of the test's name,
    // so it must be unique and made of letters, digits or underscores.
    const char* queue;
    // In the form PrinterDescription reads, with the default page first.
    const char* pages;
    bool declaresColour;
    // Each side's page in mm (width, height), as it lies.
    QSizeF side1Page;
    QSizeF side2Page;
};

class QtPrinterQueueTest : public testing::TestWithParam<QueueCase>
{
};

// The first run starts a scheduler, adds the queue, has the second run print and measures the PDF
// received. The helpers return a failure text that is empty on success, so each step is checked
// before the next relies on it.
TEST_P(QtPrinterQueueTest, EveryMarkLandsAtItsMillimetresInColour)
{
    const QueueCase& queueCase = GetParam();
    const QString queue = qEnvironmentVariable(QueueVariable);
    if (!queue.isEmpty()) {
        // The filter lets every queue's case run in the second process. The one with this name
        // prints; the others return without doing anything, and none gets as far as starting a
        // scheduler.
        if (queue == QLatin1String(queueCase.queue))
            PrintTwoSidedCard(queue);
        return;
    }

    CupsTesting::TestQueue printerQueue;
    const QString failure = printerQueue.StartScheduler();
    // A machine where the scheduler cannot run skips the test instead of failing it.
    if (!failure.isEmpty())
        GTEST_SKIP() << "The private CUPS scheduler could not be started: " << failure.toStdString();
    QTemporaryDir folder;
    const QString description = folder.filePath(QStringLiteral("printer.ppd"));
    ASSERT_TRUE(CupsTesting::WriteText(description,
                                       PrinterDescription(QLatin1String(queueCase.pages), queueCase.declaresColour)));
    const QString added = printerQueue.AddQueue(QLatin1String(queueCase.queue), {QStringLiteral("-P"), description});
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();
    // The asterisks take in the suite's prefix and the case name that the parameters add around
    // the test's name.
    const QString printing = printerQueue.PrintInSecondRun(
        QueueVariable, QStringLiteral("*QtPrinterQueueTest.EveryMarkLandsAtItsMillimetresInColour*"));
    ASSERT_TRUE(printing.isEmpty()) << printing.toStdString();
    const QByteArray& received = printerQueue.Received();
    ASSERT_TRUE(received.startsWith("%PDF")) << received.left(200).toStdString();

    QString drawn;
    const std::vector<QImage> pages = PagePictures(received, drawn);
    ASSERT_TRUE(drawn.isEmpty()) << drawn.toStdString();
    // Must stop the test here, since the loops below take a page for each side.
    ASSERT_EQ(pages.size(), 2u);
    for (int side = 1; side <= 2; ++side) {
        const QImage& page = pages.at(side - 1);
        const QSizeF expected = side == 1 ? queueCase.side1Page : queueCase.side2Page;
        // Half a millimetre leaves room for sizes in whole points: 243 points are 85.725 mm and
        // 153 are 53.975 mm.
        EXPECT_NEAR(double(page.width()) / PixelsPerMm, expected.width(), 0.5) << "side " << side;
        EXPECT_NEAR(double(page.height()) / PixelsPerMm, expected.height(), 0.5) << "side " << side;
    }
    for (const Mark& mark : Marks()) {
        const QRectF box = BoxOf(pages.at(mark.side - 1), mark.colour);
        SCOPED_TRACE(testing::Message() << "the mark on side " << mark.side << " at " << mark.x << ", " << mark.y);
        // A missing mark ends the test, as its empty box has no edges worth comparing.
        ASSERT_FALSE(box.isEmpty()) << "not printed in its colour";
        EXPECT_NEAR(box.left(), mark.x + LeftOffset, Tolerance);
        EXPECT_NEAR(box.top(), mark.y + TopOffset, Tolerance);
        EXPECT_NEAR(box.width(), mark.width, Tolerance);
        EXPECT_NEAR(box.height(), mark.height, Tolerance);
    }
    // Colour is asked for whether the queue declares it or not: the pages' colour space is RGB.
    EXPECT_TRUE(received.contains("/CSp /DeviceRGB")) << "a grey job";
    // Checked as well as the RGB entry, since a job with one colour page and one grey page would
    // pass the first check alone.
    EXPECT_FALSE(received.contains("/CSp /DeviceGray")) << "a grey job";
}

// CR80 plastic is 85.6 by 54 mm: 243 by 153 points.
INSTANTIATE_TEST_SUITE_P(
    Queues, QtPrinterQueueTest,
    testing::Values(QueueCase{"GreyCardPrinter", "CR80 153 243;A4 595 842", false, {85.7, 54.0}, {54.0, 85.7}},
                    QueueCase{"ColourCardPrinter", "CR80 153 243", true, {85.7, 54.0}, {54.0, 85.7}},
                    QueueCase{"OfficePrinter", "A4 595 842", true, {210.0, 297.0}, {210.0, 297.0}}),
    [](const testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.queue); });

} // namespace
