// The catalogue download against the tests' own HTTPS server on 127.0.0.1: what replaces the
// site's copy, what falls back on it and leaves the files alone (telling a server that cannot be
// reached apart from one that is not trusted), the product pictures kept in the shop's folder,
// and the please-wait dots.
#include "consumables/CatalogueDownload.h"
#include "ShopTestSupport.h"
#include "consumables/ConsumablesFolder.h"
#include "database/DatabaseFixture.h"
#include "database/LbxAdminDatabase.h"
#include "launcher/UpdateServer.h"
#include "platform/Internet.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslSocket>

using namespace Consumables;

namespace {

// Makes real PNG bytes that a decoder accepts. The fill matters because a new QImage has
// uninitialised pixels: with it, two calls for the same size give the same bytes, and tests
// compare stored files with a second call.
QByteArray Picture(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A file that cannot be opened gives a marker text, so a failed comparison tells a missing file
// from an empty one.
QByteArray FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Stands in for the please-wait window and notes what was shown and how often it was hidden. The
// counts only grow, so a test that fills twice assigns a fresh recorder first.
class RecordingPleaseWait : public PleaseWait
{
public:
    void ShowModeless(const QString& showTxt) override { shown.append(showTxt); }
    void HideWindow() override { ++hidden; }
    QStringList shown;
    int hidden = 0;
};

// The category name alone tells which copy was loaded: "Cached" comes from the database memo,
// "New" from the server.
const QByteArray CachedCatalogue = "<products><category name=\"Cached\"/></products>";
const QByteArray NewCatalogue = "<products><category name=\"New\"><product id=\"1\"><name>n</name><description/>"
                                "<SKU>s</SKU><image/><baseprice>1</baseprice></product></category></products>";

// Each test gets a database with a stored catalogue, a data folder with an old logo and style
// sheet, and a program-wide Internet object set up for the test server. A test starts its own
// UpdateServer, points the shop's address at it with UseShop, and runs Fill.
class CatalogueDownloadTest : public DatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        s_trusted = MakeCertificate(QStringLiteral("IP:127.0.0.1"));
        s_wrongName = MakeCertificate(QStringLiteral("DNS:wrong.invalid"));
        s_untrusted = MakeCertificate(QStringLiteral("IP:127.0.0.1"));
    }

    void SetUp() override
    {
        // The base class comes first, because Db() is needed to initialise m_admin on the next
        // lines.
        DatabaseTest::SetUp();
        ASSERT_TRUE(QSslSocket::supportsSsl());
        ASSERT_FALSE(s_trusted.certificate.isEmpty() || s_wrongName.certificate.isEmpty() ||
                     s_untrusted.certificate.isEmpty());
        m_admin.Init(Db());
        // Long enough that a loaded machine still answers in time, short enough for the silent server.
        Internet::Program().SetTimeouts(2000, 8000);
        // The certificate for the wrong name is accepted as an authority too. That leaves its host
        // name as the only reason to refuse it, so that case tests the name check and not the
        // issuer check.
        Internet::Program().SetExtraCaCertificates(
            {QSslCertificate(s_trusted.certificate), QSslCertificate(s_wrongName.certificate)});
        // These three old contents are what the failure tests look for afterwards: a download that
        // fails must leave the memo and both files exactly like this.
        m_admin.SetAdminMemo(QStringLiteral("ConsumablesItemList"), QString::fromLatin1(CachedCatalogue));
        ASSERT_TRUE(WriteShopFile(LogoPath(), "old logo"));
        ASSERT_TRUE(WriteShopFile(StyleSheetPath(), "old style"));
    }

    void TearDown() override
    {
        // Internet::Program() outlives the test, so the short timeouts and the extra authorities
        // have to be taken back, or they would apply to whatever test runs next in the same
        // process.
        Internet::Program().SetTimeouts(Internet::SilentTimeout, Internet::TotalTimeout);
        Internet::Program().SetExtraCaCertificates({});
        DatabaseTest::TearDown();
    }

    // The address goes into the admin settings, where the download finds it. BaseUrl() already
    // ends in a slash, so the page name is simply appended.
    void UseShop(const UpdateServer& server)
    {
        m_admin.SetAdminString(QStringLiteral("ConsumablesWebURL"),
                               server.BaseUrl() + QStringLiteral("consumables_lbx.php"));
    }

    // Both files are served from the server's root with contents unlike the old ones, so a
    // replaced file shows at once.
    static void ServeTemplates(UpdateServer& server)
    {
        server.SetFromRoot(QStringLiteral("/images/harbenco.gif"), {200, "new logo"});
        server.SetFromRoot(QStringLiteral("/stylesheet.css"), {200, "new style"});
    }

