/*
 * Turns a product's options into panels of controls and keeps their checked state. Init and Click
 * both change checks through SetChecked, which also makes the report, so a choice made here and
 * one made by the user look alike to the receiver. FlowColumns stands apart: it uses no member and
 * writes only the rectangles of the list it is given.
 */
#include "consumables/ConsumablesOptionsListModel.h"

namespace Consumables {

namespace {

constexpr qint32 Margin = 100;
constexpr qint32 Spacing = 100;
constexpr qint32 ButtonGlyph = 500;

} // namespace

void ConsumablesOptionsListModel::Init(const ConsumablesItem& product)
{
    Clear();
    for (const ConsumablesItemOption& option : product.Options()) {
        Panel panel{option.Name(), {}};
        QList<Control> checkBoxes;
        int toSelect = 0;
        QList<int> ticked;
        for (const ConsumablesItemOptionValue& value : option.ValueList()) {
            const QString caption = value.Name() + u' ' + value.PriceFormatted(true);
            if (value.DisplayAsType() == ConsumablesItemOptionValue::CheckBox) {
                if (value.IsSelected)
                    ticked.append(checkBoxes.size());
                // The control starts unchecked even when the value is marked, since SetChecked
                // below ticks and reports it.
                checkBoxes.append({true, caption, value.Id(), false, {}});
            } else {
                if (value.IsSelected)
                    toSelect = panel.controls.size();
                panel.controls.append({false, caption, value.Id(), false, {}});
            }
        }
        // Counted before the boxes are appended, this is also the index of the first box: with
        // three option buttons, box 1 is control 4.
        const int radios = panel.controls.size();
        panel.controls.append(checkBoxes);
        m_panels.append(panel);
        const int index = m_panels.size() - 1;
        // A box ticked from the stored choice is reported like a click, as is every choice made
        // here, so the basket line starts with all of them.
        for (int box : ticked)
            SetChecked(index, radios + box, true);
        if (radios > 0)
            SetChecked(index, toSelect, true);
        if (!checkBoxes.isEmpty() && ticked.isEmpty())
            SetChecked(index, radios, true);
    }
}

void ConsumablesOptionsListModel::Click(int panel, int control)
{
    const Control& clicked = m_panels.at(panel).controls.at(control);
    // An option button cannot be clicked off, and clicking the chosen one reports it again.
    SetChecked(panel, control, clicked.checkBox ? !clicked.checked : true);
}

void ConsumablesOptionsListModel::SetChecked(int panel, int control, bool checked)
{
    QList<Control>& controls = m_panels[panel].controls;
    Control& target = controls[control];
    // Only the option buttons of this panel give way to each other. The one that loses its check
    // is not reported; the receiver hears just of the new choice.
    if (!target.checkBox) {
        for (Control& other : controls) {
            if (!other.checkBox)
                other.checked = false;
        }
    }
    target.checked = checked;
    m_report(checked, m_panels.at(panel).caption, target.tag);
}

// With a control height of 300 and a panel height of 1200 the limit is 800, so the tops run 100,
// 500, 900 and the fourth control opens a new column. If the widest caption so far is 700, that
// column starts at 100 + 700 + 500 = 1300.
void ConsumablesOptionsListModel::FlowColumns(QList<Control>& controls,
                                              const std::function<qint32(const QString&)>& textWidth,
                                              qint32 controlHeight, qint32 panelHeight)
{
    qint32 left = Margin;
    qint32 top = Margin;
    qint32 rightMost = 0;
    for (Control& control : controls) {
        control.rect = {left, top, textWidth(control.caption) + ButtonGlyph, controlHeight};
        rightMost = std::max(rightMost, control.rect.Right());
        if (top < panelHeight - controlHeight - Margin) {
            top += controlHeight + Spacing;
        } else {
            top = Margin;
            left = rightMost;
        }
    }
}

} // namespace Consumables
