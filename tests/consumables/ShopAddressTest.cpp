// Order addresses on screen and in the chooser, on both engines: the tiles' text, places and
// selection, the one-address editor's countries, and the chooser's choices, deletion, "Use" with
// its two remembered defaults and a record gone at another PC.
#include "ShopTestSupport.h"
#include "consumables/ConsumablesAddrEditor.h"
#include "consumables/ConsumablesOrderAddr.h"
#include "consumables/ConsumablesOrderAddrList.h"
#include "consumables/ConsumablesOrderPreviewModel.h"
#include "controls/ControlColours.h"
#include "database/DatabaseFixture.h"
#include "database/LbxAdminDatabase.h"

#include <QLabel>
#include <QSignalSpy>

using namespace Consumables;

namespace {

// Gives an unsaved address with only its name set, so its record id is 0 and its country is empty
// until a test fills them.
ConsumablesOrderAddrInfo Address(const char* name)
{
    ConsumablesOrderAddrInfo address;
    address.Name = QString::fromLatin1(name);
    return address;
}

TEST(ShopAddressListTest, TheTileText)
{
    // The text starts with the company line, a blank line and "Address:", then has one line for
    // each filled part. Address2 and State are left empty here and so give no line. The name is
    // not part of the text: "Ann" appears nowhere in the expected result.
    ConsumablesOrderAddrInfo full = Address("Ann");
    full.CompanyName = QStringLiteral("Acme");
    full.Address1 = QStringLiteral("1 High St");
    full.City = QStringLiteral("Leeds");
    full.PostCode = QStringLiteral("LS1");
    const struct
    {
        const char* what;
        ConsumablesOrderAddrInfo address;
        const char* text;
    } cases[] = {
        {"an empty company gives two empty lines", Address("Bob"), "\n\nAddress:\n"},
        {"empty lines are left out", full, "Acme\n\nAddress:\n1 High St\nLeeds\nLS1\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConsumablesOrderAddrListModel::AddrInfoText(c.address), QString::fromLatin1(c.text)) << c.what;
}

TEST(ShopAddressListTest, TilesStackWithTheirGaps)
{
    // The model is tested without a window: Redraw takes the width and height of the area, the
    // width of the scroll bar and the amount by which a tile is narrower than its space, and works
    // out every place from them.
    ConsumablesOrderAddrListModel list;
    for (const char* name : {"A", "B", "C"})
        list.Add(Address(name), 1000);
    // All three fit in 3300 (1050 + 1050 + 1050 < 3300): no scroll bar; the first two touch, the
    // third is 50 below the second.
    list.Redraw(5000, 3300, 255, 120);
    EXPECT_FALSE(list.Scroll().visible);
    const QList<qint32> tops = {0, 1000, 2050};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(list.TileAt(index).rect.top, tops.at(index)) << index;
        EXPECT_EQ(list.TileAt(index).rect.width, 5000 - 120) << index;
        EXPECT_TRUE(list.TileAt(index).visible);
    }
    // More than fit: the scroll bar's maximum is the count - 1; scrolling to k shows k on.
    for (const char* name : {"D", "E"})
        list.Add(Address(name), 1000);
    // Five tiles of 1000 cannot fit in 3300, so the bar appears at 5000 - 10 - 255 = 4735 and the
    // tiles narrow from 4880 to 4735 - 120 = 4615.
    list.Redraw(5000, 3300, 255, 120);
    EXPECT_TRUE(list.Scroll().visible);
    EXPECT_EQ(list.Scroll().maximum, 4);
    EXPECT_EQ(list.Scroll().rect.left, 5000 - 10 - 255);
    EXPECT_EQ(list.TileAt(0).rect.width, 5000 - 10 - 255 - 120);
    // The top index takes effect on the tiles' places with the Redraw that follows. Tiles before
    // it are hidden and tile 2 moves to the top at 0, which leaves room for the last three.
    list.SetTopIndex(2);
    list.Redraw(5000, 3300, 255, 120);
    QList<bool> visible;
    for (int index = 0; index < list.Count(); ++index)
        visible.append(list.TileAt(index).visible);
    EXPECT_EQ(visible, (QList<bool>{false, false, true, true, true}));
    EXPECT_EQ(list.TileAt(2).rect.top, 0);
}

TEST(ShopAddressListTest, SelectionFindAndClear)
{
    ConsumablesOrderAddrList list;
    list.resize(400, 300);
    for (const char* name : {"A", "B"})
        list.Add(Address(name), true);
    list.Redraw();
    // The spies are attached after the tiles are added, so the count of 1 below comes from the
    // selection alone.
    QSignalSpy selected(&list, &ConsumablesOrderAddrList::AddressSelected);
    QSignalSpy doubleClicked(&list, &ConsumablesOrderAddrList::AddressDblClick);
    list.SetSelectedIndex(1);
    // This must be an ASSERT: with no signal recorded, last() on the next line would read from an
    // empty list.
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.last().first().value<std::shared_ptr<ConsumablesOrderAddrInfo>>()->Name, QStringLiteral("B"));
    EXPECT_TRUE(list.Model().TileAt(1).selected);
    // An index of -1 removes the selection and still sends the signal, now with a null address, so
    // a receiver has to expect null.
    list.SetSelectedIndex(-1);
    EXPECT_EQ(selected.last().first().value<std::shared_ptr<ConsumablesOrderAddrInfo>>(), nullptr);
    EXPECT_FALSE(list.Model().TileAt(1).selected);
    EXPECT_EQ(list.Find(0), 0) << "both unsaved tiles hold id 0: the lower index";
    EXPECT_EQ(list.Find(7), -1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.SelectedAddress(), nullptr);
    // Selecting and clearing from code must not look like a double click.
    EXPECT_EQ(doubleClicked.count(), 0);
}

// Fixture for the tests that need stored addresses. It runs against a real database on each
// engine, with a chooser model whose item editor is replaced by a function, so that Add and Edit
// need no dialog.
class ShopAddressTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the two lines after it already use the database.
        DatabaseTest::SetUp();
        m_admin.Init(Db());
        m_uk = Scalar(QStringLiteral("SELECT Id FROM Regions WHERE Name = 'United Kingdom'")).ToLong();
    }

    // Stores an address in the United Kingdom and returns the object, which has its record id
    // after Save. The chooser does not learn of it here: a test must call Reload, or Fill for the
    // window, before looking for it.
    ConsumablesAddrEditorModel::Address Saved(const char* name)
    {
        auto address = std::make_shared<ConsumablesOrderAddrInfo>(Address(name));
        address->Country.Init(m_uk);
        address->Save();
        return address;
    }

    // The chooser's address of that name.
    static ConsumablesAddrEditorModel::Address Named(const ConsumablesAddrEditorModel& chooser, const char* name)
    {
        // The search goes through what the chooser last loaded, not the database, so it still
        // finds an address whose record has since been deleted.
        for (const auto& address : chooser.Addresses()) {
            if (address->Name == QString::fromLatin1(name))
                return address;
        }
        return nullptr;
    }

    static QStringList Names(const ConsumablesAddrEditorModel& chooser)
    {
        // The names keep the chooser's order, so comparing the lists checks the order as well as
        // the content.
        QStringList names;
        for (const auto& address : chooser.Addresses())
            names.append(address->Name);
        return names;
    }

    LocaleGuard m_locale{"en_GB"};
    DataFolderGuard m_data;
    LbxAdminDatabase m_admin;
    // Read from the database in SetUp, as the regions' ids are given out when the rows are made.
    qint32 m_uk = 0;
    // What the item editor gives back for Add and Edit; nothing for Cancel.
    std::optional<ConsumablesOrderAddrInfo> m_edited;
    // The function reads m_edited when it is called, not when the chooser is built, so a test can
    // change the editor's answer between two calls.
    ConsumablesAddrEditorModel m_chooser{[this](const ConsumablesOrderAddrInfo*) { return m_edited; }};
};