    // Downloads as the menu does, falling back on the site's copy; the catalogue's category names.
    QStringList Fill(bool expected)
    {
        CatalogueDownload download(m_catalogue, &m_pleaseWait);
        const bool downloaded = download.DownloadCatalogue();
        EXPECT_EQ(downloaded, expected);
        // DownloadCatalogue does not fall back by itself: it reports false, and the caller has to
        // load the stored copy. The catalogue must hold nothing of the failed attempt at this
        // point, or its categories would appear in the returned names.
        if (!downloaded)
            download.LoadCachedCatalogue();
        // Whatever the outcome, the window is shown once and hidden once, including after failures
        // and when the stored copy is loaded. A window left open would give a hidden count of 0.
        EXPECT_EQ(m_pleaseWait.shown, QStringList{CatalogueDownload::LoadingMessage});
        EXPECT_EQ(m_pleaseWait.hidden, 1);
        QStringList names;
        for (const ConsumablesCategoryList::Element& category : m_catalogue)
            names.append(category->Name());
        return names;
    }

    QString Memo() { return m_admin.GetAdminMemo(QStringLiteral("ConsumablesItemList"), QString()); }

    static inline Certificate s_trusted;
    static inline Certificate s_wrongName;
    static inline Certificate s_untrusted;
    DataFolderGuard m_data;
    LbxAdminDatabase m_admin;
    ConsumablesCategoryList m_catalogue;
    RecordingPleaseWait m_pleaseWait;
};

