// The option tabs of the product on show: one tab per option with its values as option buttons
// or check boxes in columns, as the model lays them out. Selected and DeSelected carry the
// option's name and the value's id.
#pragma once

#include "consumables/ConsumablesOptionsListModel.h"

#include <QWidget>

class QAbstractButton;
class QTabWidget;

namespace Consumables {

class ConsumablesOptionsList : public QWidget
{
    Q_OBJECT

public:
    explicit ConsumablesOptionsList(QWidget* parent = nullptr);

    void Init(const ConsumablesItem& product);
    void Redraw();
    const ConsumablesOptionsListModel& Model() const { return m_model; }
    QTabWidget* Tabs() const { return m_tabs; }
    // The button or box of a value on a tab.
    QAbstractButton* Button(int tab, int control) const { return m_buttons.at(tab).at(control); }

signals:
    void Selected(const QString& optionGroup, qint32 optionTag);
    void DeSelected(const QString& optionGroup, qint32 optionTag);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowChecks();

    ConsumablesOptionsListModel m_model;
    QTabWidget* m_tabs;
    QList<QList<QAbstractButton*>> m_buttons;
};

} // namespace Consumables
