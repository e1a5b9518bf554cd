// The shop window and its basket panel on both engines: no catalogue, the quantity rules, adding
// and the wait for a change, a basket-line click, removing lines, the fax order's number, the
// on-line order opened only for web addresses, and menu commands ignored.
#include "ShopTestSupport.h"
#include "consumables/ConsumablesBasketViewer.h"
#include "consumables/ConsumablesMenu.h"
#include "consumables/OverviewConsumables.h"
#include "database/DatabaseFixture.h"
#include "database/LbxAdminDatabase.h"
#include "shell/InputBox.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Consumables;

namespace {

// Answers the window's prompts without opening a dialog, so no test blocks on a modal window. A
// test sets the answer before it clicks and afterwards reads what was asked.
class AnsweringInputBox : public InputBox
{
public:
    QString Ask(const QString& prompt, const QString& title, const QString&) override
    {
        // Title and prompt are joined as "title: prompt", so one comparison covers both. The
        // question is recorded whatever the answer, so a prompt answered with nothing still
        // counts.
        asked.append(title + QStringLiteral(": ") + prompt);
        return answer;
    }
    // A secret prompt gets an empty answer and leaves no trace in the asked list.
    QString AskSecret(const QString&, const QString&) override { return {}; }
    // Empty until a test sets it; the fax order test uses an empty text as the operator giving no
    // number.
    QString answer;
    QStringList asked;
};

// Catches the addresses the desktop is asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // URL handlers are global to the process and call the slot by its name, so Open must remain a
    // slot with a QUrl parameter. The file scheme is caught as well, so an address that must be
    // refused would show up in the list instead of reaching the desktop.
    UrlCatcher()
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // The handlers point at this object, so they must go before it does; otherwise a later openUrl
    // would call into a dead catcher.
    ~UrlCatcher() override
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

// Two products with known prices: Ribbon (id 12, 10.00) with option 4, whose values are Black (17,
// no surcharge) and Blue (18, 2 more), and Cleaning kit (id 30, 5.00) without options. The
// expected totals and the on-line order's text are worked out from these numbers.
std::shared_ptr<ConsumablesCategoryList> RibbonCatalogue()
{
    auto catalogue = std::make_shared<ConsumablesCategoryList>();
    EXPECT_TRUE(catalogue->LoadFromXML(QStringLiteral(
        "<products><category name=\"Ribbons\"><product id=\"12\"><name>Ribbon</name><description>Lasts long"
        "</description><SKU>RIB</SKU><image/><baseprice>10</baseprice><option id=\"4\"><name>Colour</name>"
        "<value id=\"17\"><name>Black</name><price>0</price><adjustment>+</adjustment></value><value id=\"18\">"
        "<name>Blue</name><price>2</price><adjustment>+</adjustment></value></option></product>"
        "<product id=\"30\"><name>Cleaning kit</name><description/><SKU>KIT</SKU><image/><baseprice>5"
        "</baseprice></product></category></products>")));
    return catalogue;
}

// Runs each test against the engine given as its parameter. The window is built anew for every
// test, after the database and the region are ready.
class ShopWindowTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        m_admin.Init(Db());
        // The region is looked up by name, so the test does not rely on the id a particular engine
        // gave that row. It is stored before the window is built.
        m_admin.SetAdminLong(QStringLiteral("Region"),
                             Scalar(QStringLiteral("SELECT Id FROM Regions WHERE Name = 'United Kingdom'")).ToLong());
        m_window = std::make_unique<OverviewConsumables>(m_input);
        m_window->resize(1100, 760);
    }

    void TearDown() override
    {
        // The window goes first, while the database it may still use is there.
        m_window.reset();
        DatabaseTest::TearDown();
    }

    // Looks through the whole widget tree by object name. A missing widget is reported with its
    // name, but the null pointer is still returned, because ASSERT macros need a function
    // returning void.
    template <typename T> T* Find(const char* name)
    {
        T* found = m_window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void Open()
    {
        m_window->LoadCatalogue(RibbonCatalogue());
        m_window->show();
    }
    // Clicks the menu's entry for a product.
    void Choose(int entry)
    {
        // Entries count from 1 in the catalogue's order: 1 is the Ribbon and 2 the Cleaning kit.
        QWidget* widget = m_window->ProductMenu()->findChild<QWidget*>(QStringLiteral("MenuItems_%1").arg(entry));
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
    }
    // Replaces the box's content through real key events, so the box's own input rules apply,
    // which setText would pass by.
    void Type(const QString& text)
    {
        QLineEdit* box = Find<QLineEdit>("BasketAddAmt");
        box->selectAll();
        // Typing an empty text sends no keys and would leave the old content standing, so the
        // selection is deleted with Backspace instead.
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }
    // Flattens each basket line to its key, its text and its price, as in "K1 2 x Ribbon (Black)
    // £20.00". The key comes from the user data of column 0 and shows whether a line was changed
    // in place or replaced by a new one.
    QStringList Rows()
    {
        QStringList rows;
        QTreeWidget* basket = Find<QTreeWidget>("Basket");
        for (int row = 0; row < basket->topLevelItemCount(); ++row)
            rows.append(basket->topLevelItem(row)->data(0, Qt::UserRole).toString() + u' ' +
                        basket->topLevelItem(row)->text(0) + u' ' + basket->topLevelItem(row)->text(1));
        return rows;
    }

    // Members are built in this order and destroyed in reverse, so the locale and the data folder
    // are pinned before the window exists and are released after it.
    LocaleGuard m_locale{"en_GB"};
    DataFolderGuard m_data;
    LbxAdminDatabase m_admin;
    AnsweringInputBox m_input;
    // Declared after the input box it uses, so it would be destroyed first even without TearDown.
    std::unique_ptr<OverviewConsumables> m_window;
};

