// The fax order's preview window on both engines: the order form made by the style sheet beside
// the program and printed to PDF, the raw document without a sheet, a sheet that fails or reaches
// for files and the network, and product descriptions that load nothing from the network.
#include "ShopTestSupport.h"
#include "consumables/ConsumablesOrderPreview.h"
#include "consumables/OverviewConsumables.h"
#include "consumables/ShopBrowser.h"
#include "database/DatabaseFixture.h"
#include "database/DatabaseHost.h"
#include "database/LbxAdminDatabase.h"
#include "foundation/RUtilsPaths.h"
#include "launcher/UpdateServer.h"
#include "platform/BrowserPrinting.h"
#include "shell/InputBox.h"

#include <QPrinter>
#include <QPushButton>
#include <QTest>

using namespace Consumables;

namespace {

// The fixture saves two default addresses and a basket with one line and a PO number, which the
// preview tests hand to Prepare to be made into a page. Where a test needs it, the program folder,
// the print prompt and a server are its own, so results are read from files, window text and the
// requests recorded. The description test instead clicks a product in the shop window, for which
// NoInput answers every question with a null string and opens no dialog. Each test runs once per
// database engine.
class NoInput : public InputBox
{
public:
    QString Ask(const QString&, const QString&, const QString&) override { return {}; }
    QString AskSecret(const QString&, const QString&) override { return {}; }
};

// Runs the external pdftotext, which writes to standard output because of the "-". If it cannot be
// started the result is empty, so checks for expected words fail instead of passing unnoticed.
QString PdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ShopPreviewTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, as Db() is used right after it.
        DatabaseTest::SetUp();
        m_admin.Init(Db());
        const qint32 uk = Scalar(QStringLiteral("SELECT Id FROM Regions WHERE Name = 'United Kingdom'")).ToLong();
        // One address for each kind of default, with different names, so that a mix-up of delivery
        // and billing shows in the printed form.
        for (auto [name, which] : {std::pair{"Deliver Here Ltd", ConsumablesOrderAddrInfo::Default::Delivery},
                                   std::pair{"Invoice There plc", ConsumablesOrderAddrInfo::Default::Billing}}) {
            ConsumablesOrderAddrInfo address;
            address.Name = QString::fromLatin1(name);
            address.City = QStringLiteral("Leeds");
            address.Country.Init(uk);
            address.Save();
            address.SaveDefault(which);
        }
        auto line = std::make_shared<ConsumablesBasketItem>();
        // The price of 1000000 is in ten-thousandths, £100.00. Black is marked as selected inside
        // the lambda, which is what lets the form print the chosen option.
        line->ItemInfo.Copy(MakeProduct(12, "Ribbon", "RIB", 1000000, {MakeOption(4, "Colour", {[] {
                                                                                      auto black =
                                                                                          MakeValue(17, "Black", 0);
                                                                                      black.IsSelected = true;
                                                                                      return black;
                                                                                  }()})}));
        m_basket.Update(line);
        m_basket.EnterPONumber(QStringLiteral("PO-4711"));
    }

    void TearDown() override
    {
        // The prompt is shared by the whole program and the test's lambda refers to local
        // variables, so it must be gone before another test prints.
        BrowserPrinting::SetPrompt({});
        DatabaseTest::TearDown();
    }

    // Runs the preview with the style sheet text in a program folder of its own (none for no sheet).
    void PrepareWithSheet(ConsumablesOrderPreview& preview, const std::optional<QByteArray>& sheet)
    {
        // The file is closed at the end of this block, so the sheet is completely written before
        // Prepare looks for it.
        if (sheet) {
            QFile file(m_folder.filePath(QStringLiteral("cXSLT.xsl")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*sheet);
        }
        // Must come before Prepare, which takes the style sheet from the program folder.
        DatabaseHost::SetProgramFolder(m_folder.path());
        preview.Prepare(m_basket);
    }

    LocaleGuard m_locale{"en_GB"};
    DataFolderGuard m_data;
    QTemporaryDir m_folder;
    LbxAdminDatabase m_admin;
    ConsumablesBasketViewerModel m_basket;
};

