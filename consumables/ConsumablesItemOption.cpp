/*
 * Keeps an option's choice solely in the IsSelected flags of its values. The price change, the
 * reported choice and the comparison are worked out from those flags on each call, so code that
 * changes a flag directly has nothing else to update.
 */
#include "consumables/ConsumablesItemOption.h"

#include "consumables/CatalogueXml.h"

namespace Consumables {

Money ConsumablesItemOption::Adjustment() const
{
    Money sum = 0;
    for (const ConsumablesItemOptionValue& value : m_values) {
        if (value.IsSelected)
            sum += value.Price();
    }
    return sum;
}

qint32 ConsumablesItemOption::OptionSelected() const
{
    // The loop runs on after a match, so with values 3 and 5 both chosen, in that order, the
    // answer is 5.
    qint32 chosen = -1;
    for (const ConsumablesItemOptionValue& value : m_values) {
        if (value.IsSelected)
            chosen = value.Id();
    }
    return chosen;
}

void ConsumablesItemOption::SetOptionSelected(qint32 optionTag)
{
    // With plain values 1, 2 and 3 and 1 chosen, tag 3 clears 1 and sets 3. A tag that matches
    // nothing clears the plain values, but check boxes keep their state and are cleared through
    // DeSelect.
    for (ConsumablesItemOptionValue& value : m_values) {
        if (value.DisplayAsType() != ConsumablesItemOptionValue::CheckBox)
            value.IsSelected = value.Id() == optionTag;
        else if (value.Id() == optionTag)
            value.IsSelected = true;
    }
}

void ConsumablesItemOption::DeSelect(qint32 optionTag)
{
    for (ConsumablesItemOptionValue& value : m_values) {
        if (value.Id() == optionTag) {
            value.IsSelected = false;
            return;
        }
    }
}

void ConsumablesItemOption::LoadByXML(const XmlElement& element)
{
    m_id = CatalogueXml::RequiredId(element);
    m_name = CatalogueXml::RequiredText(element, "name");
    m_values.clear();
    for (const XmlElement& child : element.Children("value")) {
        ConsumablesItemOptionValue value;
        // Loaded values are option buttons, so SetOptionSelected leaves at most one chosen if
        // their ids differ.
        value.LoadByXML(child, ConsumablesItemOptionValue::OptionButton);
        m_values.append(value);
    }
}

void ConsumablesItemOption::SaveToXML(XmlElement& parent, bool exportAll) const
{
    // Returns before the element is appended. An option that has values but no choice still writes
    // its id and name.
    if (m_values.isEmpty())
        return;
    XmlElement option = parent.AppendElement("option");
    option.SetAttribute("id", QString::number(m_id));
    option.AppendElement("name", m_name);
    for (const ConsumablesItemOptionValue& value : m_values) {
        if (exportAll || value.IsSelected)
            value.SaveToXML(option);
    }
}

bool ConsumablesItemOption::IsSameAs(const QList<ConsumablesItemOption>& options) const
{
    for (const ConsumablesItemOption& other : options) {
        // Two options with nothing chosen both answer -1 and so count as the same.
        if (other.Name().compare(m_name, Qt::CaseInsensitive) == 0)
            return other.OptionSelected() == OptionSelected();
    }
    return false;
}

void ConsumablesItemOption::Set(qint32 id, const QString& name, const QList<ConsumablesItemOptionValue>& values)
{
    m_id = id;
    m_name = name;
    m_values = values;
}

} // namespace Consumables
