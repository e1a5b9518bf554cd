// The shopping cart: the basket lines with the chosen billing and delivery addresses and shipping
// option, its totals and VAT, the list rows and buttons of the cart panel, the shopping-cart
// address of an on-line order and the order part of the fax order's document. The panel shows
// what this model answers and forwards the user's clicks to it.
#pragma once

#include "consumables/ConsumablesBasketItem.h"
#include "consumables/ConsumablesOrderAddrInfo.h"
#include "consumables/Shipping.h"

#include <memory>

namespace Consumables {

class ConsumablesBasketViewerModel
{
public:
    using Line = std::shared_ptr<ConsumablesBasketItem>;

    // What a Remove click left.
    enum class AfterRemove
    {
        EmptyBasket,
        BasketChanged,
    };

    static const QString FaxPromptTitle;
    static const QString FaxPrompt;

    std::shared_ptr<ConsumablesOrderAddrInfo> BillingAddress = std::make_shared<ConsumablesOrderAddrInfo>();
    std::shared_ptr<ConsumablesOrderAddrInfo> DeliveryAddress = std::make_shared<ConsumablesOrderAddrInfo>();
    std::shared_ptr<Consumables::Shipping> Shipping = std::make_shared<Consumables::Shipping>();

    QString PONumber() const { return m_poNumber; }
    // VAT on goods and shipping at the rate of the delivery address's region, unrounded.
    Money VAT() const;
    // The net total: the sum of the lines' prices.
    Money QuotePrice() const;

    qint16 Count() const { return qint16(m_lines.size()); }
    // The line at a 1-based index; none outside 1 to Count.
    Line Item(int index) const;
    // Empties the basket and the selection.
    void Init();
    void SetSelectedId(qint32 id) { m_selectedId = id; }
    qint32 SelectedId() const { return m_selectedId; }
    // Quantity 0 with an id removes that line; a positive quantity sets the quantity and choices
    // of the matching line, or appends the line with a new id; anything else does nothing.
    void Update(const Line& line);
    Line Find(const ConsumablesBasketItem& line) const;
    // The line of a row key ("K" and the id).
    Line FindById(const QString& basketId) const;
    qint32 GetUniqueBasketId() { return m_nextId++; }

    // The panel's texts: "Shopping Cart (n items)", the row key and text of a line, the total.
    QString HeaderCaption() const;
    static QString RowKey(const ConsumablesBasketItem& line);
    static QString RowText(const ConsumablesBasketItem& line);
    QString TotalText() const { return FormatPrice(QuotePrice()); }
    // "Order by Fax" needs lines and a site region that takes fax orders.
    bool CanOrderByFax() const;
    bool CanRemove() const { return FindById(RowKey(m_selectedId)) != nullptr; }

    // The shop's shopping-cart address with every line, and each chosen value of each option.
    QString OnlineOrderAddress() const;
    // Takes the purchase-order number the user typed (empty when cancelled); whether the fax
    // order goes ahead.
    bool EnterPONumber(const QString& answer);
    // Removes the selected line.
    AfterRemove RemoveSelected();
    // The line of a clicked row, which becomes the selected line; none for an unknown key.
    Line ClickRow(const QString& key);

    // Appends "Order" with the totals, the logo, the delivery and billing addresses and the lines.
    void SaveToXML(XmlDocument& document) const;

private:
    static QString RowKey(qint32 id) { return u'K' + QString::number(id); }

    QList<Line> m_lines;
    qint32 m_nextId = 1;
    qint32 m_selectedId = 0;
    QString m_poNumber;
};

} // namespace Consumables
