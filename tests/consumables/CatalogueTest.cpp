// The catalogue read from the shop's XML: categories at any depth, products, options and values,
// prices from the chosen values, the order form and the full export written back, comparisons,
// and what a broken or hostile catalogue does.
#include "ShopTestSupport.h"
#include "consumables/ConsumablesCategory.h"
#include "consumables/ConsumablesFolder.h"
#include "foundation/LbxError.h"

#include <QFile>

using namespace Consumables;

namespace {

// The categories sit at different depths: two directly under products, one inside a group. The
// first product has options with two values, one value and no value, and the second has an empty
// description and image, which count as present. Tests compare against these ids, names and
// prices, so a change here shows in several of them.
const char* const Catalogue = R"(<?xml version="1.0"?>
<shop>
 <products>
  <category name="Ribbons">
   <product id="12">
    <name>Colour ribbon</name><description><![CDATA[<b>YMCKO</b>]]></description><SKU>RIB-1</SKU>
    <image>https://shop.invalid/images/r.jpg</image><baseprice>12.99</baseprice>
    <option id="4"><name>Colour</name>
     <value id="17"><name>Black</name><price>2.5</price><adjustment>+</adjustment></value>
     <value id="18"><name>Blue</name><price>1</price><adjustment>-</adjustment></value>
    </option>
    <option id="5"><name>Size</name>
     <value id="21"><name>Large</name><price>0</price><adjustment>+</adjustment></value>
    </option>
    <option id="6"><name>Empty</name></option>
   </product>
  </category>
  <category name="Cards"/>
  <group><category name="Cleaning">
   <product id="30"><name>Kit</name><description/><SKU>CLN</SKU><image/><baseprice>20</baseprice></product>
  </category></group>
 </products>
</shop>)";

// The smallest catalogue with a price to work out: one product with option "o" and its value 3.
// The three texts are put in by a single arg call, which replaces the markers in one pass and
// leaves any percent sign inside the texts alone.
QString OneProduct(const QString& basePrice, const QString& price = QStringLiteral("0"),
                   const QString& adjustment = QStringLiteral("+"))
{
    return QStringLiteral("<p><category name=\"c\"><product id=\"1\"><name>n</name><description/><SKU>s</SKU><image/>"
                          "<baseprice>%1</baseprice><option id=\"2\"><name>o</name><value id=\"3\"><name>v</name>"
                          "<price>%2</price><adjustment>%3</adjustment></value></option></product></category></p>")
        .arg(basePrice, price, adjustment);
}

// Returns a copy of the product, because the catalogue that owns it ends with the function.
// Positions count from 1. The text must hold a category with a product, as Items throws for a
// position that does not exist.
ConsumablesItem FirstProduct(const QString& text)
{
    ConsumablesCategoryList catalogue;
    EXPECT_TRUE(catalogue.LoadFromXML(text));
    return *catalogue.Items(1)->Products().Items(1);
}

// Runs a writer under a root element "r" and gives the text from that element on, so an expected
// text can be compared whole, wrapped in <r> and </r>.
QString Written(const std::function<void(XmlElement&)>& write)
{
    XmlDocument document;
    XmlElement root = document.CreateRoot("r");
    write(root);
    return QString::fromUtf8(document.RootText());
}

