// Basket lines and the basket without a database: amounts and their texts, the line element of
// the order document, which lines are the same, adding, changing and removing lines, and the
// cart panel's texts.
#include "ShopTestSupport.h"
#include "consumables/ConsumablesBasketViewerModel.h"

using namespace Consumables;

namespace {

using Line = ConsumablesBasketViewerModel::Line;

// Each call builds a new line around a copy of the product. Later changes to the product, such as
// another choice, therefore don't reach lines already made, and two calls give two objects that
// tests can tell apart by pointer. The line has no id until a basket's Update gives it one.
Line MakeLine(const ConsumablesItem& product, qint32 quantity)
{
    auto line = std::make_shared<ConsumablesBasketItem>();
    line->ItemInfo.Copy(product);
    line->Quantity = quantity;
    return line;
}

// Nothing is chosen in the returned product, so its price is the bare 129900, or £12.99: amounts
// count 10000 to the pound. Black and Large cost nothing extra, while Blue adds 10000, or £1.
ConsumablesItem Ribbon()
{
    return MakeProduct(12, "Ribbon", "RIB", 129900,
                       {MakeOption(4, "Colour", {MakeValue(17, "Black", 0), MakeValue(18, "Blue", 10000)}),
                        MakeOption(5, "Size", {MakeValue(21, "Large", 0)})});
}

TEST(BasketTest, ANewLineAndItsAmounts)
{
    const LocaleGuard english("en_GB");
    ConsumablesBasketItem line;
    EXPECT_EQ(line.Quantity, 1);
    EXPECT_EQ(line.Id(), 0);
    EXPECT_EQ(line.PriceAsFormattedString(), QStringLiteral("£0.00"));

    // The amount is unit price times quantity: 129900 x 3 = 389700, shown as £38.97. The last row
    // has half a penny, 101250 being £10.125, and is rounded up to £10.13 in both texts. The
    // formatted text has two decimals and no thousands separators; the plain number drops trailing
    // zeros, so 200000 is "20".
    const struct
    {
        Money unit;
        qint32 quantity;
        const char* shown;
        const char* number;
    } cases[] = {
        {129900, 3, "£38.97", "38.97"},         {100000, 2, "£20.00", "20"},
        {123455000, 1, "£12345.50", "12345.5"}, {1234567800, 1, "£123456.78", "123456.78"},
        {101250, 1, "£10.13", "10.13"},
    };
    for (const auto& c : cases) {
        const Line priced = MakeLine(MakeProduct(1, "p", "s", c.unit), c.quantity);
        EXPECT_EQ(priced->PriceAsFormattedString(), QString::fromUtf8(c.shown)) << c.shown;
        EXPECT_EQ(MoneyText(priced->Price()), QString::fromLatin1(c.number)) << c.shown;
    }
}

TEST(BasketTest, TheLineElementOfTheOrderDocument)
{
    ConsumablesItem ribbon = Ribbon();
    // Blue raises the unit price from 12.99 to 13.99, and three of them make 41.97, while
    // baseprice stays at 12.99. Size has no choice, so its element is written with a name and no
    // value.
    ribbon.SetOptionSelected(QStringLiteral("Colour"), 18);
    const Line line = MakeLine(ribbon, 3);
    XmlDocument document;
    XmlElement order = document.CreateRoot("Order");
    line->SaveToXML(order);
    EXPECT_EQ(QString::fromUtf8(document.RootText()),
              QStringLiteral("<Order><basketItem><quantity>3</quantity><price>41.97</price><unitprice>13.99</unitprice>"
                             "<product id=\"12\"><name>Ribbon</name><SKU>RIB</SKU><baseprice>12.99</baseprice>"
                             "<option id=\"4\"><name>Colour</name><value id=\"18\"><name><![CDATA[Blue]]></name>"
                             "<adjustment>+</adjustment><price>1</price></value></option>"
                             "<option id=\"5\"><name>Size</name></option></product></basketItem></Order>"));
}

TEST(BasketTest, LinesAreTheSameByIdOrByProductAndChoices)
{
    ConsumablesItem black = Ribbon();
    black.SetOptionSelected(QStringLiteral("Colour"), 17);
    ConsumablesItem blue = Ribbon();
    blue.SetOptionSelected(QStringLiteral("Colour"), 18);
    // Quantity takes no part in the comparison: one black ribbon and five are the same line, while
    // another colour makes a different one.
    EXPECT_TRUE(MakeLine(black, 1)->IsSameAs(*MakeLine(black, 5)));
    EXPECT_FALSE(MakeLine(black, 1)->IsSameAs(*MakeLine(blue, 1)));

    ConsumablesBasketViewerModel basket;
    const Line kept = MakeLine(black, 1);
    // Update has to come first, because it gives the line its id. The blue line then copied under
    // that id differs in its choices, so only the id can make the two the same.
    basket.Update(kept);
    ConsumablesBasketItem sameId;
    sameId.Copy(*MakeLine(blue, 2), kept->Id());
    EXPECT_TRUE(kept->IsSameAs(sameId));
}

TEST(BasketTest, UpdateAddsChangesAndRemovesLines)
{
    ConsumablesItem black = Ribbon();
    black.SetOptionSelected(QStringLiteral("Colour"), 17);
    ConsumablesItem blue = Ribbon();
    blue.SetOptionSelected(QStringLiteral("Colour"), 18);

    ConsumablesBasketViewerModel basket;
    basket.Init();
    const Line first = MakeLine(black, 2);
    basket.Update(first);
    // The basket writes the new id into the very object it was given, and into the product inside
    // it as basketId. Numbering starts at 1, leaving 0 for a line that is not in a basket.
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(first->ItemInfo.basketId, 1);
    basket.Update(MakeLine(blue, 1));
    ASSERT_EQ(basket.Count(), 2);

    // The same product with the same choices sets the quantity of its line.
    basket.Update(MakeLine(black, 5));
    ASSERT_EQ(basket.Count(), 2);
    // The basket keeps its first object and changes that one, so pointers held by callers stay
    // good. The quantity becomes the new 5, not 2 + 5 = 7, and the passed line is dropped.
    EXPECT_EQ(basket.Item(1), first);
    EXPECT_EQ(first->Quantity, 5);
    EXPECT_EQ(first->Id(), 1);

    // The rows run in order on one basket, whose blue line has id 2, so each count builds on the
    // row before. Removing takes both a quantity of 0 and the id of a line in the basket: without
    // an id nothing goes, although product and choices match the blue line. A negative quantity
    // does not remove a line either.
    const struct
    {
        const char* what;
        qint32 id;
        qint32 quantity;
        qint16 countAfter;
    } cases[] = {
        {"quantity 0 without an id", 0, 0, 2},
        {"negative quantity", 2, -1, 2},
        {"quantity 0 for an unknown id", 9, 0, 2},
        {"quantity 0 for a line in the basket", 2, 0, 1},
    };
    for (const auto& c : cases) {
        auto change = std::make_shared<ConsumablesBasketItem>();
        change->Copy(*MakeLine(blue, c.quantity), c.id);
        basket.Update(change);
        EXPECT_EQ(basket.Count(), c.countAfter) << c.what;
    }
    EXPECT_EQ(basket.Item(1), first);
    // Positions run from 1 to Count(). Outside that range Item answers nullptr, where
    // ConsumablesList::Items throws.
    EXPECT_EQ(basket.Item(0), nullptr);
    EXPECT_EQ(basket.Item(2), nullptr);
    // Row keys are the letter K followed by the line's id. A bare "1" is no key and finds nothing,
    // and K2 stopped working when its line was removed.
    EXPECT_EQ(basket.FindById(QStringLiteral("K1")), first);
    EXPECT_EQ(basket.FindById(QStringLiteral("K2")), nullptr);
    EXPECT_EQ(basket.FindById(QStringLiteral("1")), nullptr);
    EXPECT_EQ(basket.QuotePrice(), 5 * 129900);
}

TEST(BasketTest, TheCartPanelsTexts)
{
    const LocaleGuard english("en_GB");
    using V = ConsumablesItemOptionValue;
    ConsumablesBasketViewerModel basket;
    EXPECT_EQ(basket.HeaderCaption(), QStringLiteral("Shopping Cart (0 items)"));
    EXPECT_EQ(basket.TotalText(), QStringLiteral("£0.00"));
    EXPECT_FALSE(basket.CanRemove());

    ConsumablesItem kit = MakeProduct(
        30, "Kit", "KIT", 100000,
        {MakeOption(4, "Colour", {MakeValue(17, "Black", 0)}),
         MakeOption(5, "Extras",
                    {MakeValue(21, "Case", 0, "+", V::CheckBox), MakeValue(22, "Clip", 0, "+", V::CheckBox)})});
    // With nothing chosen, the row text has no brackets after the name.
    basket.Update(MakeLine(kit, 1));
    EXPECT_EQ(basket.HeaderCaption(), QStringLiteral("Shopping Cart (1 item)"));
    EXPECT_EQ(ConsumablesBasketViewerModel::RowText(*basket.Item(1)), QStringLiteral("1 x Kit"));

    kit.SetOptionSelected(QStringLiteral("Colour"), 17);
    kit.SetOptionSelected(QStringLiteral("Extras"), 21);
    kit.SetOptionSelected(QStringLiteral("Extras"), 22);
    // The kit now has choices that the first line's copy lacks, so this becomes a second line
    // instead of changing the first.
    basket.Update(MakeLine(kit, 2));
    // The caption counts lines, not pieces: one kit and two kits are 2 items, not 3. The total
    // does use the quantities: 100000 x (1 + 2) = 300000, or £30.00.
    EXPECT_EQ(basket.HeaderCaption(), QStringLiteral("Shopping Cart (2 items)"));
    EXPECT_EQ(ConsumablesBasketViewerModel::RowKey(*basket.Item(2)), QStringLiteral("K2"));
    EXPECT_EQ(ConsumablesBasketViewerModel::RowText(*basket.Item(2)), QStringLiteral("2 x Kit (Black, Case, Clip)"));
    EXPECT_EQ(basket.TotalText(), QStringLiteral("£30.00"));

    // A click selects the row's line; Remove takes it out and says what is left.
    EXPECT_EQ(basket.ClickRow(QStringLiteral("K2")), basket.Item(2));
    EXPECT_TRUE(basket.CanRemove());
    EXPECT_EQ(basket.RemoveSelected(), ConsumablesBasketViewerModel::AfterRemove::BasketChanged);
    // Removing also ends the selection, so a second Remove needs a new click. K1 still names the
    // first line, because ids are not renumbered.
    EXPECT_FALSE(basket.CanRemove());
    EXPECT_EQ(basket.ClickRow(QStringLiteral("K7")), nullptr);
    basket.ClickRow(QStringLiteral("K1"));
    EXPECT_EQ(basket.RemoveSelected(), ConsumablesBasketViewerModel::AfterRemove::EmptyBasket);

    // The purchase-order number is kept even when empty; only a number goes ahead.
    EXPECT_FALSE(basket.EnterPONumber(QString()));
    EXPECT_TRUE(basket.EnterPONumber(QStringLiteral("PO-7")));
    EXPECT_EQ(basket.PONumber(), QStringLiteral("PO-7"));
}

TEST(BasketTest, ListsGrowByTenAndFindByIdFromTheStart)
{
    ConsumablesList<Shipping> list;
    EXPECT_EQ(list.FindId(1), -1);
    EXPECT_FALSE(list.IsPresentId(1));
    for (int index = 1; index <= 10; ++index)
        list.Add(std::make_shared<Shipping>());
    EXPECT_EQ(list.Capacity(), 10);
    list.Add(std::make_shared<Shipping>());
    // The eleventh element no longer fits in 10, and the capacity goes to 21, not 20.
    EXPECT_EQ(list.Capacity(), 21);
    // The new elements all have id 0, so the search from the start stops at position 1. When no
    // element matches, the answer is -1, as for the empty list above.
    EXPECT_EQ(list.FindId(0), 1);
    EXPECT_TRUE(list.IsPresent(*list.Items(11)));
    list.Remove(list.Count());
    EXPECT_EQ(list.Count(), 10);
    // Copy appends, it does not replace. Copying a list onto itself doubles it from 10 to 20, so
    // the number of elements to copy must be fixed before the first is added, or the loop would
    // chase its own end.
    list.Copy(list);
    EXPECT_EQ(list.Count(), 20);
    list.Copy(ConsumablesList<Shipping>());
    EXPECT_EQ(list.Count(), 20);
    EXPECT_THROW(list.Items(21), LbxError);
    EXPECT_THROW(list.Items(0), LbxError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Clear drops the elements but keeps the room for them.
    EXPECT_EQ(list.Capacity(), 21);
}

} // namespace
