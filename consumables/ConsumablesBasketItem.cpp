/*
 * Keeps a basket line's id apart from its contents, so that quantity and product can be copied
 * between lines while each line stays identifiable, and writes the line as XML.
 */
#include "consumables/ConsumablesBasketItem.h"

#include "consumables/ConsumablesBasketViewerModel.h"

namespace Consumables {

void ConsumablesBasketItem::CreateUniqueId(ConsumablesBasketViewerModel& basket)
{
    m_id = basket.GetUniqueBasketId();
    ItemInfo.basketId = m_id;
}

void ConsumablesBasketItem::Copy(const ConsumablesBasketItem& item, qint32 newId)
{
    m_id = newId;
    Quantity = item.Quantity;
    // The product copy would otherwise take over the other line's basket id.
    const qint32 keptBasketId = ItemInfo.basketId;
    ItemInfo.Copy(item.ItemInfo);
    ItemInfo.basketId = keptBasketId;
}

bool ConsumablesBasketItem::IsSameAs(const ConsumablesBasketItem& item) const
{
    // Id 0 is every new line's: only a given id identifies a line.
    return (m_id != 0 && m_id == item.m_id) || ItemInfo.IsSameAs(item.ItemInfo);
}

void ConsumablesBasketItem::SaveToXML(XmlElement& parent) const
{
    XmlElement line = parent.AppendElement("basketItem");
    line.AppendElement("quantity", QString::number(Quantity));
    // The price is for the whole quantity, the unit price for one piece: three at 2.50 give 7.50
    // and 2.50.
    line.AppendElement("price", MoneyText(Price()));
    line.AppendElement("unitprice", MoneyText(UnitPrice()));
    ItemInfo.SaveToXML(line, false);
}

} // namespace Consumables