TEST_P(ShopAddressTest, TheItemEditorsCountries)
{
    // A fourth region beside the three the creation makes. Its empty name must not count as a
    // match for an address, even though the address carries that region's id.
    const qint32 unnamed =
        Connection()
            .ExecuteText(QStringLiteral("INSERT INTO Regions (Name, Features, VatRate) VALUES ('', 0, 0) RETURNING Id"))
            ->Field(0)
            .ToLong();
    ConsumablesOrderAddrInfo atlantis = Address("Far");
    atlantis.Country.Init(m_uk);
    ConsumablesOrderAddrInfo ireland = Address("Near");
    ireland.Country.Init(Scalar(QStringLiteral("SELECT Id FROM Regions WHERE Name = 'Republic of Ireland'")).ToLong());
    ConsumablesOrderAddrInfo emptyName = Address("Blank");
    emptyName.Country.Init(unnamed);
    const struct
    {
        const char* what;
        const ConsumablesOrderAddrInfo* address;
        const char* country; // none for the first entry
    } cases[] = {
        {"no address: the first", nullptr, nullptr},
        {"by name", &ireland, "Republic of Ireland"},
        {"a region with an empty name: the first", &emptyName, nullptr},
    };
    for (const auto& c : cases) {
        ConsumablesAddrItemEditorModel editor;
        editor.Begin(c.address);
        // Begin loads the regions each time, so the count stays 4 (three made by the creation and
        // the unnamed one) and does not grow with each case.
        ASSERT_EQ(editor.Regions().Count(), 4) << c.what;
        // CountryIndex counts from 0 as a combo box does, while Items counts from 1, hence the +
        // 1.
        if (c.country)
            EXPECT_EQ(editor.Regions().Items(editor.CountryIndex() + 1)->Name(), QString::fromLatin1(c.country))
                << c.what;
        else
            EXPECT_EQ(editor.CountryIndex(), 0) << c.what;
    }

    // Ok takes the texts as typed and the chosen region afresh; no country leaves it empty.
    ConsumablesAddrItemEditorModel editor;
    editor.Begin(&ireland);
    // Index 0 is the first entry of the country list, so Items(1). The spaces around "Ann" must
    // survive, and the record id stays 0 because the given address was never saved.
    editor.Ok({QStringLiteral(" Ann "), {}, {}, {}, {}, {}, {}}, 0);
    EXPECT_EQ(editor.AddrInfo.Name, QStringLiteral(" Ann "));
    EXPECT_EQ(editor.AddrInfo.Country.Name(), editor.Regions().Items(1)->Name());
    EXPECT_GT(editor.AddrInfo.Country.Id(), 0);
    EXPECT_EQ(editor.AddrInfo.RecordId(), 0);
    EXPECT_EQ(ireland.Country.Name(), QStringLiteral("Republic of Ireland")) << "the given address is unchanged";
    editor.Ok({}, -1);
    EXPECT_EQ(editor.AddrInfo.Country.Id(), 0);

    // An unmatched region name selects the first; with no regions nothing is selected.
    atlantis.Country = Consumables::RegionalSettings();
    // Shipping options belong to a region, so their rows are deleted before the regions.
    Connection().ExecuteBatch(QStringLiteral("DELETE FROM Shipping;\nDELETE FROM Regions"));
    editor.Begin(&atlantis);
    EXPECT_EQ(editor.CountryIndex(), -1);
}

