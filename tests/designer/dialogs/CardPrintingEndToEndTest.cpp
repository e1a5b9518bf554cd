// A two-sided pass (a photo and a name on the front, a barcode on the back) printed the way the
// designer's Print command prints it: once into a PDF file, once through a private CUPS queue.
// The pages are rendered with pdftoppm; the photo shows on the front and the barcode on the back
// scans back with zbarimg.
#include "designer/dialogs/PrintOutCardModel.h"

#include "../CupsTestQueue.h"
#include "../layout/ElementTestSupport.h"
#include "../rendering/PdfFilePrinter.h"
#include "DesignerTestSupport.h"
#include "foundation/StatusPipe.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BitmapElement.h"
#include "rendering/PrintJob.h"
#include "rendering/QtPrinters.h"
#include "rendering/TextElement.h"

#include "../rendering/PrintRunTesting.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

namespace {

const QString BarcodeText = QStringLiteral("B220-4711");
const char* const QueueVariable = "LBX_TEST_DESIGNER_QUEUE";

// The sample pass: a red photo and a name on the front, a Code 128 barcode on the back.
void WriteSamplePass(const QString& path, const QString& photo)
{
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(QColor(220, 0, 0));
    ASSERT_TRUE(picture.save(photo, "BMP"));
    Layout layout;
    layout.SetSides(2);
    auto bitmap = std::make_shared<BitmapElement>();
    bitmap->SetFilename(photo);
    ElementTesting::PlaceAt(*bitmap, 5, 5, 24, 32, 1);
    layout.AddElement(bitmap);
    auto name = std::make_shared<TextElement>();
    name->Text().SetText(QStringLiteral("Ada Visitor"));
    ElementTesting::PlaceAt(*name, 32, 8, 45, 10, 1);
    layout.AddElement(name);
    auto barcode = std::make_shared<BarcodeElement>();
    barcode->Text().SetText(BarcodeText);
    barcode->Barcode().SetCodeType(9); // Code 128
    ElementTesting::PlaceAt(*barcode, 5, 10, 75, 25, 2);
    layout.AddElement(barcode);
    layout.SaveTo(path);
}

// Prints both sides of the layout file on the printer, as Print Card Design with the printer
// chosen and "Print Both Sides" ticked does.
void PrintBothSides(const QString& path, Printers& printers, const QString& deviceName)
{
    Layout layout;
    ASSERT_TRUE(layout.LoadFrom(path));
    PrintOutCardModel model(printers, deviceName, 1);
    model.Prepare(layout);
    model.BothSides = true;
    PrintOutCardModel::Outcome outcome = model.Print(layout, 1);
    ASSERT_TRUE(outcome.job) << outcome.message.toStdString();
    outcome.job->SetTitle(PrintOutCardModel::JobTitle(layout));
    TestRunControl control;
    RecordingSink sink;
    StatusPipe pipe;
    pipe.Init(&sink);
    EXPECT_TRUE(PrintRun(control, sink, &printers, PrintOutCardModel::RunOptions()).Run(*outcome.job, pipe));
    EXPECT_TRUE(outcome.job->errDet().ErrorMsg().isEmpty()) << outcome.job->errDet().ErrorMsg().toStdString();
}

class CardPrintingEndToEndTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        for (const char* tool : {"pdftoppm", "zbarimg"}) {
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " is missing";
        }
    }

    // Renders one page of the PDF file to a PNG at 300 dpi.
    QImage Page(const QString& pdf, int page)
    {
        const QString stem = PathIn(QStringLiteral("page%1").arg(page));
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                                  QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                  QString::number(page), QStringLiteral("-singlefile"), pdf, stem});
        EXPECT_TRUE(render.waitForFinished(60000));
        return QImage(stem + QStringLiteral(".png"));
    }

    QString Scanned(const QString& pdf, int page)
    {
        Page(pdf, page);
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("--raw"), QStringLiteral("-q"), PathIn(QStringLiteral("page%1.png").arg(page))});
        EXPECT_TRUE(zbar.waitForFinished(60000));
        return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    }

    // The sample photo is pure red: in colour it stays red, in grey it becomes a mid grey
    // (about 76 of 255) that nothing else on the sample pass has.
    static bool HasPhoto(const QImage& page, bool colour)
    {
        for (int y = 0; y < page.height(); y += 4) {
            for (int x = 0; x < page.width(); x += 4) {
                const QColor c = page.pixelColor(x, y);
                if (colour ? (c.red() > 180 && c.green() < 60 && c.blue() < 60)
                           : (std::abs(c.red() - 76) < 20 && std::abs(c.green() - 76) < 20 &&
                              std::abs(c.blue() - 76) < 20))
                    return true;
            }
        }
        return false;
    }

    // Checks the two pages of a printed sample pass.
    void CheckPass(const QString& pdf, bool colour)
    {
        const QImage front = Page(pdf, 1);
        ASSERT_FALSE(front.isNull());
        EXPECT_TRUE(HasPhoto(front, colour)) << "the photo is on the front";
        EXPECT_TRUE(Scanned(pdf, 1).isEmpty()) << "no barcode on the front";
        EXPECT_EQ(Scanned(pdf, 2), BarcodeText);
        EXPECT_FALSE(HasPhoto(Page(pdf, 2), colour));
    }
};

TEST_F(CardPrintingEndToEndTest, APassPrintedToAPdfFileShowsBothSides)
{
    const QString pass = PathIn(QStringLiteral("pass.bnl"));
    WriteSamplePass(pass, PathIn(QStringLiteral("photo.bmp")));
    const QString pdf = PathIn(QStringLiteral("pass.pdf"));
    {
        PdfFilePrinters printers(pdf);
        PrintBothSides(pass, printers, printers.Pdf().DeviceName());
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(CupsTesting::TestQueue::PageCount(file.readAll()), 2);
    CheckPass(pdf, true);
}

TEST_F(CardPrintingEndToEndTest, APassPrintedThroughAPrintQueueScansBack)
{
    if (qEnvironmentVariableIsSet(QueueVariable)) {
        // The printing run, on the system's print queues.
        QtPrinters printers;
        Printers::Install(&printers);
        PrintBothSides(qEnvironmentVariable("LBX_TEST_DESIGNER_PASS"), printers, qEnvironmentVariable(QueueVariable));
        Printers::Install(nullptr);
        return;
    }
    CupsTesting::TestQueue queue;
    const QString failure = queue.StartScheduler();
    ASSERT_TRUE(failure.isEmpty()) << "The private CUPS scheduler could not be started: " << failure.toStdString();
    const QString added = queue.AddQueue(QStringLiteral("DesignerQueue"));
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();

    const QString pass = PathIn(QStringLiteral("pass.bnl"));
    WriteSamplePass(pass, PathIn(QStringLiteral("photo.bmp")));
    qputenv("LBX_TEST_DESIGNER_PASS", QFile::encodeName(pass));
    const QString printing = queue.PrintInSecondRun(
        QueueVariable, QStringLiteral("*CardPrintingEndToEndTest.APassPrintedThroughAPrintQueue*"));
    qunsetenv("LBX_TEST_DESIGNER_PASS");
    ASSERT_TRUE(printing.isEmpty()) << printing.toStdString();
    ASSERT_TRUE(queue.Received().startsWith("%PDF"));
    EXPECT_EQ(CupsTesting::TestQueue::PageCount(queue.Received()), 2);

    const QString pdf = PathIn(QStringLiteral("received.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(queue.Received());
    file.close();
    // The test queue has no driver that declares colour, so the job reaches it in grey.
    CheckPass(pdf, false);
}

} // namespace