TEST_P(ShopPreviewTest, TheOrderFormIsPrinted)
{
    ConsumablesOrderPreview preview;
    preview.Prepare(m_basket);
    EXPECT_EQ(preview.Model().PageShown(), ConsumablesOrderPreviewModel::Page::OrderForm);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Consumables Print Preview: PO-4711"));
    // SetUp gives the basket no addresses, so both names must come from the stored defaults.
    EXPECT_EQ(m_basket.DeliveryAddress->Name, QStringLiteral("Deliver Here Ltd"));
    EXPECT_EQ(m_basket.BillingAddress->Name, QStringLiteral("Invoice There plc"));
    QFile page(preview.Model().PreviewFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    // The saved page must declare the encoding its bytes are in; another one would garble the
    // pound signs.
    EXPECT_TRUE(html.contains("charset=UTF-8")) << html.toStdString();
    EXPECT_FALSE(html.contains("UTF-16"));

    const QString pdf = m_folder.filePath(QStringLiteral("order.pdf"));
    // Replaces the print dialog: the lambda directs the printer to a PDF file and returns true, as
    // if the user had accepted.
    BrowserPrinting::SetPrompt([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    auto* print = preview.findChild<QPushButton*>(QStringLiteral("DoPrint"));
    ASSERT_TRUE(print && print->isEnabled());
    QTest::mouseClick(print, Qt::LeftButton);
    const QString text = PdfText(pdf);
    // The amounts belong together: £100.00 + £10.00 + £19.25 = £129.25, where 19.25 is 17.5% of
    // 110.
    for (const char* expected : {"PO-4711", "Deliver Here Ltd", "Invoice There plc", "Ribbon", "Black", "RIB",
                                 "£100.00", "£10.00", "£19.25", "£129.25"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in\n" << text.toStdString();
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(ShopPreviewTest, SheetsThatAreMissingFailOrReachOut)
{
    // Offers no page of its own here; it is there to record any request the last sheet manages to
    // send.
    UpdateServer server;
    const QByteArray head = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                            "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
                            "<xsl:template match=\"/\">";
    const QByteArray tail = "</xsl:template></xsl:stylesheet>";
    // The folder "made" does not exist beforehand, so even a sheet that got no further than
    // creating the folder would be noticed.
    const QString written = m_folder.filePath(QStringLiteral("made/written.html"));
    const struct
    {
        const char* what;
        std::optional<QByteArray> sheet;
        // Nothing where only what the sheet could not do matters.
        std::optional<ConsumablesOrderPreviewModel::Page> page;
        const char* shown;
    } cases[] = {
        {"no sheet: the raw document", std::nullopt, ConsumablesOrderPreviewModel::Page::RawDocument,
         "<Order po=\"PO-4711\">"},
        {"a sheet that stops", head + "<xsl:message terminate=\"yes\">stop</xsl:message>" + tail,
         ConsumablesOrderPreviewModel::Page::Failed, "The order form could not be made"},
        {"not a sheet", QByteArray("<html/>"), ConsumablesOrderPreviewModel::Page::Failed,
         "The order form could not be made"},
        {"a sheet that writes a file",
         head + "<exsl:document href=\"" + written.toUtf8() + "\"><p>x</p></exsl:document>" + tail, std::nullopt, ""},
        {"a sheet that reads the network",
         head + "<xsl:copy-of select=\"document('" + server.BaseUrl().toUtf8() + "x.xml')\"/>" + tail, std::nullopt,
         ""},
    };
    for (const auto& c : cases) {
        // The folder is shared by all cases, so the sheet of the case before is removed; a case
        // without one then has none, wherever it stands in the table.
        QFile::remove(m_folder.filePath(QStringLiteral("cXSLT.xsl")));
        ConsumablesOrderPreview preview;
        PrepareWithSheet(preview, c.sheet);
        EXPECT_TRUE(preview.OrderPreview()->toPlainText().contains(QString::fromLatin1(c.shown)))
            << c.what << ": " << preview.OrderPreview()->toPlainText().toStdString();
        // For the writing and the reading sheet either outcome of the page is accepted; what
        // counts for them is checked after the loop.
        if (!c.page)
            continue;
        EXPECT_EQ(preview.Model().PageShown(), *c.page) << c.what;
        // The raw document can still be printed, while a failed page must not leave the print
        // button enabled.
        const bool printable = *c.page != ConsumablesOrderPreviewModel::Page::Failed;
        EXPECT_EQ(preview.findChild<QPushButton*>(QStringLiteral("DoPrint"))->isEnabled(), printable) << c.what;
    }
    EXPECT_FALSE(QFile::exists(written));
    EXPECT_FALSE(QFile::exists(QFileInfo(written).path()));
    // The sheet's document() call would appear here as a request if it had reached the server.
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_P(ShopPreviewTest, DescriptionsLoadNothingFromTheNetwork)
{
    const Certificate certificate = MakeCertificate(QStringLiteral("IP:127.0.0.1"));
    ASSERT_FALSE(certificate.certificate.isEmpty());
    UpdateServer server(certificate.certificate, certificate.key);
    const QString origin = server.Origin();
    // The image and the style sheet are really available, so an empty request list cannot be put
    // down to missing files.
    server.SetFromRoot(QStringLiteral("/evil.png"), {200, "png"});
    server.SetFromRoot(QStringLiteral("/evil.css"), {200, "body { color: red }"});
    // Each element tries another way out: a script that writes and navigates, an image, a linked
    // style sheet and a link. arg() puts the server's origin in all four places.
    const QString description =
        QStringLiteral("<p>Visible words</p><script>document.write('ran'); location='%1/script';</script>"
                       "<img src=\"%1/evil.png\"><link rel=\"stylesheet\" href=\"%1/evil.css\">"
                       "<a href=\"%1/link\">a link</a>")
            .arg(origin);
    auto catalogue = std::make_shared<ConsumablesCategoryList>();
    // The CDATA section carries the description's markup through the XML as plain text; otherwise
    // its tags would be parsed as part of the catalogue.
    ASSERT_TRUE(catalogue->LoadFromXML(
        QStringLiteral("<products><category name=\"C\"><product id=\"1\"><name>P</name><description><![CDATA[%1]]>"
                       "</description><SKU>P</SKU><image/><baseprice>1</baseprice></product></category></products>")
            .arg(description)));
    NoInput input;
    OverviewConsumables window(input);
    window.resize(1000, 700);
    window.LoadCatalogue(catalogue);
    window.show();
    // Entry 0 is the category heading, so the product is number 1.
    QWidget* entry = window.findChild<QWidget*>(QStringLiteral("MenuItems_1"));
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    auto* browser = window.findChild<ShopBrowser*>(QStringLiteral("ItemDescription"));
    ASSERT_NE(browser, nullptr);
    const QString shown = browser->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Visible words"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("ran\n")));
    // A click on the link follows nothing either.
    emit browser->anchorClicked(QUrl(origin + QStringLiteral("/link")));
    // Loading is asynchronous, so the event loop gets 300 ms in which a request could arrive;
    // checked at once, an empty list would prove little.
    QTest::qWait(300);
    // The message after << is evaluated only when the check fails, so first() is not called on an
    // empty list.
    EXPECT_TRUE(server.Requests().isEmpty()) << server.Requests().first().path.toStdString();

    // Being a local file is not enough: another path on the same disk is refused, and the page
    // lbxweb.html in the temporary folder is let through.
    const struct
    {
        QUrl address;
        bool allowed;
    } cases[] = {
        {QUrl(origin + QStringLiteral("/evil.png")), false},
        {QUrl::fromLocalFile(QStringLiteral("/etc/passwd")), false},
        {QUrl::fromLocalFile(RUtils::TempFilePath(QStringLiteral("lbxweb.html"))), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShopBrowser::MayLoad(c.address), c.allowed) << c.address.toString().toStdString();
}

// TEST_P only defines the tests; this line creates them, once for Sqlite and once for Postgres,
// with EngineName supplying the suffix of each name.
INSTANTIATE_TEST_SUITE_P(Engines, ShopPreviewTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
