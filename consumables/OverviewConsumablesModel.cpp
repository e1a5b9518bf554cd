/*
 * Keeps one basket line on show, apart from the lines in the basket, along with the quantity text
 * and whether it may be added. Choosing a product or clicking a basket line replaces that line,
 * and quantity and option changes edit it in place. Adding hands the line itself to the basket and
 * starts another, so the two never share later edits.
 */
#include "consumables/OverviewConsumablesModel.h"

namespace Consumables {

void OverviewConsumablesModel::StartLine(const ConsumablesItem& product)
{
    auto line = std::make_shared<ConsumablesBasketItem>();
    // The copy is made before m_shown is replaced, because callers may pass the product of the
    // very line being dropped.
    line->ItemInfo.Copy(product);
    m_shown = std::move(line);
}

void OverviewConsumablesModel::ShowLine()
{
    m_quantityText = QString::number(m_shown->Quantity);
}

void OverviewConsumablesModel::ProductChosen(const ConsumablesItem& product)
{
    StartLine(product);
    ShowLine();
    m_canAdd = m_shown->Quantity > 0;
}

void OverviewConsumablesModel::QuantityChanged(const QString& text)
{
    m_quantityText = text.isEmpty() ? QStringLiteral("1") : text;
    ApplyQuantity();
}

void OverviewConsumablesModel::ApplyQuantity()
{
    if (!m_shown)
        return;
    bool isNumber = false;
    const qint64 typed = m_quantityText.toLongLong(&isNumber);
    // 3000000000 is cut to 2147483647, while text too long for 64 bits fails to convert and counts
    // as 0, which disables adding.
    m_shown->Quantity = isNumber ? qint32(std::min<qint64>(typed, std::numeric_limits<qint32>::max())) : 0;
    m_canAdd = m_shown->Quantity > 0;
}

void OverviewConsumablesModel::StepQuantity(int step)
{
    // Text that is no number counts as 0, so down does nothing and up gives 1. A typed 12000 can
    // step down but not up.
    const qint64 number = m_quantityText.toLongLong();
    if ((step < 0 && number > 1) || (step > 0 && number < MostQuantity))
        QuantityChanged(QString::number(number + step));
}

void OverviewConsumablesModel::OptionChanged(bool selected, const QString& optionGroup, qint32 optionTag)
{
    if (!m_shown)
        return;
    if (selected)
        m_shown->ItemInfo.SetOptionSelected(optionGroup, optionTag);
    else
        m_shown->ItemInfo.DeSelect(optionGroup, optionTag);
    // Rewrites the text from the line's number, so a typed "007" becomes "7".
    ShowLine();
    m_canAdd = m_shown->Quantity > 0;
}

void OverviewConsumablesModel::AddToBasket()
{
    if (!m_shown)
        return;
    m_basket.Update(m_shown);
    StartLine(m_shown->ItemInfo);
    m_canAdd = false;
}

void OverviewConsumablesModel::BasketLineClicked(const ConsumablesBasketItem& line)
{
    auto copy = std::make_shared<ConsumablesBasketItem>();
    copy->Copy(line, 0);
    m_shown = std::move(copy);
    ShowLine();
    m_canAdd = false;
}

void OverviewConsumablesModel::BasketChanged()
{
    if (m_shown)
        StartLine(m_shown->ItemInfo);
}

} // namespace Consumables