// Goes through the whole life of a choice: choosing in both lists, storing both as defaults,
// reading them back through a new preview, and losing one to a deletion.
TEST_P(ShopAddressTest, UseNeedsBothChoicesAndRemembersTwoDefaults)
{
    Saved("Office");
    Saved("Accounts");
    m_chooser.Reload();
    EXPECT_EQ(Names(m_chooser), (QStringList{QStringLiteral("Office"), QStringLiteral("Accounts")}));
    m_chooser.DeliverySelected(Named(m_chooser, "Office"));
    EXPECT_FALSE(m_chooser.CanUse()) << "one list chosen";
    m_chooser.BillingSelected(Named(m_chooser, "Accounts"));
    ASSERT_TRUE(m_chooser.CanUse());
    // Use puts the two choices into AddressInfo and BillingInfo and remembers them as separate
    // defaults, which the preview below relies on.
    ASSERT_TRUE(m_chooser.Use());
    EXPECT_EQ(m_chooser.AddressInfo->Name, QStringLiteral("Office"));
    EXPECT_EQ(m_chooser.BillingInfo->Name, QStringLiteral("Accounts"));

    // The next preview loads the two apart.
    ConsumablesBasketViewerModel basket;
    ConsumablesOrderPreviewModel preview;
    preview.ShowOrder(basket);
    EXPECT_EQ(basket.DeliveryAddress->Name, QStringLiteral("Office"));
    EXPECT_EQ(basket.BillingAddress->Name, QStringLiteral("Accounts"));

    // A chosen record deleted at another PC: "Use" reloads, clears that choice and stays open.
    m_chooser.BillingSelected(Named(m_chooser, "Office"));
    // Deletes the row behind the chooser's back: its list still holds the address until Use finds
    // the record gone.
    Named(m_chooser, "Office")->Delete();
    EXPECT_FALSE(m_chooser.Use());
    EXPECT_EQ(m_chooser.DeliveryChoice(), nullptr);
    EXPECT_EQ(m_chooser.BillingChoice(), nullptr);
    EXPECT_EQ(Names(m_chooser), QStringList{QStringLiteral("Accounts")});
    EXPECT_FALSE(m_chooser.CanUse());
}