TEST_P(ShopWindowTest, WithoutACatalogueOnlyTheNoticeShows)
{
    // An empty list, not a null pointer, is what counts as no catalogue here.
    m_window->LoadCatalogue(std::make_shared<ConsumablesCategoryList>());
    m_window->show();
    EXPECT_TRUE(Find<QWidget>("NoDataAvailable")->isVisible());
    EXPECT_EQ(Find<QLabel>("NoDataAvailable")->text(),
              QStringLiteral("Consumables information is unavailable at this time!!!"));
    for (const char* hidden : {"ProductMenu", "ItemContainer", "BasketViewer"})
        EXPECT_FALSE(Find<QWidget>(hidden)->isVisible()) << hidden;
}

TEST_P(ShopWindowTest, QuantityRules)
{
    Open();
    Choose(1);
    QLineEdit* quantity = Find<QLineEdit>("BasketAddAmt");
    QPushButton* add = Find<QPushButton>("BasketAdd");
    EXPECT_EQ(quantity->text(), QStringLiteral("1"));
    EXPECT_TRUE(add->isEnabled());
    // The cases share one box and run in order, each typing over what the one before left. A null
    // arrow means that only typing is tested.
    const struct
    {
        const char* what;
        const char* typed;
        const char* arrow;
        const char* shown;
        bool canAdd;
    } cases[] = {
        {"an empty box", "", nullptr, "1", true},
        {"letters are dropped", "x", nullptr, "1", true},
        {"zero", "0", nullptr, "0", false},
        {"above the arrows' limit", "12345", nullptr, "12345", true},
        {"up stops at 9999", "9999", "BasketUpDown_Up", "9999", true},
        {"up below it", "9998", "BasketUpDown_Up", "9999", true},
        {"down stops at 1", "1", "BasketUpDown_Down", "1", true},
        {"down above it", "3", "BasketUpDown_Down", "2", true},
    };
    // The last case types 3 and steps down to 2, and the line total checked after the loop depends
    // on that.
    for (const auto& c : cases) {
        Type(QString::fromLatin1(c.typed));
        if (c.arrow)
            QTest::mouseClick(Find<QToolButton>(c.arrow), Qt::LeftButton);
        EXPECT_EQ(quantity->text(), QString::fromLatin1(c.shown)) << c.what;
        EXPECT_EQ(add->isEnabled(), c.canAdd) << c.what;
    }
    // The line total follows the quantity: 2 x £10.00.
    EXPECT_EQ(Find<QLineEdit>("QuotedPrice")->text(), QStringLiteral("£20.00"));
}

