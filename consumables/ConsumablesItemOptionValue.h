// One value of a product option with its price change: added when the adjustment is "+",
// subtracted for any other adjustment text.
#pragma once

#include "consumables/Money.h"
#include "platform/XmlDocument.h"

#include <QString>

namespace Consumables {

class ConsumablesItemOptionValue
{
public:
    // Several values of a check-box option may be chosen; any other display type allows one.
    static constexpr int CheckBox = 1;
    static constexpr int OptionButton = 2;

    bool IsSelected = false;

    qint32 Id() const { return m_id; }
    QString Name() const { return m_name; }
    QString Adjustment() const { return m_adjustment; }
    int DisplayAsType() const { return m_displayAsType; }
    Money RawPrice() const { return m_rawPrice; }
    // The signed price change.
    Money Price() const;
    // Empty for no change; else the signed amount ("-2.5"), or with the adjustment shown
    // "+ £2.5" / "- £2.5"; the locale's decimal separator.
    QString PriceFormatted(bool showAdjustment) const;

    void LoadByXML(const XmlElement& element, int displayAsType);
    void SaveToXML(XmlElement& parent) const;

    // Tests and the option controls build values directly.
    void Set(qint32 id, const QString& name, Money rawPrice, const QString& adjustment, int displayAsType);

private:
    qint32 m_id = 0;
    QString m_name;
    Money m_rawPrice = 0;
    QString m_adjustment;
    int m_displayAsType = 0;
};

} // namespace Consumables
