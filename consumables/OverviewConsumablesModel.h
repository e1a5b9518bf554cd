// The shop window without its widgets: the basket line for the product on show with its quantity
// and choices, the texts of the quantity and total boxes, when "Add to basket" is enabled, and
// what adding, a basket-line click and the basket's own events do to the line on show.
#pragma once

#include "consumables/ConsumablesBasketViewerModel.h"

namespace Consumables {

class OverviewConsumablesModel
{
public:
    static constexpr qint32 MostQuantity = 9999;

    explicit OverviewConsumablesModel(ConsumablesBasketViewerModel& basket) : m_basket(basket) {}

    // A new line of quantity 1 for a copy of the product with its choices; the boxes show it.
    void ProductChosen(const ConsumablesItem& product);
    const ConsumablesBasketViewerModel::Line& Shown() const { return m_shown; }
    bool HasProduct() const { return m_shown != nullptr; }

    QString QuantityText() const { return m_quantityText; }
    QString TotalText() const { return m_shown ? m_shown->PriceAsFormattedString() : QString(); }
    // The unit price with the line's chosen options.
    QString UnitPriceText() const { return m_shown ? FormatPrice(m_shown->UnitPrice()) : QString(); }
    bool CanAdd() const { return m_canAdd; }

    // The box's text after a change: an empty box becomes "1"; digits only reach here.
    void QuantityChanged(const QString& text);
    // The arrows: down stops at 1, up at 9999.
    void StepQuantity(int step);
    // An option chosen (selected) or un-ticked on the line's product.
    void OptionChanged(bool selected, const QString& optionGroup, qint32 optionTag);
    // Hands the line to the basket and starts a new one for the same product and choices; the
    // boxes keep their text and "Add to basket" waits for a change.
    void AddToBasket();
    // The line on show becomes a copy of the clicked line, under id 0, waiting for a change.
    void BasketLineClicked(const ConsumablesBasketItem& line);
    // After the basket emptied or changed: a new line for the product on show.
    void BasketChanged();
    // "Add to basket" waits for a change of quantity or option.
    void WaitForChange() { m_canAdd = false; }

private:
    void StartLine(const ConsumablesItem& product);
    void ShowLine();
    void ApplyQuantity();

    ConsumablesBasketViewerModel& m_basket;
    ConsumablesBasketViewerModel::Line m_shown;
    QString m_quantityText;
    bool m_canAdd = false;
};

} // namespace Consumables