TEST_P(ShopWindowTest, AddingWaitsForAChangeAndClickingALineShowsIt)
{
    Open();
    Choose(1);
    QPushButton* add = Find<QPushButton>("BasketAdd");
    Type(QStringLiteral("2"));
    QTest::mouseClick(add, Qt::LeftButton);
    // The line just added equals what is shown, so adding stays off until the quantity or an
    // option changes.
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("K1 2 x Ribbon (Black) £20.00")});
    // The header counts lines, not pieces: a quantity of 2 on one line is still "1 item".
    EXPECT_EQ(Find<QLabel>("Header")->text(), QStringLiteral("Shopping Cart (1 item)"));

    // An option change shows the new line's quantity 1; adding it makes a second line.
    m_window->findChild<QWidget*>(QStringLiteral("ItemOptions"))->show();
    QAbstractButton* blue = nullptr;
    for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>()) {
        // The caption only has to begin with the value's name, so text after it does not matter.
        if (button->text().startsWith(QStringLiteral("Blue")))
            blue = button;
    }
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(Find<QLabel>("ItemPrice")->text(), QStringLiteral("£10.00"));
    // The click lands near the left edge, since the default, the widget's centre, may lie outside
    // the part that reacts when the button is wider than its caption.
    QTest::mouseClick(blue, Qt::LeftButton, {}, QPoint(5, blue->height() / 2));
    // The unit price follows the chosen option, as the line's total does.
    EXPECT_EQ(Find<QLabel>("ItemPrice")->text(), QStringLiteral("£12.00"));
    EXPECT_EQ(Find<QLineEdit>("QuotedPrice")->text(), QStringLiteral("£12.00"));
    EXPECT_EQ(Find<QLineEdit>("BasketAddAmt")->text(), QStringLiteral("1"));
    EXPECT_TRUE(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    Choose(2);
    Type(QStringLiteral("3"));
    QTest::mouseClick(add, Qt::LeftButton);
    // Blue costs 10 + 2 = 12 for one piece and the kits 3 x 5 = 15. The same product with another
    // option is a line of its own, with its own key.
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("K1 2 x Ribbon (Black) £20.00"),
                                   QStringLiteral("K2 1 x Ribbon (Blue) £12.00"),
                                   QStringLiteral("K3 3 x Cleaning kit £15.00")}));
    // 20 + 12 + 15 = 47.
    EXPECT_EQ(Find<QLineEdit>("TotalPrice")->text(), QStringLiteral("£47.00"));

    // Clicking the first line shows its quantity and choice and chooses its product in the menu.
    QTreeWidget* basket = Find<QTreeWidget>("Basket");
    // Showing a basket line moves the menu's selection, but that must not count as a click in the
    // menu. The spy is set up before the basket is clicked so that it would catch one.
    QSignalSpy menuClicks(m_window->ProductMenu(), &ConsumablesMenu::Click);
    const QRect first = basket->visualItemRect(basket->topLevelItem(0));
    QTest::mouseClick(basket->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(Find<QLineEdit>("BasketAddAmt")->text(), QStringLiteral("2"));
    EXPECT_EQ(Find<QLabel>("ItemTitle")->text(), QStringLiteral("Ribbon"));
    EXPECT_EQ(m_window->ProductMenu()->SelectedItem(), QStringLiteral("RIB"));
    EXPECT_EQ(menuClicks.count(), 0);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(m_window->Model().Shown()->Id(), 0);
    Type(QStringLiteral("4"));
    QTest::mouseClick(add, Qt::LeftButton);
    // The new quantity replaces the old one: 4 x 10 = 40, not 2 + 4 = 6 pieces, and the key K1
    // stays.
    EXPECT_EQ(Rows().first(), QStringLiteral("K1 4 x Ribbon (Black) £40.00")) << "the same line takes the quantity";
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(ShopWindowTest, RemovingLines)
{
    Open();
    // Both spies exist before the lines are added, so the counts below also show that adding sends
    // neither signal.
    QSignalSpy emptied(m_window->BasketViewer(), &ConsumablesBasketViewer::EmptyBasket);
    QSignalSpy changed(m_window->BasketViewer(), &ConsumablesBasketViewer::BasketChanged);
    for (int entry : {1, 2}) {
        Choose(entry);
        QTest::mouseClick(Find<QPushButton>("BasketAdd"), Qt::LeftButton);
    }
    QTreeWidget* basket = Find<QTreeWidget>("Basket");
    QWidget* remove = Find<QWidget>("bRemove");
    EXPECT_FALSE(remove->isEnabled()) << "nothing selected";
    // The counts are running totals. Taking the first of two lines sends BasketChanged; taking the
    // last one sends EmptyBasket alone, so the changed count stays at 1.
    const struct
    {
        int emptied;
        int changed;
        QStringList left;
    } steps[] = {{0, 1, {QStringLiteral("K2 1 x Cleaning kit £5.00")}}, {1, 1, {}}};
    for (const auto& step : steps) {
        // Row 0 is clicked in both rounds. After the first removal the kit has moved up to it and
        // still has its key K2.
        QTest::mouseClick(basket->viewport(), Qt::LeftButton, {},
                          basket->visualItemRect(basket->topLevelItem(0)).center());
        ASSERT_TRUE(remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_EQ(emptied.count(), step.emptied);
        EXPECT_EQ(changed.count(), step.changed);
        EXPECT_EQ(Rows(), step.left);
    }
    EXPECT_EQ(Find<QLabel>("Header")->text(), QStringLiteral("Shopping Cart (0 items)"));
    EXPECT_FALSE(Find<QPushButton>("PreviewOrder")->isEnabled());
}

TEST_P(ShopWindowTest, RemoveTakesTheLineChosenByTheKeys)
{
    Open();
    for (int entry : {1, 2}) {
        Choose(entry);
        QTest::mouseClick(Find<QPushButton>("BasketAdd"), Qt::LeftButton);
    }
    QTreeWidget* basket = Find<QTreeWidget>("Basket");
    QWidget* remove = Find<QWidget>("bRemove");
    QTest::mouseClick(basket->viewport(), Qt::LeftButton, {}, basket->visualItemRect(basket->topLevelItem(0)).center());
    // The Down key moves the selection without a click, so removal has to follow the tree's
    // selection and not the line last clicked, which is K1.
    QTest::keyClick(basket, Qt::Key_Down);
    ASSERT_EQ(basket->selectedItems().size(), 1);
    ASSERT_EQ(basket->selectedItems().first(), basket->topLevelItem(1));
    ASSERT_TRUE(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("K1 1 x Ribbon (Black) £10.00")});
    EXPECT_FALSE(remove->isEnabled()) << "the removed line was the one selected";

    // Clearing the selection by code must switch the button off too, and a click on it then leaves
    // the remaining line alone.
    basket->clearSelection();
    EXPECT_FALSE(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(Rows().size(), 1);
}

TEST_P(ShopWindowTest, TheFaxOrderNeedsANumber)
{
    int previews = 0;
    // Builds the window again with a callback that counts previews. The lambda holds m_window by
    // reference, so when it runs it sees the new window, and comparing addresses proves that it
    // gets the viewer's own model and not a copy.
    m_window = std::make_unique<OverviewConsumables>(m_input, nullptr, [&](ConsumablesBasketViewerModel& basket) {
        EXPECT_EQ(&basket, &m_window->BasketViewer()->Model());
        ++previews;
    });
    Open();
    Choose(1);
    QTest::mouseClick(Find<QPushButton>("BasketAdd"), Qt::LeftButton);
    QSignalSpy faxOrders(m_window->BasketViewer(), &ConsumablesBasketViewer::FaxOrder);
    QPushButton* fax = Find<QPushButton>("PreviewOrder");
    ASSERT_TRUE(fax->isEnabled());
    // Without a number the order stops after the question: no signal and no preview. The second
    // click, with a number, goes through and leaves the number in the model.
    m_input.answer.clear();
    QTest::mouseClick(fax, Qt::LeftButton);
    EXPECT_EQ(faxOrders.count(), 0);
    EXPECT_EQ(m_input.asked, QStringList{QStringLiteral("Order by Fax: Please enter your Purhase Order number")});
    EXPECT_EQ(previews, 0);
    m_input.answer = QStringLiteral("PO-7");
    QTest::mouseClick(fax, Qt::LeftButton);
    EXPECT_EQ(faxOrders.count(), 1);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(m_window->BasketViewer()->Model().PONumber(), QStringLiteral("PO-7"));
}

TEST_P(ShopWindowTest, TheOnlineOrderOpensOnlyWebAddresses)
{
    UrlCatcher catcher;
    Open();
    Choose(1);
    Type(QStringLiteral("2"));
    QTest::mouseClick(Find<QPushButton>("BasketAdd"), Qt::LeftButton);
    // The address is stored after the window is built and the basket filled, so this passes only
    // if it is read when the order is placed.
    m_admin.SetAdminString(QStringLiteral("ConsumablesWebURL"), QStringLiteral("https://shop.example/c.php"));
    QSignalSpy orders(m_window->BasketViewer(), &ConsumablesBasketViewer::OnlineOrder);
    QTest::mouseClick(Find<QPushButton>("OrderOnline"), Qt::LeftButton);
    ASSERT_EQ(orders.count(), 1);
    // The last part of the stored address, c.php, gives way to shopping_cart.php. The data reads
    // product 12, quantity 2, option 4 set to value 17 (Black), with a colon ending the line.
    const QString expected =
        QStringLiteral("https://shop.example/shopping_cart.php?action=buy_multi&data=12,2,{4=17}:");
    EXPECT_EQ(orders.first().first().toString(), expected) << "the event's text is byte-exact";
    ASSERT_EQ(catcher.opened.size(), 1);
    // What the desktop receives is compared as a parsed URL, since characters such as the braces
    // may be encoded differently in its text.
    EXPECT_EQ(catcher.opened.first(), QUrl(expected, QUrl::TolerantMode))
        << catcher.opened.first().toString().toStdString();

    const struct
    {
        const char* address;
        bool opened;
    } cases[] = {
        {"http://shop.example/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"shop.example/x", false},
    };
    for (const auto& c : cases) {
        // Both records are emptied for each case, so the counts belong to that address alone. A
        // refused address must leave a message and an opened one none.
        catcher.opened.clear();
        m_notifier.Clear();
        EXPECT_EQ(OverviewConsumables::OpenOnlineOrder(QString::fromLatin1(c.address)), c.opened) << c.address;
        EXPECT_EQ(catcher.opened.size(), c.opened ? 1 : 0) << c.address;
        EXPECT_EQ(m_notifier.Messages().empty(), c.opened) << c.address << " is logged";
    }
}

// With no browser to hand the order to (the test platform has none), the operator is told.
TEST_P(ShopWindowTest, AnOnlineOrderWithoutABrowserSaysSo)
{
    // No UrlCatcher lives in this test, so the https address goes to the platform itself.
    m_notifier.Clear();
    EXPECT_FALSE(OverviewConsumables::OpenOnlineOrder(QStringLiteral("https://shop.example/shopping_cart.php")));
    ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Order Online"));
    EXPECT_TRUE(m_notifier.Messages().front().text.startsWith(QStringLiteral("No web browser could be started")));
}

TEST_P(ShopWindowTest, MenuCommandsDoNothing)
{
    Open();
    Choose(1);
    QTest::mouseClick(Find<QPushButton>("BasketAdd"), Qt::LeftButton);
    const QStringList before = Rows();
    for (qint32 command : {0, 1, 12, 200, -1}) {
        // The request is passed a variable of its own, so a handler that wrote to it would be
        // noticed.
        qint32 sent = command;
        m_window->MenuRequest(sent);
        EXPECT_EQ(sent, command);
    }
    EXPECT_EQ(Rows(), before);
    EXPECT_FALSE(m_window->ShowsVisitorMenu());
    EXPECT_FALSE(m_window->ShowsStaffMenu());
}

// Every test above runs once per engine, with the engine's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ShopWindowTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace

#include "ShopWindowTest.moc"