TEST(CatalogueTest, EveryCategoryOfTheDocumentIsReadInOrder)
{
    // The description's page contains the path of the data folder, which the guard provides and
    // the test reads back below.
    const DataFolderGuard data;
    ConsumablesCategoryList catalogue;
    ASSERT_TRUE(catalogue.LoadFromXML(QString::fromUtf8(Catalogue)));
    // The group is looked into but is not a category itself. "Cleaning" takes its place in
    // document order, after the empty "Cards".
    ASSERT_EQ(catalogue.Count(), 3);
    EXPECT_EQ(catalogue.Items(1)->Name(), QStringLiteral("Ribbons"));
    EXPECT_EQ(catalogue.Items(2)->Products().Count(), 0);
    EXPECT_EQ(catalogue.Items(3)->Name(), QStringLiteral("Cleaning"));

    const ConsumablesItem& ribbon = *catalogue.Items(1)->Products().Items(1);
    EXPECT_EQ(ribbon.WebId(), 12);
    EXPECT_EQ(ribbon.UniqueName(), QStringLiteral("RIB-1"));
    EXPECT_EQ(ribbon.WebImgeLocation(), QStringLiteral("https://shop.invalid/images/r.jpg"));
    EXPECT_EQ(ribbon.BasePrice(), 129900);
    EXPECT_EQ(ribbon.basketId, 0);
    // The option without values is kept when loading; it is left out only when the product is
    // written. Options and values are counted from 0 here, while the lists of categories and
    // products count from 1.
    ASSERT_EQ(ribbon.Options().size(), 3);
    EXPECT_EQ(ribbon.Options().at(0).Id(), 4);
    ASSERT_EQ(ribbon.Options().at(0).ValueList().size(), 2);
    EXPECT_EQ(ribbon.Options().at(0).ValueList().at(1).Name(), QStringLiteral("Blue"));
    EXPECT_EQ(ribbon.Options().at(0).ValueList().at(1).DisplayAsType(), 2);
    EXPECT_FALSE(ribbon.Options().at(0).ValueList().at(1).IsSelected);
    // The description becomes a page that links the shop's style sheet in the data folder.
    EXPECT_TRUE(ribbon.Description().startsWith(QStringLiteral("<HTML><Head>")));
    EXPECT_TRUE(ribbon.Description().contains(QStringLiteral("<td class=\"main\"><b>YMCKO</b></td>")));
    EXPECT_TRUE(
        ribbon.Description().contains(data.Path() + QStringLiteral("/Qor/Consumables/Templates/stylesheet.css")));
    EXPECT_TRUE(ribbon.Description().endsWith(QStringLiteral("</BODY></HTML>")));

    // Loading again appends: the list is not cleared first.
    ASSERT_TRUE(catalogue.LoadFromXML(QString::fromUtf8(Catalogue)));
    EXPECT_EQ(catalogue.Count(), 6);
}

TEST(CatalogueTest, PricesFollowTheChosenValues)
{
    // Amounts are rounded to whole pence, with halves going up: 10.125 gives 101300 and 1.005
    // gives 10100. A chosen value adds its price only when the adjustment is exactly "+"; any
    // other text subtracts, so "plus" turns 10 and 2.5 into 7.5. A value that is not chosen
    // changes nothing.
    const struct
    {
        const char* base;
        const char* price;
        const char* adjustment;
        bool chosen;
        Money expected;
    } cases[] = {
        {"12.99", "0", "+", false, 129900}, {"10.125", "0", "+", false, 101300}, {"10", "2.5", "-", true, 75000},
        {"10", "2.5", "+", true, 125000},   {"10", "2.5", "plus", true, 75000},  {"10", "2.5", "+", false, 100000},
        {"1.005", "0", "+", false, 10100},  {"10", "0.125", "+", true, 101300},
    };
    for (const auto& c : cases) {
        ConsumablesItem product = FirstProduct(
            OneProduct(QString::fromLatin1(c.base), QString::fromLatin1(c.price), QString::fromLatin1(c.adjustment)));
        if (c.chosen)
            product.SetOptionSelected(QStringLiteral("o"), 3);
        EXPECT_EQ(product.Price(), c.expected) << c.base << " " << c.price << " " << c.adjustment;
    }
}

TEST(CatalogueTest, CommaLocaleReadsTheSameNumbers)
{
    // German writes the decimal sign as a comma. The catalogue's numbers have a point whatever the
    // locale, so 12.99 + 2.5 must still be 15.49; reading them by the user's locale would go wrong
    // here.
    const LocaleGuard german("de_DE");
    ConsumablesItem product = FirstProduct(OneProduct(QStringLiteral("12.99"), QStringLiteral("2.5")));
    product.SetOptionSelected(QStringLiteral("o"), 3);
    EXPECT_EQ(product.Price(), 154900);
}

