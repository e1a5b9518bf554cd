// The bureau and import windows' wiring on SQLite and PostgreSQL: the order sheet's Print button,
// its order document and its page printed to a PDF file; the import dialog's preview and mapping
// rows; the staff window's bureau half filled by the tool bar's card button.
#include "StaffFixture.h"

#include "consumables/ConsumablesOrderAddrInfo.h"
#include "platform/BrowserPrinting.h"
#include "platform/XmlDocument.h"
#include "rendering/PdfFilePrinter.h"
#include "reports/LobbrixReport.h"
#include "staff/CDBurnAddressPrint.h"
#include "staff/DoImportCSV.h"
#include "staff/OverviewStaff.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

class BureauWindowsTest : public StaffTest
{
protected:
    // Stored straight in the database, so it has to be called before the dialog's Prepare for the
    // combo boxes to list it. The postcode is left empty, which the order document test relies on.
    qint32 StoreAddress(const QString& name, const QString& company)
    {
        Consumables::ConsumablesOrderAddrInfo address;
        address.Name = name;
        address.CompanyName = company;
        address.City = QStringLiteral("Leeds");
        address.Save();
        return address.RecordId();
    }
};

TEST_P(BureauWindowsTest, TheOrderSheetPrintsOnlyWithAnOrderNumberAndKeepsTheComment)
{
    StoreAddress(QStringLiteral("Ann Brown"), QStringLiteral("Acme"));
    StoreAddress(QStringLiteral("Bob Green"), QStringLiteral("Acme Billing"));
    // The style sheet that the build puts beside the program.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/lXSLT.xsl"),
                            ProgramFolder() + QStringLiteral("/lXSLT.xsl")));
    CDBurnAddressPrint dialog;
    // The 3 is the number of staff, found again as numberofstaff in the order document.
    dialog.Prepare(3);
    auto* billing = dialog.findChild<QComboBox*>(QStringLiteral("cboBillingAddress"));
    auto* delivery = dialog.findChild<QComboBox*>(QStringLiteral("cboDeliveryAddress"));
    auto* print = dialog.findChild<QPushButton*>(QStringLiteral("btnPrint"));
    auto* po = dialog.findChild<QLineEdit*>(QStringLiteral("PO"));
    ASSERT_TRUE(billing && delivery && print && po);
    ASSERT_EQ(billing->count(), 2);
    EXPECT_EQ(billing->itemText(0), QStringLiteral("Ann Brown (Acme)"));
    EXPECT_FALSE(print->isEnabled());

    // Before a billing address is chosen the document holds two "addressinfo", the second empty.
    dialog.Model().ChooseDelivery(0);
    // The text holds the sequence that ends a CDATA section, so writing it unchanged into one
    // would break the document. It must come back whole from the parser and later from the printed
    // page.
    dialog.findChild<QLineEdit*>(QStringLiteral("Comment"))->setText(QStringLiteral("a < b & c ]]> d"));
    // Blanks alone do not count as an order number: Print stays disabled on them even after both
    // addresses are chosen.
    po->setText(QStringLiteral("   "));
    std::optional<XmlDocument> document = XmlDocument::Parse(dialog.Model().OrderDocument());
    ASSERT_TRUE(document);
    QList<XmlElement> addresses = document->Root().Children("addressinfo");
    ASSERT_EQ(addresses.size(), 2);
    EXPECT_EQ(addresses.at(0).FirstChild("name").Text(), QStringLiteral("Ann Brown"));
    EXPECT_TRUE(addresses.at(1).Text().isEmpty());
    EXPECT_EQ(document->Root().FirstChild("comments").Text(), QStringLiteral("a < b & c ]]> d"));
    EXPECT_EQ(document->Root().FirstChild("numberofstaff").Text(), QStringLiteral("3"));
    EXPECT_TRUE(dialog.Model().OrderDocument().startsWith("<?xml version=\"1.0\""));
    // Every address field is a CDATA section, empty ones too.
    EXPECT_TRUE(dialog.Model().OrderDocument().contains("<addressinfo><name><![CDATA[Ann Brown]]></name>"));
    // No postcode was stored, so this is the empty field that must still be written as a section.
    EXPECT_TRUE(dialog.Model().OrderDocument().contains("<postcode><![CDATA[]]></postcode>"));

    dialog.Model().ChooseBilling(1);
    EXPECT_FALSE(dialog.Model().PrintEnabled) << "an order number of blanks";
    // The blanks around the number are cut off before it goes into the po attribute, which reads
    // PO-778.
    po->setText(QStringLiteral("  PO-778 "));
    EXPECT_TRUE(print->isEnabled());
    document = XmlDocument::Parse(dialog.Model().OrderDocument());
    ASSERT_TRUE(document);
    EXPECT_EQ(document->Root().Attribute("po"), QStringLiteral("PO-778"));
    // With a billing address chosen the empty second addressinfo is gone, and the billing address
    // has an element of its own name.
    EXPECT_EQ(document->Root().Children("addressinfo").size(), 1);
    EXPECT_EQ(document->Root().FirstChild("billingaddressinfo").FirstChild("name").Text(), QStringLiteral("Bob Green"));

    const QString pdf = m_folder.filePath(QStringLiteral("sheet.pdf"));
    // Takes the place of the print dialog: it turns the printer to a PDF file and answers true to
    // go ahead. It refers to local variables, so it is taken out again right after the click.
    BrowserPrinting::SetPrompt([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QTest::mouseClick(print, Qt::LeftButton);
    BrowserPrinting::SetPrompt({});
    EXPECT_TRUE(dialog.Printed());
    // The pages are joined into one text, so the checks do not depend on where a page breaks.
    const QString text = PdfText::PagesOf(pdf).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("PO-778"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("a < b & c ]]> d"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bob Green"))) << text.toStdString();
}

// Both addresses and an order number are set, so the button is enabled and the click gets as far
// as the prompt.
TEST_P(BureauWindowsTest, ACancelledPrintIsNoPrint)
{
    StoreAddress(QStringLiteral("Ann Brown"), QStringLiteral("Acme"));
    CDBurnAddressPrint dialog;
    dialog.Prepare(1);
    dialog.Model().ChooseBilling(0);
    dialog.Model().ChooseDelivery(0);
    dialog.findChild<QLineEdit*>(QStringLiteral("PO"))->setText(QStringLiteral("PO-1"));
    int prompts = 0;
    // Answering false is the user's Cancel. The count shows that the prompt was reached, so that
    // Printed() is false because of the answer and not because the click did nothing.
    BrowserPrinting::SetPrompt([&](QPrinter&, QWidget*) {
        ++prompts;
        return false;
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
    BrowserPrinting::SetPrompt({});
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(dialog.Printed());
}

TEST_P(BureauWindowsTest, TheImportDialogShowsTheFileAndItsMapping)
{
    const QString path = m_folder.filePath(QStringLiteral("staff.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The second column has no name in the header but has values in the rows, so it needs a
    // made-up name.
    file.write("Name,,Dept\r\nSmith!John,x,Sales\r\nBrown!Ann,y,Stores\r\n");
    file.close();
    DoImportCSV dialog;
    ASSERT_TRUE(dialog.Prepare(path));
    auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("DataGrid"));
    ASSERT_NE(grid, nullptr);
    // One column more than the file has: the file's columns start at grid column 1. So F2, the
    // second of the file, is at 2 and Dept, the third, at 3.
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("F2"));
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("Stores"));
    // The model's list has the three columns of the file alone, without the grid's extra one.
    EXPECT_EQ(dialog.Model().ColumnNames, QStringList({"Name", "F2", "Dept"}));
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("DelStaff"))->isEnabled());
    EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("ImportPanel"))->isVisible());
}

TEST_P(BureauWindowsTest, TheCardButtonFillsTheBureauGrid)
{
    // The factory gives no burner, the case of a computer without one: the window must work as
    // usual and keep only the burn button disabled.
    OverviewStaff window({{}, {}, [] { return std::unique_ptr<DiscBurner>(); }});
    window.resize(900, 700);
    window.show();
    EXPECT_EQ(window.BureauReport().RowCount(), 0);
    // Selected through the model, since the card button acts on the selected member and no row is
    // clicked here.
    window.Model().RowSelected(m_host);
    qint32 none = 25;
    window.MenuRequest(none);
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("bOrderCard")), Qt::LeftButton);
    // The grid is filled by the click itself; the test asks for no reload.
    EXPECT_EQ(window.BureauReport().RowCount(), 1);
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("btnBurnCD"))->isEnabled()) << "no burner";
    qint32 deleteAll = 12;
    window.MenuRequest(deleteAll);
    // The grid must follow the emptied batch at once, as it did the added card.
    EXPECT_EQ(window.BureauReport().RowCount(), 0);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

// Each test of this fixture runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Engines, BureauWindowsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
