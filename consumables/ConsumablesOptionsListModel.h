// The option tabs of the product on show without their widgets: one tab per option, captioned
// with its name, holding its values as option buttons or check boxes captioned with the value's
// name and price change, the first choices made when a product is shown, the choices and
// withdrawn ticks reported with the option's name, and the values flowing down in columns.
#pragma once

#include "consumables/ConsumablesItem.h"
#include "consumables/TwipsRect.h"

#include <functional>

namespace Consumables {

class ConsumablesOptionsListModel
{
public:
    struct Control
    {
        bool checkBox = false;
        QString caption;
        qint32 tag = 0;
        bool checked = false;
        TwipsRect rect;
    };
    struct Panel
    {
        QString caption;
        // The option buttons, then the check boxes, each in value order.
        QList<Control> controls;
    };

    // A value chosen or ticked (selected True), or a tick taken off, with the option's name.
    using Report = std::function<void(bool selected, const QString& optionGroup, qint32 optionTag)>;

    explicit ConsumablesOptionsListModel(Report report) : m_report(std::move(report)) {}

    // Replaces the tabs by the product's options; each option starts with a value chosen (the
    // last marked option button, else the first; the marked check boxes, else the first), and
    // every first choice is reported.
    void Init(const ConsumablesItem& product);
    void Clear() { m_panels.clear(); }
    const QList<Panel>& Panels() const { return m_panels; }
    // The tab strip shows only while there is an option.
    bool TabsVisible() const { return !m_panels.isEmpty(); }

    // The user clicked a control: an option button is chosen, a check box toggles.
    void Click(int panel, int control);

    // Places a panel's controls in columns: each control as wide as its caption plus 500,
    // below the previous one while it fits, else at the top of a new column that starts at the
    // right edge of the widest control so far.
    static void FlowColumns(QList<Control>& controls, const std::function<qint32(const QString&)>& textWidth,
                            qint32 controlHeight, qint32 panelHeight);

private:
    void SetChecked(int panel, int control, bool checked);

    Report m_report;
    QList<Panel> m_panels;
};

} // namespace Consumables