TEST(CatalogueTest, ChoosingValuesOfOptionButtonsAndCheckBoxes)
{
    using V = ConsumablesItemOptionValue;
    ConsumablesItem product = MakeProduct(
        1, "p", "s", 100000,
        {MakeOption(4, "Colour", {MakeValue(17, "Black", 10000), MakeValue(18, "Blue", 20000)}),
         MakeOption(5, "Extras",
                    {MakeValue(21, "Case", 10000, "+", V::CheckBox), MakeValue(22, "Clip", 5000, "-", V::CheckBox)})});
    // Two different answers for "nothing": -1 when the option exists but has no choice, and 0 when
    // there is no option of that name. Names are compared with their case, so "colour" is not
    // found.
    EXPECT_EQ(product.OptionSelected(QStringLiteral("Colour")), -1);
    EXPECT_EQ(product.OptionSelected(QStringLiteral("Nope")), 0);
    EXPECT_EQ(product.OptionSelected(QStringLiteral("colour")), 0);

    product.SetOptionSelected(QStringLiteral("Colour"), 17);
    // These values are option buttons, so the second choice takes back the first. Only Blue
    // counts: 100000 + 20000 = 120000.
    product.SetOptionSelected(QStringLiteral("Colour"), 18);
    EXPECT_EQ(product.OptionSelected(QStringLiteral("Colour")), 18);
    EXPECT_FALSE(product.Options().at(0).ValueList().at(0).IsSelected);
    EXPECT_EQ(product.Price(), 120000);

    product.SetOptionSelected(QStringLiteral("Extras"), 21);
    product.SetOptionSelected(QStringLiteral("Extras"), 22);
    // Check boxes add up instead: Case brings 10000 and Clip takes 5000 off, which leaves 5000.
    // With Blue the price is 100000 + 20000 + 5000 = 125000. OptionSelected can name only one id
    // although two are chosen, so it is no full list of the choices.
    EXPECT_EQ(product.Options().at(1).Adjustment(), 5000);
    EXPECT_EQ(product.OptionSelected(QStringLiteral("Extras")), 22);
    EXPECT_EQ(product.Price(), 125000);
    // Taking Clip back also takes back its deduction, so the price rises by 5000 to 130000, and
    // the option now answers with Case.
    product.DeSelect(QStringLiteral("Extras"), 22);
    EXPECT_EQ(product.OptionSelected(QStringLiteral("Extras")), 21);
    EXPECT_EQ(product.Price(), 130000);
}

TEST(CatalogueTest, TheOrderFormHoldsOnlyTheChoicesAndTheFullExportEverything)
{
    ConsumablesItem product = FirstProduct(QString::fromUtf8(Catalogue));
    product.SetOptionSelected(QStringLiteral("Colour"), 17);
    // The order form has only the chosen value, with its sign and price as separate elements. Size
    // was left open and keeps its name without a value, whereas the option that has no values to
    // choose from is missing altogether. Description and image are left out too.
    EXPECT_EQ(
        Written([&](XmlElement& root) { product.SaveToXML(root, false); }),
        QStringLiteral("<r><product id=\"12\"><name>Colour ribbon</name><SKU>RIB-1</SKU><baseprice>12.99</baseprice>"
                       "<option id=\"4\"><name>Colour</name><value id=\"17\"><name><![CDATA[Black]]></name>"
                       "<adjustment>+</adjustment><price>2.5</price></value></option>"
                       "<option id=\"5\"><name>Size</name></option></product></r>"));

    // With true, every value is written whether chosen or not, here Blue beside the chosen Black.
    // The description goes out as the finished page made when loading, not as the catalogue's own
    // text.
    const QString full = Written([&](XmlElement& root) { product.SaveToXML(root, true); });
    EXPECT_TRUE(full.contains(QStringLiteral("<description><![CDATA[<HTML><Head>"))) << full.toStdString();
    EXPECT_TRUE(full.contains(QStringLiteral("<value id=\"18\"><name><![CDATA[Blue]]></name><adjustment>-</adjustment>"
                                             "<price>1</price></value>")));
    EXPECT_FALSE(full.contains(QStringLiteral("image")));
    EXPECT_FALSE(full.contains(QStringLiteral("Empty")));

    // The whole catalogue, written and read again, has the same categories and products.
    ConsumablesCategoryList catalogue;
    ASSERT_TRUE(catalogue.LoadFromXML(QString::fromUtf8(Catalogue)));
    XmlDocument document;
    // The list writes its own root element, products, so the document is passed in empty, unlike
    // the product's SaveToXML, which needs a parent element.
    catalogue.SaveToXML(document);
    const QByteArray text = document.RootText();
    // A category without products is still written, as an empty element.
    EXPECT_TRUE(text.startsWith("<products><category name=\"Ribbons\">"));
    EXPECT_TRUE(text.contains("<category name=\"Cards\"/>"));
}

