// One line of the shop basket: a quantity of a product, the line holding its own copy of the
// product with the values chosen for it.
#pragma once

#include "consumables/ConsumablesItem.h"

namespace Consumables {

class ConsumablesBasketViewerModel;

class ConsumablesBasketItem
{
public:
    qint32 Quantity = 1;
    ConsumablesItem ItemInfo;

    qint32 Id() const { return m_id; }
    Money Price() const { return Quantity * ItemInfo.Price(); }
    Money UnitPrice() const { return ItemInfo.Price(); }
    QString PriceAsFormattedString() const { return FormatPrice(Price()); }

    // A new id from the basket, kept as the line's and the product copy's.
    void CreateUniqueId(ConsumablesBasketViewerModel& basket);
    // The other line's quantity and a copy of its product, under the given id.
    void Copy(const ConsumablesBasketItem& item, qint32 newId);
    // The same id (other than 0), or the same product with the same choices.
    bool IsSameAs(const ConsumablesBasketItem& item) const;
    // Appends the line's "basketItem" element.
    void SaveToXML(XmlElement& parent) const;

private:
    qint32 m_id = 0;
};

} // namespace Consumables
