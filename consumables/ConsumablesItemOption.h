// One option of a product (a colour, a size) with its values; the chosen values change the price.
#pragma once

#include "consumables/ConsumablesItemOptionValue.h"

#include <QList>

namespace Consumables {

class ConsumablesItemOption
{
public:
    QString Name() const { return m_name; }
    qint32 Id() const { return m_id; }
    const QList<ConsumablesItemOptionValue>& ValueList() const { return m_values; }
    QList<ConsumablesItemOptionValue>& ValueList() { return m_values; }
    // The sum of the chosen values' signed prices.
    Money Adjustment() const;

    // The id of the last chosen value, -1 when none is chosen.
    qint32 OptionSelected() const;
    // Chooses the value with that id: a check-box value is only added, any other value becomes
    // chosen exactly when it is the one.
    void SetOptionSelected(qint32 optionTag);
    // Un-chooses the first value with that id.
    void DeSelect(qint32 optionTag);

    void LoadByXML(const XmlElement& element);
    // Nothing for an option without values; in the order form only the chosen values.
    void SaveToXML(XmlElement& parent, bool exportAll) const;
    // Whether the first option of the list with this name (letter case ignored) has the same choice.
    bool IsSameAs(const QList<ConsumablesItemOption>& options) const;

    void Set(qint32 id, const QString& name, const QList<ConsumablesItemOptionValue>& values);

private:
    QString m_name;
    qint32 m_id = 0;
    QList<ConsumablesItemOptionValue> m_values;
};

} // namespace Consumables
