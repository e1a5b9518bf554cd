// Opening the shop on a catalogue of 1,000 products in 20 categories, each with a picture, from a
// local HTTPS server of the benchmark's own (download, parse, entries and the first layout), and
// scrolling its product menu a step at a time. With --show the program opens the same shop in a
// window for a person to try, until the window is closed.
#include "../../tests/consumables/ShopCertificate.h"
#include "../../tests/launcher/UpdateServer.h"
#include "consumables/ConsumablesMenu.h"
#include "consumables/OverviewConsumables.h"
#include "database/DatabaseConnection.h"
#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"
#include "database/ScriptRunner.h"
#include "foundation/StringList.h"
#include "platform/Internet.h"
#include "shell/InputBox.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QInputDialog>
#include <QPainter>
#include <QScrollBar>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int Categories = 20;
constexpr int ProductsPerCategory = 50;
// Products share these pictures by id modulo this number, so the server needs only this many
// product images for 1,000 products.
constexpr int Pictures = 10;

// Puts the shop's questions in a Qt input box, which gives a null string when it is cancelled.
// Secrets are not asked for: the answer is a null string at once.
class DialogInput : public InputBox
{
public:
    QString Ask(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        return QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, defaultText);
    }
    QString AskSecret(const QString&, const QString&) override { return {}; }
};

// Draws the number on a coloured square and returns it as PNG bytes. The product pictures, 0 to 9,
// take hues 36 degrees apart, from 0 to 324, so they can be told apart on the screen.
QByteArray Picture(int n)
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(n * 36, 160, 220));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Arial"), 28, QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(n));
    // Painting is finished before the image is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds the page that the server hands out; origin makes the picture addresses absolute. Product
// 123, for example, falls in category 2, promises 373 prints, shows p3.png and costs 10 + 123 % 90
// = 43, so 43.99.
QByteArray CatalogueText(const QString& origin)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><products>");
    int id = 0;
    for (int category = 0; category < Categories; ++category) {
        text += QStringLiteral("<category name=\"Ribbons %1\">").arg(category);
        for (int product = 0; product < ProductsPerCategory; ++product, ++id) {
            // The args are filled in one after another, each over the text made so far, so origin
            // must not contain a percent sign followed by a digit. The option and value ids are
            // the same in every product.
            text += QStringLiteral("<product id=\"%1\"><name>Ribbon %1</name><description><![CDATA[<p>A ribbon for "
                                   "card printers, <b>%2</b> prints.</p>]]></description><SKU>RIB-%1</SKU>"
                                   "<image>%3/images/p%4.png</image><baseprice>%5.99</baseprice>"
                                   "<option id=\"4\"><name>Colour</name><value id=\"17\"><name>Black</name><price>0"
                                   "</price><adjustment>+</adjustment></value><value id=\"18\"><name>Blue</name>"
                                   "<price>2.5</price><adjustment>+</adjustment></value></option>"
                                   "<option id=\"5\"><name>Extras</name><value id=\"21\"><name>Cleaning card</name>"
                                   "<price>3</price><adjustment>+</adjustment></value></option>"
                                   "</product>")
                        .arg(id)
                        .arg(250 + id)
                        .arg(origin)
                        .arg(id % Pictures)
                        .arg(10 + id % 90);
        }
        text += QStringLiteral("</category>");
    }
    // The bytes must match the ISO-8859-1 encoding that the XML heading declares.
    return (text + QStringLiteral("</products>")).toLatin1();
}

