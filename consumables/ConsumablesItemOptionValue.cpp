/*
 * Stores a value's raw price and its adjustment text separately and derives the signed change from
 * the two when asked. Saving writes the raw pair rather than the signed result, so the sign is not
 * applied twice when the XML is loaded again.
 */
#include "consumables/ConsumablesItemOptionValue.h"

#include "consumables/CatalogueXml.h"
#include "foundation/RegionalSettings.h"

namespace Consumables {

Money ConsumablesItemOptionValue::Price() const
{
    // A raw price of 2.50 gives 2.50 with "+" and -2.50 with "-".
    return m_adjustment == QStringLiteral("+") ? m_rawPrice : -m_rawPrice;
}

QString ConsumablesItemOptionValue::PriceFormatted(bool showAdjustment) const
{
    if (Price() == 0)
        return QString();
    const QChar decimalPoint = RegionalSettings::Current().decimalPoint().at(0);
    if (!showAdjustment)
        return MoneyText(Price(), decimalPoint);
    // Uses the raw price because the prefix already carries the sign; Price() would add a second
    // minus to a "-" value.
    return (m_adjustment == QStringLiteral("+") ? QStringLiteral("+ ") : QStringLiteral("- ")) +
           QStringLiteral("\u00a3") + MoneyText(m_rawPrice, decimalPoint);
}

void ConsumablesItemOptionValue::LoadByXML(const XmlElement& element, int displayAsType)
{
    m_id = CatalogueXml::RequiredId(element);
    m_name = CatalogueXml::RequiredText(element, "name");
    m_rawPrice = CatalogueXml::RequiredMoney(element, "price");
    m_adjustment = CatalogueXml::RequiredText(element, "adjustment");
    // A loaded value starts unchosen, whatever this object held before.
    IsSelected = false;
    m_displayAsType = displayAsType;
}

void ConsumablesItemOptionValue::SaveToXML(XmlElement& parent) const
{
    XmlElement value = parent.AppendElement("value");
    value.SetAttribute("id", QString::number(m_id));
    value.AppendElement("name").AppendCData(m_name);
    value.AppendElement("adjustment", m_adjustment);
    value.AppendElement("price", MoneyText(m_rawPrice));
}

// IsSelected is not touched, so an existing choice survives.
void ConsumablesItemOptionValue::Set(qint32 id, const QString& name, Money rawPrice, const QString& adjustment,
                                     int displayAsType)
{
    m_id = id;
    m_name = name;
    m_rawPrice = rawPrice;
    m_adjustment = adjustment;
    m_displayAsType = displayAsType;
}

} // namespace Consumables
