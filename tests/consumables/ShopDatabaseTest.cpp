// The shop's records on both engines: the regions and shipping options the creation makes, the
// site region's features, order addresses saved, loaded, deleted and written, the on-line order
// address, the VAT of the delivery region and the fax order's preview and document.
#include "ShopTestSupport.h"
#include "consumables/ConsumablesOrderPreviewModel.h"
#include "consumables/LbxBASADORegion.h"
#include "database/DatabaseFixture.h"
#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"
#include "database/LbxAdminDatabase.h"

#include <QFile>

using namespace Consumables;

namespace {

// Fixture for the shop's records on both engines. Its helpers make regions, addresses and basket
// lines with only the values a test cares about, and look up ids by name because the database
// gives them out.
class ShopDatabaseTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the admin database is then opened on the database it
        // provides.
        DatabaseTest::SetUp();
        m_admin.Init(Db());
        // A program folder without the order form's style sheet: the preview shows the document.
        DatabaseHost::SetProgramFolder(m_data.Path());
    }

    qint32 RegionId(const QString& name)
    {
        return Scalar(QStringLiteral("SELECT Id FROM Regions WHERE Name = ?"), {name}).ToLong();
    }

    // Adds a region with the given feature bits, no VAT and no shipping option. The missing
    // shipping is what the preview test needs for a region that supports fax but cannot be printed
    // for.
    qint32 AddRegion(const QString& name, qint32 features)
    {
        return Connection()
            .ExecuteText(QStringLiteral("INSERT INTO Regions (Name, Features, VatRate) VALUES (?, ?, 0) RETURNING Id"),
                         {name, features})
            ->Field(0)
            .ToLong();
    }

    qint32 AddressCount() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM ConsumablesOrderAddr")).ToLong(); }

    // Saves an address and returns it with its record id. Tests that do not care about the country
    // pass region 0, which names no region.
    std::shared_ptr<ConsumablesOrderAddrInfo> SavedAddress(const QString& name, qint32 regionId)
    {
        auto address = std::make_shared<ConsumablesOrderAddrInfo>();
        address->Name = name;
        address->City = QStringLiteral("Leeds");
        address->Country.Init(regionId);
        address->Save();
        return address;
    }

    // Makes a basket line for one fixed product without options, so that only price and quantity
    // bear on the sums.
    ConsumablesBasketViewerModel::Line Line(Money unitPrice, qint32 quantity = 1)
    {
        auto line = std::make_shared<ConsumablesBasketItem>();
        line->ItemInfo.Copy(MakeProduct(30, "Kit", "KIT", unitPrice));
        line->Quantity = quantity;
        return line;
    }

    LbxAdminDatabase m_admin;
    DataFolderGuard m_data;
    LocaleGuard m_locale{"en_GB"};
};