TEST_P(ShopAddressTest, DeleteAsksFirst)
{
    Saved("Office");
    Saved("Accounts");
    // The order of the cases matters: the refusal comes first and leaves both records for the
    // second case, which then deletes "Office".
    const struct
    {
        bool answer;
        QStringList left;
        bool choicesKept;
    } cases[] = {
        {false, {QStringLiteral("Office"), QStringLiteral("Accounts")}, true},
        {true, {QStringLiteral("Accounts")}, false},
    };
    for (const auto& c : cases) {
        m_chooser.Reload();
        m_chooser.DeliverySelected(Named(m_chooser, "Office"));
        m_chooser.BillingSelected(Named(m_chooser, "Office"));
        // Drops the question of the previous case, so that exactly one message is expected each
        // time.
        m_notifier.Clear();
        m_notifier.SetAnswer(c.answer);
        EXPECT_EQ(m_chooser.Delete(), c.answer);
        ASSERT_EQ(m_notifier.Messages().size(), 1u);
        EXPECT_EQ(m_notifier.Messages().front().kind, Notifier::Kind::YesNo);
        EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Consumables Billing Addresses"));
        EXPECT_EQ(m_notifier.Messages().front().text, QStringLiteral("Delete the selected address?"));
        // Reading the records again shows that the row itself is gone or kept. It also shows that
        // choices survive a reload as long as their record exists.
        m_chooser.Reload();
        EXPECT_EQ(Names(m_chooser), c.left);
        EXPECT_EQ(m_chooser.DeliveryChoice() != nullptr, c.choicesKept);
        EXPECT_EQ(m_chooser.BillingChoice() != nullptr, c.choicesKept);
    }
}