TEST_P(CatalogueDownloadTest, AGoodCatalogueReplacesTheCopyEvenWhenEmpty)
{
    UpdateServer server(s_trusted.certificate, s_trusted.key);
    ServeTemplates(server);
    UseShop(server);
    server.Set(QStringLiteral("consumables_lbx.php"), {200, NewCatalogue});
    EXPECT_EQ(Fill(true), QStringList{QStringLiteral("New")});
    EXPECT_EQ(Memo(), QString::fromLatin1(NewCatalogue));
    EXPECT_EQ(FileText(LogoPath()), "new logo");
    EXPECT_EQ(FileText(StyleSheetPath()), "new style");

    // Every fill downloads again; a catalogue without categories is a good one too.
    server.Set(QStringLiteral("consumables_lbx.php"), {200, "<products/>"});
    // Loading XML appends to the list, so the categories of the first fill have to go before the
    // second one is judged. The recorder is renewed for the same reason, as Fill expects exactly
    // one message.
    m_catalogue.Clear();
    m_pleaseWait = RecordingPleaseWait();
    EXPECT_TRUE(Fill(true).isEmpty());
    // The empty catalogue also replaces the stored copy, so a later fallback would show no
    // categories at all rather than the previous ones.
    EXPECT_EQ(Memo(), QStringLiteral("<products/>"));
    EXPECT_EQ(server.RequestsFor(QStringLiteral("consumables_lbx.php")).size(), 2);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(CatalogueDownloadTest, AFailedDownloadUsesTheCopyAndLeavesTheFiles)
{
    // Trusted, WrongName and Untrusted pick the certificate the server presents. Plain is a server
    // without one, speaking http, and Gone is closed before the download starts.
    enum class Server
    {
        Trusted,
        WrongName,
        Untrusted,
        Plain,
        Gone,
    };
    // What the user is told. Nothing means that the stored copy is used without a message; the
    // other two each have their own text naming the host.
    enum class Told
    {
        Nothing,
        Unreachable,
        Untrusted,
    };
    // Several rows carry a perfectly good catalogue, so that only the fault named can be the
    // reason for refusing it. The 404 row must fail on its status, and the oversized row, 33 MiB
    // of blanks before a good catalogue, on its length. The HTML page has unclosed meta and br
    // elements, so it is not XML and is passed over silently.
    const struct
    {
        const char* what;
        Server kind;
        UpdateServer::Response response;
        Told told;
    } cases[] = {
        {"404", Server::Trusted, {404, NewCatalogue}, Told::Nothing},
        {"an HTML page",
         Server::Trusted,
         {200, "<!DOCTYPE html><html><head><meta "
               "charset=\"utf-8\"><title>Shop</title></head><body>Closed<br></body></html>"},
         Told::Nothing},
        {"an untrusted certificate", Server::Untrusted, {200, NewCatalogue}, Told::Untrusted},
        {"a certificate for another name", Server::WrongName, {200, NewCatalogue}, Told::Untrusted},
        {"http", Server::Plain, {200, NewCatalogue}, Told::Nothing},
        {"nothing listening", Server::Gone, {200, NewCatalogue}, Told::Unreachable},
        {"a silent server", Server::Trusted, {200, NewCatalogue, true, true}, Told::Unreachable},
        {"an oversized body", Server::Trusted, {200, QByteArray(33 * 1024 * 1024, ' ') + NewCatalogue}, Told::Nothing},
    };
    for (const auto& c : cases) {
        const Certificate& certificate = c.kind == Server::WrongName   ? s_wrongName
                                         : c.kind == Server::Untrusted ? s_untrusted
                                                                       : s_trusted;
        // An empty certificate and key make the server speak plain http.
        auto server = std::make_unique<UpdateServer>(c.kind == Server::Plain ? QByteArray() : certificate.certificate,
                                                     c.kind == Server::Plain ? QByteArray() : certificate.key);
        ServeTemplates(*server);
        UseShop(*server);
        server->Set(QStringLiteral("consumables_lbx.php"), c.response);
        if (c.kind == Server::Gone)
            server.reset(); // its port is closed now
        // Catalogue, recorder and notifier are shared by the rows and have to be emptied for each,
        // or one row's categories and messages would count against the next.
        m_catalogue.Clear();
        m_pleaseWait = RecordingPleaseWait();
        m_notifier.Clear();
        EXPECT_EQ(Fill(false), QStringList{QStringLiteral("Cached")}) << c.what;
        EXPECT_EQ(Memo(), QString::fromLatin1(CachedCatalogue)) << c.what;
        EXPECT_EQ(FileText(LogoPath()), "old logo") << c.what;
        EXPECT_EQ(FileText(StyleSheetPath()), "old style") << c.what;
        if (server) {
            // The logo is not even asked for when the catalogue fails. The catalogue comes first,
            // and the templates are fetched only once it has proved good, so the files can't end
            // up newer than the catalogue.
            EXPECT_TRUE(server->RequestsFor(QStringLiteral("harbenco.gif")).isEmpty()) << c.what;
        }
        if (c.kind == Server::Plain) {
            // The http address is refused before anything is sent, so the server sees no request.
            EXPECT_TRUE(server->Requests().isEmpty());
        }
        const QString host = QStringLiteral("127.0.0.1");
        if (c.told == Told::Nothing) {
            EXPECT_TRUE(m_notifier.Messages().empty()) << c.what << ": " << Messages().toStdString();
            continue;
        }
        // The check must stop the test when it fails, because front() on an empty container is
        // undefined.
        ASSERT_EQ(m_notifier.Messages().size(), 1u) << c.what;
        EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Error")) << c.what;
        EXPECT_EQ(m_notifier.Messages().front().text, c.told == Told::Unreachable
                                                          ? CatalogueDownload::UnreachableMessage(host)
                                                          : CatalogueDownload::UntrustedMessage(host))
            << c.what;
    }
}

TEST_P(CatalogueDownloadTest, ACatalogueWithAMissingPartSaysSoAndUsesTheCopy)
{
    UpdateServer server(s_trusted.certificate, s_trusted.key);
    ServeTemplates(server);
    UseShop(server);
    // Without its SKU the document is still well-formed XML, but loading it throws instead of
    // returning false. This is the difference from the HTML page above, which goes unmentioned:
    // here the user gets a message.
    QByteArray broken = NewCatalogue;
    broken.replace("<SKU>s</SKU>", "");
    // mid(10) cuts off the ten characters of "<products>", so that a good category can be put
    // before the broken one. "Early" is read before the load stops, and it must not show up among
    // the cached names.
    server.Set(QStringLiteral("consumables_lbx.php"), {200, "<products><category name=\"Early\"/>" + broken.mid(10)});
    EXPECT_EQ(Fill(false), QStringList{QStringLiteral("Cached")});
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Error"));
    EXPECT_EQ(m_notifier.Messages().front().text,
              QStringLiteral("There was an error transfering the latest info from the Web.  Using cached information"));
    EXPECT_EQ(Memo(), QString::fromLatin1(CachedCatalogue));
    EXPECT_EQ(FileText(LogoPath()), "old logo");
}

TEST_P(CatalogueDownloadTest, PicturesAreKeptInTheShopsFolder)
{
    UpdateServer server(s_trusted.certificate, s_trusted.key);
    server.Set(QStringLiteral("images/p1.png"), {200, Picture({4, 3})});
    server.Set(QStringLiteral("a b.png"), {200, Picture({2, 2})});
    // The error page comes with status 200, so only the failure to decode it as a picture can
    // reject it.
    server.Set(QStringLiteral("error.jpg"), {200, "<html><body>Not found</body></html>"});
    // Every load uses a new product, so nothing can be remembered in the object itself: a picture
    // found without a request must come from the folder.
    const auto load = [&](const QString& path, QImage& image) {
        ConsumablesItem product;
        product.SetPictureAddress(server.BaseUrl() + path);
        return product.LoadImageInto(image);
    };

    QImage image;
    ASSERT_TRUE(load(QStringLiteral("images/p1.png"), image));
    EXPECT_EQ(image.size(), QSize(4, 3));
    EXPECT_EQ(FileText(ConsumablesFolder() + QStringLiteral("p1.png")), Picture({4, 3}));
    // A stored picture is used without asking again; one that does not decode is fetched again.
    EXPECT_TRUE(load(QStringLiteral("images/p1.png"), image));
    // Two loads, one request.
    EXPECT_EQ(server.RequestsFor(QStringLiteral("p1.png")).size(), 1);
    ASSERT_TRUE(WriteShopFile(ConsumablesFolder() + QStringLiteral("p1.png"), "broken"));
    EXPECT_TRUE(load(QStringLiteral("images/p1.png"), image));
    EXPECT_EQ(server.RequestsFor(QStringLiteral("p1.png")).size(), 2);
    // The fetched picture overwrites the broken file, so the next load finds a good one again.
    EXPECT_EQ(FileText(ConsumablesFolder() + QStringLiteral("p1.png")), Picture({4, 3}));

    // A name that is not a plain file name is stored under the address's hash and the picture's type.
    ASSERT_TRUE(load(QStringLiteral("a%20b.png"), image));
    // For such an address PictureName gives the hash without an extension. The type is added when
    // the picture is stored, and here it is .png.
    const QString hashed = ConsumablesItem::PictureName(server.BaseUrl() + QStringLiteral("a%20b.png"));
    EXPECT_TRUE(QFile::exists(ConsumablesFolder() + hashed + QStringLiteral(".png")));

    // An error page or a missing picture writes nothing and leaves the image as it was.
    EXPECT_FALSE(load(QStringLiteral("error.jpg"), image));
    EXPECT_FALSE(load(QStringLiteral("missing.jpg"), image));
    // The size is still that of the 2 by 2 picture loaded before the two failures.
    EXPECT_EQ(image.size(), QSize(2, 2));
    // The two files are p1.png and the hashed one. Only files directly in the folder are counted,
    // not those in subfolders.
    EXPECT_EQ(QDir(ConsumablesFolder()).entryList(QDir::Files).size(), 2);
}

TEST(PictureNameTest, NamesStayInTheShopsFolder)
{
    const QString hash = QStringLiteral("[0-9a-f]{64}");
    // The name is what follows the last slash or colon, and it is kept when it is plain:
    // "c:p2.gif" gives p2.gif. Parent folders, backslashes, a leading dot or a blank lead to 64
    // hex digits instead, which can't leave the folder or hide the file. An address that ends in a
    // slash has no name and gives an empty text.
    const struct
    {
        const char* address;
        const char* pattern;
    } cases[] = {
        {"https://shop.invalid/images/p1.jpg", "p1.jpg"},
        {"c:p2.gif", "p2.gif"},
        {"plain_name-1.png", "plain_name-1.png"},
        {"..", "[0-9a-f]{64}"},
        {"a\\..\\b.jpg", "[0-9a-f]{64}"},
        {"https://shop.invalid/.hidden", "[0-9a-f]{64}"},
        {"https://shop.invalid/a b.png", "[0-9a-f]{64}"},
        {"https://shop.invalid/images/", ""},
    };
    for (const auto& c : cases) {
        const QString name = ConsumablesItem::PictureName(QString::fromLatin1(c.address));
        // The anchored pattern has to cover the whole name. Otherwise a name with a path in front
        // of the expected part would match as well.
        EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(c.pattern)))
                        .match(name)
                        .hasMatch())
            << c.address << " -> " << name.toStdString();
    }
    // The hash depends on the address, so two unusual addresses don't share one file.
    EXPECT_NE(ConsumablesItem::PictureName(QStringLiteral("..")),
              ConsumablesItem::PictureName(QStringLiteral("a\\..\\b.jpg")));
    EXPECT_TRUE(ConsumablesItem::PictureName(QString(101, u'a')).contains(QRegularExpression(hash)));
}

TEST(WebDownloadTextTest, TwentyOneDotsThenNone)
{
    WebDownloadText text;
    text.Start(QStringLiteral("Wait"));
    EXPECT_EQ(text.Text(), QStringLiteral("Wait."));
    // Start already shows the first dot, so the ticks counted 2 to 21 add twenty more and reach
    // 21. The next tick wipes the dots and the one after starts again with one, a cycle of 22
    // texts.
    for (int tick = 2; tick <= 21; ++tick)
        text.Tick();
    EXPECT_EQ(text.Text(), QStringLiteral("Wait") + QString(21, u'.'));
    text.Tick();
    EXPECT_EQ(text.Text(), QStringLiteral("Wait"));
    text.Tick();
    EXPECT_EQ(text.Text(), QStringLiteral("Wait."));
}

// Every TEST_P above runs once per engine, because the shop's address and the stored catalogue go
// through the database. The tests of picture names and dots need none and are plain TESTs.
INSTANTIATE_TEST_SUITE_P(Engines, CatalogueDownloadTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