TEST_P(ShopDatabaseTest, TheCreationMakesRegionsWithShipping)
{
    RegionalSettingsList regions;
    regions.Init();
    // The lists of the shop count from 1, so Items(1) is the first region and Items(3) the last.
    ASSERT_EQ(regions.Count(), 3);
    const Consumables::RegionalSettings& first = *regions.Items(1);
    EXPECT_EQ(first.Name(), QStringLiteral("United Kingdom"));
    EXPECT_EQ(first.IsFeatureSupported(FaxOrdering), 1);
    // The rate is in hundredths of a percent: 1750 is 17.5 %.
    EXPECT_EQ(first.VatRate(), 1750);
    EXPECT_EQ(regions.Items(2)->IsFeatureSupported(FaxOrdering), 0);

    ShippingList shipping;
    shipping.InitPerMarket(first.Id());
    ASSERT_EQ(shipping.Count(), 2);
    // Shipping amounts have the same unit as prices, so 100000 is £10.00 and 150000 is £15.00.
    EXPECT_EQ(shipping.Items(1)->Amount(), 100000);
    EXPECT_EQ(shipping.Items(2)->Amount(), 150000);
    Shipping byId;
    byId.Init(shipping.Items(2)->Id());
    EXPECT_EQ(byId.Name(), shipping.Items(2)->Name());

    // Into a list control: what was there goes; regions carry their ids, shipping options none.
    struct RecordingList : ListControl
    {
        void Clear() override { entries.clear(); }
        void AddItem(const QString& text, const QVariant& data) override { entries.append({text, data}); }
        // The list starts with a stale entry, so the counts below come out right only if
        // AddToListControl clears before it adds.
        QList<std::pair<QString, QVariant>> entries{{QStringLiteral("stale"), QVariant()}};
    };
    RecordingList countries;
    regions.AddToListControl(countries);
    ASSERT_EQ(countries.entries.size(), 3);
    EXPECT_EQ(countries.entries.at(0).first, QStringLiteral("United Kingdom"));
    // The control's entries count from 0 and the regions from 1, so entry 2 is region 3.
    EXPECT_EQ(countries.entries.at(2).second.toInt(), regions.Items(3)->Id());
    RecordingList options;
    shipping.AddToListControl(options);
    ASSERT_EQ(options.entries.size(), 2);
    EXPECT_EQ(options.entries.at(1).first, shipping.Items(2)->Name());
    // An invalid variant shows that no id was passed, which differs from passing the id 0.
    EXPECT_FALSE(options.entries.at(1).second.isValid());

    // An id that names nothing leaves the object empty; the list keeps such an element.
    Consumables::RegionalSettings none;
    none.Init(999);
    EXPECT_EQ(none.Id(), 0);
    EXPECT_TRUE(none.Name().isEmpty());
    // The element is added although the id is unknown. It keeps the id 0, and so FindId(0) finds
    // it at place 4, after the three real regions.
    regions.AddNewRegion(999);
    EXPECT_EQ(regions.Count(), 4);
    EXPECT_EQ(regions.FindId(0), 4);

    // Running the seeding again adds nothing.
    RunScript(QStringLiteral("exec lbx_CreateRegionsAndShipping\nGO"));
    // The total is 4 for all regions: two options for the United Kingdom and one for each of the
    // other two.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Shipping")).ToLong(), 4);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(ShopDatabaseTest, TheSiteRegionsFeature)
{
    // Fax is bit 1 and 4 is another feature. The answer must be 1 and not 5, so the other bits
    // have to be masked out.
    const qint32 faxAndMore = AddRegion(QStringLiteral("Fax and more"), 1 | 4);
    const struct
    {
        const char* what;
        // Empty leaves the setting alone. That case must stay first, because a region once set
        // remains set for the cases after it.
        std::optional<qint32> region;
        qint32 expected;
    } cases[] = {
        {"no setting", std::nullopt, 0},
        {"a region without fax", RegionId(QStringLiteral("Republic of Ireland")), 0},
        {"an unknown region", 999, 0},
        {"a region with fax", RegionId(QStringLiteral("United Kingdom")), 1},
        {"fax among other bits", faxAndMore, 1},
    };
    for (const auto& c : cases) {
        if (c.region)
            m_admin.SetAdminLong(QStringLiteral("Region"), *c.region);
        EXPECT_EQ(LbxBASADO::IsRegionFeatureSupported(FaxOrdering), c.expected) << c.what;
    }
}

TEST_P(ShopDatabaseTest, AnAddressIsSavedLoadedAndDeleted)
{
    ConsumablesOrderAddrInfo address;
    // Longer than its column on purpose: of the 85 characters 80 are stored. The post code of 11
    // characters likewise loses its last one and comes back as "LS1 1AA-XY".
    address.Name = QString(85, u'n');
    address.CompanyName = QStringLiteral("Acme");
    address.Address1 = QStringLiteral("1 High Street");
    address.City = QStringLiteral("Leeds");
    address.State = QStringLiteral("Yorkshire");
    address.PostCode = QStringLiteral("LS1 1AA-XYZ");
    address.IsBillingAddress = true;
    address.Country.Init(RegionId(QStringLiteral("United Kingdom")));
    EXPECT_EQ(address.RecordId(), 0);
    address.Save();
    // Save writes the new row's id into the object, and from then on the object stands for that
    // row.
    const qint32 id = address.RecordId();
    EXPECT_GT(id, 0);
    // True is stored as -1, not 1, so a query on this column must not compare it with 1.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IsBillingAddress FROM ConsumablesOrderAddr WHERE Id = ?"), {id}).ToLong(),
              -1);

    // A second save updates the same row.
    address.City = QStringLiteral("York");
    address.Save();
    EXPECT_EQ(address.RecordId(), id);
    EXPECT_EQ(AddressCount(), 1);

    // A separate object shows what the database holds, as the first one still has its untrimmed
    // texts.
    ConsumablesOrderAddrInfo loaded;
    loaded.InitFromId(id);
    EXPECT_EQ(loaded.RecordId(), id);
    EXPECT_EQ(loaded.Name, QString(80, u'n'));
    EXPECT_EQ(loaded.PostCode, QStringLiteral("LS1 1AA-XY"));
    EXPECT_EQ(loaded.City, QStringLiteral("York"));
    EXPECT_EQ(loaded.State, QStringLiteral("Yorkshire"));
    EXPECT_TRUE(loaded.IsBillingAddress);
    EXPECT_FALSE(loaded.IsDefault);
    EXPECT_EQ(loaded.Country.Name(), QStringLiteral("United Kingdom"));

    // An id that is not there leaves the object as it was.
    loaded.InitFromId(id + 100);
    EXPECT_EQ(loaded.RecordId(), id);

    // Deleting keeps the object; saving it again makes a new row.
    const auto other = SavedAddress(QStringLiteral("Other"), 0);
    // Saved before the deletion for two reasons: the count of 1 then shows that only one row went,
    // and this row holds the higher id, so the new row below cannot be given the deleted id again
    // by an engine that reuses the highest one.
    address.Delete();
    EXPECT_EQ(AddressCount(), 1);
    EXPECT_EQ(address.RecordId(), id);
    // The object still has its old id after Delete, so Save has to notice that no such row is left
    // and insert one instead of updating nothing.
    address.Save();
    EXPECT_NE(address.RecordId(), id);
    EXPECT_EQ(AddressCount(), 2);
    // With an id, Delete removes that row and not the object's own.
    address.Delete(other->RecordId());
    EXPECT_EQ(AddressCount(), 1);
    // No message means that no step ended in an error shown to the user.
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(ShopDatabaseTest, TheRememberedBillingAndDeliveryAddresses)
{
    using Default = ConsumablesOrderAddrInfo::Default;
    // With nothing remembered, LoadDefault leaves the object empty and its id 0.
    ConsumablesOrderAddrInfo empty;
    empty.LoadDefault(Default::Billing);
    EXPECT_EQ(empty.RecordId(), 0);

    const auto billing = SavedAddress(QStringLiteral("Billing"), 0);
    billing->SaveDefault(Default::Billing);
    // The default is only the record's id, kept as an admin setting, so it refers to the address
    // and does not copy it.
    EXPECT_EQ(m_admin.GetAdminLong(QStringLiteral("DefaultBillingAddrId"), 0), billing->RecordId());
    // Without a delivery default, delivery goes to the billing address.
    ConsumablesOrderAddrInfo delivery;
    delivery.LoadDefault(Default::Delivery);
    EXPECT_EQ(delivery.Name, QStringLiteral("Billing"));

    const auto elsewhere = SavedAddress(QStringLiteral("Warehouse"), 0);
    elsewhere->SaveDefault(Default::Delivery);
    delivery.LoadDefault(Default::Delivery);
    EXPECT_EQ(delivery.Name, QStringLiteral("Warehouse"));
    // Remembering a delivery address must not change the billing default.
    ConsumablesOrderAddrInfo bill;
    bill.LoadDefault(Default::Billing);
    EXPECT_EQ(bill.Name, QStringLiteral("Billing"));
}

TEST_P(ShopDatabaseTest, AddressElementsAndCopies)
{
    ConsumablesOrderAddrInfo address;
    address.Name = QStringLiteral("A & B");
    address.Country.Init(RegionId(QStringLiteral("United Kingdom")));
    ConsumablesOrderAddrInfo copy;
    copy.Copy(address);
    // Writes one address below a bare root, so that the whole text can be compared.
    const auto written = [](const ConsumablesOrderAddrInfo& info) {
        XmlDocument document;
        XmlElement root = document.CreateRoot("r");
        info.SaveToXML(root);
        return QString::fromUtf8(document.RootText());
    };
    // Empty parts are written as empty elements, not left out, and the ampersand in the name is
    // escaped.
    EXPECT_EQ(written(copy),
              QStringLiteral("<r><addressinfo><name>A &amp; B</name><companyname/><address1/><address2/>"
                             "<city/><state/><postcode/><country>United Kingdom</country></addressinfo></r>"));
    // The flag has no element of its own: it decides the name of the element around the address.
    copy.IsBillingAddress = true;
    EXPECT_TRUE(written(copy).startsWith(QStringLiteral("<r><billingaddressinfo><name>")));
    // The copy has a region of its own.
    copy.Country = Consumables::RegionalSettings();
    EXPECT_EQ(address.Country.Name(), QStringLiteral("United Kingdom"));
    EXPECT_TRUE(written(copy).contains(QStringLiteral("<country/>")));
}

TEST_P(ShopDatabaseTest, TheOnlineOrderSendsEveryChosenValue)
{
    using V = ConsumablesItemOptionValue;
    // Scheme, host and port are taken from this setting. Its path and query are replaced by those
    // of the shopping cart, as the expected address shows.
    m_admin.SetAdminString(QStringLiteral("ConsumablesWebURL"),
                           QStringLiteral("https://shop.example:8443/x/consumables_lbx.php?a=1"));
    ConsumablesBasketViewerModel basket;
    EXPECT_EQ(basket.OnlineOrderAddress(),
              QStringLiteral("https://shop.example:8443/shopping_cart.php?action=buy_multi&data="));

    // Three kinds of option in one product: check boxes that allow several values, an option with
    // one value chosen, and one left without a choice.
    ConsumablesItem ribbon = MakeProduct(
        12, "Ribbon", "RIB", 0,
        {MakeOption(4, "Colour",
                    {MakeValue(17, "Black", 0, "+", V::CheckBox), MakeValue(18, "Blue", 0, "+", V::CheckBox)}),
         MakeOption(5, "Size", {MakeValue(21, "Large", 0)}), MakeOption(6, "Finish", {MakeValue(23, "Matt", 0)})});
    ribbon.SetOptionSelected(QStringLiteral("Colour"), 17);
    ribbon.SetOptionSelected(QStringLiteral("Size"), 21);
    auto first = std::make_shared<ConsumablesBasketItem>();
    // The selections are made before the copy, so the copy must carry them into the basket.
    first->ItemInfo.Copy(ribbon);
    first->Quantity = 2;
    basket.Update(first);
    auto second = std::make_shared<ConsumablesBasketItem>();
    second->ItemInfo.Copy(MakeProduct(30, "Kit", "KIT", 0));
    basket.Update(second);
    // Each line reads product id, quantity and the options in braces, and ends with a colon.
    // Option 6 has no choice and still appears as "6=", and a product without options gives "{}".
    EXPECT_TRUE(basket.OnlineOrderAddress().endsWith(QStringLiteral("data=12,2,{4=17;5=21;6=}:30,1,{}:")))
        << basket.OnlineOrderAddress().toStdString();

    // The basket shares this line with the test, so the change shows without another Update. A
    // second check box does not replace the first: option 4 is written twice, as 4=17 and 4=18.
    first->ItemInfo.SetOptionSelected(QStringLiteral("Colour"), 18);
    EXPECT_TRUE(basket.OnlineOrderAddress().endsWith(QStringLiteral("data=12,2,{4=17;4=18;5=21;6=}:30,1,{}:")));
}

TEST_P(ShopDatabaseTest, VatIsTheDeliveryRegionsRateOrTheBillingRegionsBeforeOneIsChosen)
{
    ConsumablesBasketViewerModel basket;
    basket.Update(Line(150000));
    m_admin.SetAdminLong(QStringLiteral("Region"), RegionId(QStringLiteral("United Kingdom")));
    // Faxing depends on the region set for the site, not on the addresses, which are still empty
    // here.
    EXPECT_TRUE(basket.CanOrderByFax());
    // No region at all: no VAT.
    EXPECT_EQ(basket.VAT(), 0);
    ShippingList shipping;
    shipping.InitPerMarket(RegionId(QStringLiteral("United Kingdom")));
    basket.Shipping = shipping.Items(1);
    // Until a delivery address is chosen, the billing address's region sets the rate.
    basket.BillingAddress->Country.Init(RegionId(QStringLiteral("United Kingdom")));
    // VAT is charged on goods and shipping together: 17.5 % of 150000 + 100000 is 43750, which is
    // £4.375 and is not rounded here.
    EXPECT_EQ(basket.VAT(), 43750);
    basket.DeliveryAddress->Country.Init(RegionId(QStringLiteral("United Kingdom")));
    EXPECT_EQ(basket.VAT(), 43750);
    // The delivery region now has a rate of 0 and wins over the billing region, which is still the
    // United Kingdom.
    basket.DeliveryAddress->Country.Init(RegionId(QStringLiteral("Rest of Europe")));
    EXPECT_EQ(basket.VAT(), 0);

    m_admin.SetAdminLong(QStringLiteral("Region"), RegionId(QStringLiteral("Rest of Europe")));
    EXPECT_FALSE(basket.CanOrderByFax());
    m_admin.SetAdminLong(QStringLiteral("Region"), RegionId(QStringLiteral("United Kingdom")));
    // The site region supports fax again, so only the emptied basket can be the reason for the
    // refusal.
    basket.Init();
    EXPECT_FALSE(basket.CanOrderByFax());
}

TEST_P(ShopDatabaseTest, ThePreviewWithoutARememberedAddress)
{
    ConsumablesBasketViewerModel basket;
    basket.Update(Line(100000));
    basket.EnterPONumber(QStringLiteral("PO-1"));
    ConsumablesOrderPreviewModel preview;
    preview.ShowOrder(basket);
    // Shipping options depend on the delivery region. Without an address there is no region, hence
    // no options, no selection and nothing to print; the caption's region name stays empty.
    EXPECT_TRUE(preview.ShippingEntries().isEmpty());
    EXPECT_EQ(preview.SelectedShipping(), -1);
    EXPECT_FALSE(preview.CanPrint());
    EXPECT_EQ(preview.Caption(), QStringLiteral("Consumables Print Preview: PO-1 (Cannot fax to )"));
    // The preview document is written even though the order cannot be printed yet.
    EXPECT_TRUE(QFile::exists(preview.PreviewFile()));
    EXPECT_TRUE(preview.PreviewFile().endsWith(QStringLiteral("/orderpreview.xml")));
}

TEST_P(ShopDatabaseTest, ThePreviewOffersTheDeliveryRegionsShipping)
{
    const qint32 uk = RegionId(QStringLiteral("United Kingdom"));
    // Only a billing default is stored. Delivery falls back to it, which gives the preview the
    // United Kingdom and its two options.
    SavedAddress(QStringLiteral("Billing"), uk)->SaveDefault(ConsumablesOrderAddrInfo::Default::Billing);
    ConsumablesBasketViewerModel basket;
    basket.Update(Line(100000));
    basket.EnterPONumber(QStringLiteral("PO-2"));
    ConsumablesOrderPreviewModel preview;
    preview.ShowOrder(basket);
    ASSERT_EQ(preview.ShippingEntries().size(), 2);
    EXPECT_EQ(preview.ShippingEntries().at(0).text, QStringLiteral("Standard Delivery (£10.00)"));
    EXPECT_EQ(preview.ShippingEntries().at(1).text, QStringLiteral("Next Day Delivery (£15.00)"));
    EXPECT_EQ(preview.SelectedShipping(), 0);
    // The first option is not just shown as selected: it is already set in the basket.
    EXPECT_EQ(basket.Shipping->Amount(), 100000);
    EXPECT_TRUE(preview.CanPrint());
    EXPECT_EQ(preview.Caption(), QStringLiteral("Consumables Print Preview: PO-2"));

    preview.ChooseShipping(1);
    EXPECT_EQ(basket.Shipping->Amount(), 150000);

    // An address in a region with one option: the first is chosen. A region with fax but no
    // shipping cannot be printed, and the caption names it.
    const qint32 ireland = RegionId(QStringLiteral("Republic of Ireland"));
    // The selection was 1 and this region has only one option, so it must go back to 0. The
    // caption changes because the region lacks the fax feature.
    preview.SetAddresses(basket.BillingAddress, SavedAddress(QStringLiteral("Dublin"), ireland));
    ASSERT_EQ(preview.ShippingEntries().size(), 1);
    EXPECT_EQ(preview.SelectedShipping(), 0);
    EXPECT_EQ(preview.Caption(), QStringLiteral("Consumables Print Preview: PO-2 (Cannot fax to Republic of Ireland)"));
    // Feature 1 is fax, so here only the missing shipping option stands in the way.
    const qint32 island = AddRegion(QStringLiteral("Island"), 1);
    preview.SetAddresses(basket.BillingAddress, SavedAddress(QStringLiteral("Far"), island));
    EXPECT_FALSE(preview.CanPrint());
    EXPECT_EQ(preview.Caption(), QStringLiteral("Consumables Print Preview: PO-2 (Cannot fax to Island)"));
}

TEST_P(ShopDatabaseTest, TheOrderDocument)
{
    const qint32 uk = RegionId(QStringLiteral("United Kingdom"));
    ConsumablesBasketViewerModel basket;
    basket.Update(Line(1000000));
    basket.EnterPONumber(QStringLiteral("A&B <\"1\">"));
    // Two characters with different fates: ë exists in ISO-8859-1 and becomes the single byte EB,
    // while the euro sign does not and is written as the reference &#8364;.
    basket.DeliveryAddress->Name = QStringLiteral("Zoë € Ltd");
    basket.DeliveryAddress->Country.Init(uk);
    // Set to false to show that building the document sets it to true, as the address must be
    // written as billingaddressinfo.
    basket.BillingAddress->IsBillingAddress = false;
    ShippingList shipping;
    shipping.InitPerMarket(uk);
    basket.Shipping = shipping.Items(1);

    // The sums are £100.00 net, + £10.00 shipping = £110.00 gross, 17.5 % of that = £19.25 VAT,
    // £129.25 in total. The literals are split after \xa3 because a hex escape takes in every hex
    // digit that follows, and the amount's digits would become part of it.
    const QByteArray expected =
        "<?xml version='1.0' encoding='ISO-8859-1'?>\n"
        "<Order po=\"A&amp;B &lt;&quot;1&quot;&gt;\"><totalprice>\xa3"
        "129.25</totalprice><netprice>\xa3"
        "100.00</netprice><grossprice>\xa3"
        "110.00</grossprice><vat>\xa3"
        "19.25</vat><shipping>\xa3"
        "10.00</shipping><logoheader><![CDATA[" +
        (m_data.Path() + QStringLiteral("/Qor/Consumables/Templates/harbenco.gif")).toLatin1() +
        "]]></logoheader><addressinfo><name>Zo\xeb &#8364; "
        "Ltd</name><companyname/><address1/><address2/><city/><state/>"
        "<postcode/><country>United Kingdom</country></addressinfo><billingaddressinfo><name/><companyname/><address1/>"
        "<address2/><city/><state/><postcode/><country/></billingaddressinfo><basketItem><quantity>1</quantity>"
        "<price>100</price><unitprice>100</unitprice><product id=\"30\"><name>Kit</name><SKU>KIT</SKU>"
        "<baseprice>100</baseprice></product></basketItem></Order>";
    EXPECT_EQ(ConsumablesOrderPreviewModel::OrderDocumentText(basket).toStdString(), expected.toStdString());
    // The flag is changed in the basket's own address, not in a copy, so it stays set after the
    // call.
    EXPECT_TRUE(basket.BillingAddress->IsBillingAddress);
    EXPECT_FALSE(basket.DeliveryAddress->IsBillingAddress);
}

TEST_P(ShopDatabaseTest, TheUpgradeGivesAnOlderDatabaseTheShop)
{
    // A database of before the shop, whose version procedure is missing, is upgraded at start.
    Connection().ExecuteBatch(
        QStringLiteral("DROP TABLE ConsumablesOrderAddr;\nDROP TABLE Shipping;\nDROP TABLE Regions"));
    for (const char* name : {"OpenAllRegions", "OpenRegion", "OpenShippingPerRegion", "OpenShipping",
                             "OpenConsumablesOrderAddr", "OpenConsumablesOrderAddrAll", "SaveConsumableAddr",
                             "DeleteConsumablesOrderAddr", "lbx_CreateRegionsAndShipping", "lbx_SchemaVersion"})
        Connection().DropProcedure(QString::fromLatin1(name));
    // Replaces the empty program folder from SetUp, as the upgrade needs the real scripts.
    DatabaseHost::SetProgramFolder(ScriptFolder());
    DatabaseVersioning(Connection());
    // The whole list is compared, so the upgrade must leave exactly this one note.
    EXPECT_EQ(Notes(), QStringList{QStringLiteral("Database Created")});

    RegionalSettingsList regions;
    regions.Init();
    EXPECT_EQ(regions.Count(), 3);
    // Saving an address shows that the procedures are back as well as the tables.
    const auto address = SavedAddress(QStringLiteral("After the upgrade"), regions.Items(1)->Id());
    EXPECT_GT(address->RecordId(), 0);
    // Upgrading again keeps the rows as they are.
    Connection().DropProcedure(QStringLiteral("lbx_SchemaVersion"));
    DatabaseVersioning(Connection());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Shipping")).ToLong(), 4);
    EXPECT_EQ(AddressCount(), 1);
}

// Every test of this fixture runs once on SQLite and once on PostgreSQL, so SQL used in it has to
// work on both.
INSTANTIATE_TEST_SUITE_P(Engines, ShopDatabaseTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