TEST_P(ShopAddressTest, AddAndEditSaveTheEditorsAddress)
{
    // Add with every box empty still makes a record; Cancel makes none.
    m_edited.reset();
    EXPECT_FALSE(m_chooser.Add());
    // An address with nothing filled in is still an answer, unlike the empty optional that stands
    // for Cancel.
    m_edited = ConsumablesOrderAddrInfo();
    EXPECT_TRUE(m_chooser.Add());
    ASSERT_EQ(m_chooser.Addresses().size(), 1);
    EXPECT_TRUE(m_chooser.Addresses().first()->Name.isEmpty());

    // Edit works on the delivery choice. Without one it gives up, although the editor's function
    // has an address ready.
    EXPECT_FALSE(m_chooser.Edit()) << "no delivery choice";
    m_chooser.DeliverySelected(m_chooser.Addresses().first());
    // The copy carries the record id along, and this is what makes the save update the row instead
    // of adding a second one.
    ConsumablesOrderAddrInfo renamed = *m_chooser.Addresses().first();
    renamed.Name = QStringLiteral("Renamed");
    m_edited = renamed;
    EXPECT_TRUE(m_chooser.Edit());
    ASSERT_EQ(m_chooser.Addresses().size(), 1) << "the record is updated";
    EXPECT_EQ(m_chooser.Addresses().first()->Name, QStringLiteral("Renamed"));
    // The delivery choice must follow the edit and show the new name, not the address as it was
    // before.
    EXPECT_EQ(m_chooser.DeliveryChoice()->Name, QStringLiteral("Renamed"));
}

// A list loads a stored address by its id; its background starts as the button face and takes
// the colour set; a cleared tile shows nothing.
TEST_P(ShopAddressTest, AListAddsAStoredAddressByIdAndATileClears)
{
    const ConsumablesAddrEditorModel::Address office = Saved("Office");
    ConsumablesOrderAddrList list;
    EXPECT_EQ(list.BackColor(), ControlColours::ButtonFace);
    // Only the middle byte, the green one, is set, so the palette must show pure green.
    list.SetBackColor(0x00FF00);
    EXPECT_EQ(list.palette().color(QPalette::Window), QColor(Qt::green));
    list.AddById(office->RecordId());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Model().Item(0)->Name, QStringLiteral("Office"));

    ConsumablesOrderAddr* tile = list.Tile(0);
    // The labels are found by their object names, so renaming them in the tile breaks this test.
    auto* name = tile->findChild<QLabel*>(QStringLiteral("AddrName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("Office"));
    // Clear empties only what is shown: the labels lose their text, while the list's model keeps
    // the address.
    tile->Clear();
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(tile->findChild<QLabel*>(QStringLiteral("AddrInfo"))->text().isEmpty());
    EXPECT_FALSE(tile->IsBillingAddress());
    EXPECT_EQ(list.Model().Item(0)->Name, QStringLiteral("Office")) << "the tile keeps its address";
}

TEST_P(ShopAddressTest, TheChooserWindowEnablesUse)
{
    Saved("Office");
    // The item editor always answers Cancel, since this test neither adds nor edits.
    ConsumablesAddrEditor chooser(nullptr, [](const ConsumablesOrderAddrInfo*) { return std::nullopt; });
    chooser.Fill();
    chooser.show();
    auto* delivery = chooser.findChild<ConsumablesOrderAddrList*>(QStringLiteral("AddressList"));
    auto* billing = chooser.findChild<ConsumablesOrderAddrList*>(QStringLiteral("BillingAddressList"));
    auto* use = chooser.findChild<QWidget*>(QStringLiteral("UseAddress"));
    // Stops here if an object name has changed, before the pointers are used.
    ASSERT_TRUE(delivery && billing && use);
    ASSERT_EQ(delivery->Count(), 1);
    ASSERT_EQ(billing->Count(), 1);
    EXPECT_FALSE(use->isEnabled());
    // One selection is not enough. The button is enabled only when the second list has one too,
    // the same rule that CanUse follows in the model.
    delivery->SetSelectedIndex(0);
    EXPECT_FALSE(use->isEnabled());
    billing->SetSelectedIndex(0);
    EXPECT_TRUE(use->isEnabled());
}

// Runs each TEST_P of this fixture once per engine. The ShopAddressListTest cases use no database
// and run once.
INSTANTIATE_TEST_SUITE_P(Engines, ShopAddressTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
