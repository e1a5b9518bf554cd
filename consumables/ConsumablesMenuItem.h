// One entry of the product menu on screen: it paints the artwork of the look its model shows
// (the selected strip pale yellow to orange), the product's picture and the caption, lights up
// while the mouse is over it and raises Click for a product entry.
#pragma once

#include "consumables/ConsumablesMenuItemModel.h"
#include "controls/HoverControl.h"

namespace Consumables {

class ConsumablesMenuItem : public HoverControl
{
    Q_OBJECT

public:
    ConsumablesMenuItem(ConsumablesMenuItemModel& model, QWidget* parent);

    ConsumablesMenuItemModel& Model() { return m_model; }
    // Lays the parts out for the current size and repaints.
    void Redraw();
    // Shows the model's Down flag.
    void ShowDown();

signals:
    void EntryClicked();

protected:
    void LookChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont CaptionFont() const;

    ConsumablesMenuItemModel& m_model;
};

} // namespace Consumables