// A private database, data folder and shop server for the whole run.
class Shop
{
public:
    // The order matters: the database is made before the program-wide object connects to it, and
    // the server is started before its address can be stored in the settings.
    Shop()
    {
        // On Linux Qt takes the user's data folder from this variable, so it is set before
        // anything else here runs, and data files land in the temporary folder.
        qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());
        const QString connection =
            QStringLiteral("Driver=SQLite;Database=") + m_folder.filePath(QStringLiteral("shop.db"));
        {
            // This connection lives only in the inner block, so it is gone before LbxDatabase
            // opens the same file.
            DatabaseConnection creation(connection);
            StringList script;
            script.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/createdatabase.sql"));
            // The three calls form one batch, closed by GO, and run after the creation script
            // because they are added behind it.
            for (const char* line : {"exec lbx_CreateDefaults", "exec lbx_CreateConsumablesDefaults",
                                     "exec lbx_CreateRegionsAndShipping", "GO"})
                script.Add(QString::fromLatin1(line));
            ScriptRunner().ExecuteScript(creation, script, false);
        }
        LbxDatabase::Instance().Init(connection);
        MakeServer();
        LbxAdminDatabase admin;
        admin.Init(LbxDatabase::Instance());
        admin.SetAdminString(QStringLiteral("ConsumablesWebURL"),
                             m_server->BaseUrl() + QStringLiteral("consumables_lbx.php"));
        // The region is looked up by name, so the code does not depend on the id its row was
        // given. The row must exist by now, as the result is used unchecked.
        admin.SetAdminLong(QStringLiteral("Region"),
                           LbxDatabase::Instance()
                               .dbConn()
                               ->ExecuteText(QStringLiteral("SELECT Id FROM Regions WHERE Name = 'United Kingdom'"))
                               ->Field(0)
                               .ToLong());
    }
    // The database is shut down here, before the members go and the temporary folder with its file
    // is deleted.
    ~Shop() { LbxDatabase::Instance().Shutdown(); }

    DialogInput input;

private:
    void MakeServer()
    {
        const Certificate certificate = MakeCertificate(QStringLiteral("IP:127.0.0.1"));
        const QByteArray pem = certificate.certificate;
        m_server = std::make_unique<UpdateServer>(pem, certificate.key);
        Internet::Program().SetExtraCaCertificates({QSslCertificate(pem)});
        m_server->Set(QStringLiteral("consumables_lbx.php"), {200, CatalogueText(m_server->Origin())});
        // These paths must match the picture addresses written by CatalogueText.
        for (int n = 0; n < Pictures; ++n)
            m_server->SetFromRoot(QStringLiteral("/images/p%1.png").arg(n), {200, Picture(n)});
        m_server->SetFromRoot(QStringLiteral("/images/harbenco.gif"), {200, Picture(99)});
        m_server->SetFromRoot(QStringLiteral("/stylesheet.css"), {200, "td.main { font-family: Arial }"});
    }

    QTemporaryDir m_folder;
    std::unique_ptr<UpdateServer> m_server;
};

// Benchmark functions receive only their state, so they reach the shop through this pointer. The
// object belongs to main, which sets the pointer before running them.
Shop* g_shop = nullptr;

// Each iteration makes a new window and destroys it again, so closing is timed too. The menu must
// hold 20 * (50 + 1) = 1,020 entries: the products and one more for each category.
void OpenShop(benchmark::State& state)
{
    for (auto _ : state) {
        Consumables::OverviewConsumables window(g_shop->input);
        window.resize(1200, 800);
        window.Load(nullptr);
        window.show();
        // Handles the events queued by showing the window, so that the first layout falls inside
        // the measured time.
        QApplication::processEvents();
        if (window.ProductMenu()->Count() != Categories * (ProductsPerCategory + 1))
            state.SkipWithError("the catalogue did not load");
    }
    state.counters["entries"] = Categories * (ProductsPerCategory + 1);
}
BENCHMARK(OpenShop)->Unit(benchmark::kMillisecond)->Iterations(5);

// The window is loaded once, outside the loop, so only the scroll step and the painting are timed.
void ScrollMenu(benchmark::State& state)
{
    Consumables::OverviewConsumables window(g_shop->input);
    window.resize(1200, 800);
    window.Load(nullptr);
    window.show();
    QApplication::processEvents();
    Consumables::ConsumablesMenu* menu = window.ProductMenu();
    QScrollBar* scroll = menu->ScrollBar();
    int value = 0;
    for (auto _ : state) {
        // Starts again at the top after the last position: with a maximum of 3 the values run 1,
        // 2, 3, 0, 1.
        value = value >= scroll->maximum() ? 0 : value + 1;
        scroll->setValue(value);
        // Paints at once. An update would only be queued, and no events are processed in this
        // loop.
        menu->repaint();
    }
}
BENCHMARK(ScrollMenu)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Only the first argument is looked at, and before the application object is made, since Qt
    // picks its platform then.
    const bool show = argc > 1 && std::strcmp(argv[1], "--show") == 0;
    if (!show && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after the application, whose folder it asks for, and so destroyed before it.
    Shop shop;
    g_shop = &shop;
    if (show) {
        Consumables::OverviewConsumables window(shop.input);
        window.resize(1200, 860);
        window.Load(nullptr);
        window.show();
        return app.exec();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