TEST(CatalogueTest, PriceTextsOfValues)
{
    // A price of 0 gives no text, whatever the sign. With the adjustment shown, the text has the
    // sign, a blank and the pound sign; without it, a plus is dropped and a minus stands directly
    // before the number. Anything but "+" shows as a minus, in line with how prices are worked
    // out. Trailing zeros are dropped, so 25000 is 2.5.
    const struct
    {
        Money price;
        const char* adjustment;
        bool showAdjustment;
        const char* text;
    } cases[] = {
        {0, "+", true, ""},
        {0, "-", false, ""},
        {25000, "+", true, "+ £2.5"},
        {25000, "-", true, "- £2.5"},
        {25000, "plus", true, "- £2.5"},
        {25000, "-", false, "-2.5"},
        {25000, "+", false, "2.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeValue(1, "v", c.price, c.adjustment).PriceFormatted(c.showAdjustment), QString::fromUtf8(c.text))
            << c.price << c.adjustment;
    }
    // The guard holds until the end of the test, so it has to come after the loop, whose texts
    // have a decimal point. Only the decimal sign follows the locale; the pound sign stays.
    const LocaleGuard german("de_DE");
    EXPECT_EQ(MakeValue(1, "v", 25000).PriceFormatted(true), QStringLiteral("+ £2,5"));
}

TEST(CatalogueTest, ProductsAreTheSameBySkuAndChoices)
{
    // A new option on every call, with nothing chosen, so that choosing in one product can't touch
    // another.
    const auto colours = [] { return MakeOption(4, "Colour", {MakeValue(17, "Black", 0), MakeValue(18, "Blue", 0)}); };
    ConsumablesItem a = MakeProduct(1, "p", "AB1", 0, {colours()});
    ConsumablesItem b = MakeProduct(1, "p", "ab1", 0, {colours()});
    // The SKU is compared with its case, so AB1 and ab1 are different products even though id and
    // name agree.
    EXPECT_FALSE(a.IsSameAs(b));

    // Product id, product name and option id all differ, and still the two are the same: the SKU
    // and the chosen values decide. Option names match here without regard to case, although
    // OptionSelected looks them up with it.
    ConsumablesItem c = MakeProduct(2, "other name", "AB1", 0, {MakeOption(9, "COLOUR", colours().ValueList())});
    EXPECT_TRUE(a.IsSameAs(c));
    c.SetOptionSelected(QStringLiteral("COLOUR"), 18);
    // One side has chosen Blue and the other nothing, which is a difference. Making the same
    // choice on both sides ends it.
    EXPECT_FALSE(a.IsSameAs(c));
    a.SetOptionSelected(QStringLiteral("Colour"), 18);
    EXPECT_TRUE(a.IsSameAs(c));
    // Options that only the other product has do not count; one this product has alone does.
    ConsumablesItem plain = MakeProduct(3, "p", "AB1", 0);
    EXPECT_TRUE(plain.IsSameAs(a));
    EXPECT_FALSE(a.IsSameAs(plain));
}

TEST(CatalogueTest, AMissingPartStopsTheLoadAndKeepsTheEarlierCategories)
{
    // Used both before and after the broken category. If the load went on after the fault, the
    // count would show it.
    const QString good = QStringLiteral("<category name=\"first\"/>");
    // The %1 is the place for the option, so one text holds every part that the rows take away.
    // The names n, o and v differ so that each row hits exactly one element.
    const QString product = QStringLiteral("<product id=\"1\"><name>n</name><description/><SKU>s</SKU><image/>"
                                           "<baseprice>1</baseprice>%1</product>");
    const QString value = QStringLiteral("<option id=\"2\"><name>o</name><value id=\"3\"><name>v</name><price>1</price>"
                                         "<adjustment>+</adjustment></value></option>");
    // Each row replaces one piece of a good catalogue, mostly with nothing. Elements must be there
    // even when empty, as with description and image, and numbers must be readable: "1,5" is
    // refused as a price and "x" as an id.
    const struct
    {
        const char* what;
        QString from;
        QString to;
    } cases[] = {
        {"category name", QStringLiteral("name=\"second\""), QString()},
        {"product id", QStringLiteral("<product id=\"1\">"), QStringLiteral("<product>")},
        {"name", QStringLiteral("<name>n</name>"), QString()},
        {"description", QStringLiteral("<description/>"), QString()},
        {"SKU", QStringLiteral("<SKU>s</SKU>"), QString()},
        {"image", QStringLiteral("<image/>"), QString()},
        {"baseprice", QStringLiteral("<baseprice>1</baseprice>"), QString()},
        {"baseprice number", QStringLiteral("<baseprice>1</baseprice>"), QStringLiteral("<baseprice>1,5</baseprice>")},
        {"option id", QStringLiteral("<option id=\"2\">"), QStringLiteral("<option>")},
        {"option name", QStringLiteral("<name>o</name>"), QString()},
        {"value id", QStringLiteral("<value id=\"3\">"), QStringLiteral("<value>")},
        {"value id number", QStringLiteral("<value id=\"3\">"), QStringLiteral("<value id=\"x\">")},
        {"value name", QStringLiteral("<name>v</name>"), QString()},
        {"price", QStringLiteral("<price>1</price>"), QString()},
        {"adjustment", QStringLiteral("<adjustment>+</adjustment>"), QString()},
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("<products>") + good + QStringLiteral("<category name=\"second\">") +
                       product.arg(value) + QStringLiteral("</category>") + good + QStringLiteral("</products>");
        // Checked first because indexOf gives -1 for a text that isn't there, and the row would
        // then not damage the part it names.
        ASSERT_TRUE(text.contains(c.from)) << c.what;
        text.replace(text.indexOf(c.from), c.from.size(), c.to);
        ConsumablesCategoryList catalogue;
        // A fault inside well-formed XML throws, while text that is not XML gives false. Callers
        // have to handle both.
        EXPECT_THROW(catalogue.LoadFromXML(text), LbxError) << c.what;
        // The broken category is not added in part, and the one after it is never reached. The
        // category read before the fault stays in the list, so a caller that wants all or nothing
        // must clear it.
        ASSERT_EQ(catalogue.Count(), 1) << c.what;
        EXPECT_EQ(catalogue.Items(1)->Name(), QStringLiteral("first"));
    }
}

TEST(CatalogueTest, TextThatIsNotXmlAppendsNothing)
{
    // The last text is cut off after a good start. It still adds nothing, so the whole text has to
    // parse before the first category goes into the list.
    for (const char* text : {"", "<html><body>Not found", "Service unavailable", "<products><category name=\"a\">"}) {
        ConsumablesCategoryList catalogue;
        EXPECT_FALSE(catalogue.LoadFromXML(QString::fromLatin1(text))) << text;
        EXPECT_EQ(catalogue.Count(), 0);
    }
}

TEST(CatalogueTest, EntitiesOfAHostileCatalogueAreNeitherFetchedNorExpanded)
{
    QTemporaryDir folder;
    QFile secret(folder.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOPSECRET");
    // Closing writes the buffered text to disk. Without it the file could still be empty, and the
    // test would pass even if the parser had read it.
    secret.close();
    const QString external = QStringLiteral("<!DOCTYPE products [<!ENTITY s SYSTEM \"file://%1\">]>"
                                            "<products><category name=\"x&s;\"/></products>")
                                 .arg(secret.fileName());
    ConsumablesCategoryList catalogue;
    // The parser may refuse such a document or load it without the entity, and both are accepted.
    // What must not happen is that the file's text appears in the name.
    if (catalogue.LoadFromXML(external)) {
        ASSERT_EQ(catalogue.Count(), 1);
        EXPECT_FALSE(catalogue.Items(1)->Name().contains(QStringLiteral("TOPSECRET")));
    }

    QString laughs = QStringLiteral("<!DOCTYPE p [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">");
    QString previous = QStringLiteral("a");
    // Ten entities, b to k, each refer ten times to the one before. Expanding &k; in full would
    // give 10 to the power of 10 copies of the first text, far more than memory holds.
    for (char entity = 'b'; entity <= 'k'; ++entity) {
        laughs +=
            QStringLiteral("<!ENTITY %1 \"%2\">").arg(QChar(entity), QStringLiteral("&%1;").arg(previous).repeated(10));
        previous = QChar(entity);
    }
    laughs += QStringLiteral("]><p><category name=\"&k;\"/></p>");
    ConsumablesCategoryList bomb;
    // As above, refusing the document is fine. If it loads, the limit on the name's length shows
    // that the entities were not expanded in full.
    if (bomb.LoadFromXML(laughs)) {
        ASSERT_EQ(bomb.Count(), 1);
        EXPECT_LT(bomb.Items(1)->Name().size(), 100000);
    }
}

} // namespace
