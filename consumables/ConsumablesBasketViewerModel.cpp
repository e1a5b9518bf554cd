/*
 * Holds the basket's lines and derives from them the prices, the captions, the online order's
 * address and the order's XML. Lines come in and change through Update, which goes by the line's
 * id, its quantity and whether an equal line is already there; RemoveSelected takes out the
 * selected one. The list on screen refers to a line by a text key made from its id, which FindById
 * turns back into the line. VAT and SaveToXML need Shipping and both addresses to be set.
 */
#include "consumables/ConsumablesBasketViewerModel.h"

#include "consumables/ConsumablesFolder.h"
#include "consumables/LbxBASADORegion.h"
#include "consumables/ShopAddress.h"

namespace Consumables {

const QString ConsumablesBasketViewerModel::FaxPromptTitle = QStringLiteral("Order by Fax");
const QString ConsumablesBasketViewerModel::FaxPrompt = QStringLiteral("Please enter your Purhase Order number");

Money ConsumablesBasketViewerModel::VAT() const
{
    // The delivery address's region sets the rate; until one is chosen the order is charged as
    // the billing address's region would be, rather than with no VAT at all.
    const ConsumablesOrderAddrInfo& charged = DeliveryAddress->Country.Id() != 0 ? *DeliveryAddress : *BillingAddress;
    // Shipping is taxed together with the goods: 100 of goods and 10 of shipping are charged on
    // 110.
    return charged.Country.VatOn(Shipping->Amount() + QuotePrice());
}

Money ConsumablesBasketViewerModel::QuotePrice() const
{
    Money total = 0;
    for (const Line& line : m_lines)
        total += line->Price();
    return total;
}

ConsumablesBasketViewerModel::Line ConsumablesBasketViewerModel::Item(int index) const
{
    // Counted from 1, so 0 and Count() + 1 both give none.
    return index >= 1 && index <= m_lines.size() ? m_lines.at(index - 1) : nullptr;
}

void ConsumablesBasketViewerModel::Init()
{
    m_lines.clear();
    m_selectedId = 0;
}

void ConsumablesBasketViewerModel::Update(const Line& line)
{
    // Quantity 0 is a removal only for a line that has an id; if that id is not in the basket,
    // nothing changes. A new line with quantity 0, or any line with a negative one, is dropped by
    // the next check.
    if (line->Id() >= 1 && line->Quantity == 0) {
        const auto found =
            std::find_if(m_lines.begin(), m_lines.end(), [&](const Line& kept) { return kept->Id() == line->Id(); });
        if (found != m_lines.end())
            m_lines.erase(found);
        return;
    }
    if (line->Quantity <= 0)
        return;
    if (const Line match = Find(*line)) {
        // The new quantity replaces the old one and is not added to it: a line of 2 updated with 3
        // becomes 3. The stored line keeps its own id, so its row key stays valid.
        match->Copy(*line, match->Id());
        return;
    }
    // Gives the caller's own object its id and puts that same object in the basket, so later
    // changes the caller makes to it show here too.
    line->CreateUniqueId(*this);
    m_lines.append(line);
}

ConsumablesBasketViewerModel::Line ConsumablesBasketViewerModel::Find(const ConsumablesBasketItem& line) const
{
    for (const Line& kept : m_lines) {
        if (kept->IsSameAs(line))
            return kept;
    }
    return nullptr;
}

ConsumablesBasketViewerModel::Line ConsumablesBasketViewerModel::FindById(const QString& basketId) const
{
    const int start = basketId.indexOf(u'K');
    bool isNumber = false;
    // The number after the first K is the id, so "K12" gives 12. Without a K the conversion does
    // not run and isNumber stays false, which ends the search just as a bare "K" does.
    const qint32 id = start < 0 ? 0 : basketId.mid(start + 1).toInt(&isNumber);
    if (!isNumber)
        return nullptr;
    for (const Line& kept : m_lines) {
        if (kept->Id() == id)
            return kept;
    }
    return nullptr;
}

QString ConsumablesBasketViewerModel::HeaderCaption() const
{
    // Only exactly one line takes the singular; an empty basket reads "(0 items)".
    if (m_lines.size() == 1)
        return QStringLiteral("Shopping Cart (1 item)");
    return QStringLiteral("Shopping Cart (%1 items)").arg(m_lines.size());
}

QString ConsumablesBasketViewerModel::RowKey(const ConsumablesBasketItem& line)
{
    return RowKey(line.Id());
}

QString ConsumablesBasketViewerModel::RowText(const ConsumablesBasketItem& line)
{
    QStringList chosen;
    for (const ConsumablesItemOption& option : line.ItemInfo.Options()) {
        for (const ConsumablesItemOptionValue& value : option.ValueList()) {
            if (value.IsSelected)
                chosen.append(value.Name());
        }
    }
    // Two of a product named Paper with the values A4 and White selected read "2 x Paper (A4,
    // White)"; with nothing selected the brackets are left out.
    QString text = QString::number(line.Quantity) + QStringLiteral(" x ") + line.ItemInfo.Name();
    if (!chosen.isEmpty())
        text += QStringLiteral(" (") + chosen.join(QStringLiteral(", ")) + u')';
    return text;
}

bool ConsumablesBasketViewerModel::CanOrderByFax() const
{
    return !m_lines.isEmpty() && LbxBASADO::IsRegionFeatureSupported(FaxOrdering) != 0;
}

// Appends one group for each line: web id, quantity and the options in braces, closed by a colon.
// For web id 12, quantity 2, option 5 with values 7 and 8 selected and option 6 with none, the
// group is "12,2,{5=7;5=8;6=}:".
QString ConsumablesBasketViewerModel::OnlineOrderAddress() const
{
    QString address = ShopOrigin() + QStringLiteral("/shopping_cart.php?action=buy_multi&data=");
    for (const Line& line : m_lines) {
        QStringList pairs;
        for (const ConsumablesItemOption& option : line->ItemInfo.Options()) {
            const QString key = QString::number(option.Id()) + u'=';
            int ticked = 0;
            for (const ConsumablesItemOptionValue& value : option.ValueList()) {
                if (value.IsSelected) {
                    pairs.append(key + QString::number(value.Id()));
                    ++ticked;
                }
            }
            // An option without a selected value is still listed, with nothing after its equals
            // sign.
            if (ticked == 0)
                pairs.append(key);
        }
        address += QStringLiteral("%1,%2,{%3}:").arg(line->ItemInfo.WebId()).arg(line->Quantity).arg(pairs.join(u';'));
    }
    return address;
}

bool ConsumablesBasketViewerModel::EnterPONumber(const QString& answer)
{
    // Stored before the check, so an empty answer also replaces an earlier number.
    m_poNumber = answer;
    return !answer.isEmpty();
}

ConsumablesBasketViewerModel::AfterRemove ConsumablesBasketViewerModel::RemoveSelected()
{
    if (const Line line = FindById(RowKey(m_selectedId)))
        m_lines.removeOne(line);
    // Tells the state of the basket afterwards, even if the selected id named no line and nothing
    // was removed.
    return m_lines.isEmpty() ? AfterRemove::EmptyBasket : AfterRemove::BasketChanged;
}

ConsumablesBasketViewerModel::Line ConsumablesBasketViewerModel::ClickRow(const QString& key)
{
    const Line line = FindById(key);
    // An unknown key leaves the earlier selection in place.
    if (line)
        m_selectedId = line->Id();
    return line;
}

void ConsumablesBasketViewerModel::SaveToXML(XmlDocument& document) const
{
    // The three amounts are worked out once and combined below. Goods of 100, shipping of 10 and
    // VAT of 22 give a netprice of 100, a grossprice of 110, which leaves out the VAT, and a
    // totalprice of 132.
    const Money goods = QuotePrice();
    const Money shipping = Shipping->Amount();
    const Money vat = VAT();
    XmlElement order = document.CreateRoot("Order");
    order.SetAttribute("po", m_poNumber);
    order.AppendElement("totalprice", CurrencyText(vat + goods + shipping));
    order.AppendElement("netprice", CurrencyText(goods));
    order.AppendElement("grossprice", CurrencyText(goods + shipping));
    order.AppendElement("vat", CurrencyText(vat));
    order.AppendElement("shipping", CurrencyText(shipping));
    order.AppendElement("logoheader").AppendCData(LogoPath());
    // Each flag is set just before its address is written, so the order of these four steps
    // matters if both pointers name one object. The flags stay changed on the address objects,
    // although this method is const.
    DeliveryAddress->IsBillingAddress = false;
    DeliveryAddress->SaveToXML(order);
    BillingAddress->IsBillingAddress = true;
    BillingAddress->SaveToXML(order);
    for (const Line& line : m_lines)
        line->SaveToXML(order);
}

} // namespace Consumables
