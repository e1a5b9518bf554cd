// The fax order's preview window: Print, "Billing/Delivery Address", the shipping box and Close
// on a band across the top, and the order form below. Its model decides the caption, the
// shipping entries and whether Print is enabled.
#pragma once

#include "consumables/ConsumablesOrderPreviewModel.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace Consumables {

class ShopBrowser;

class ConsumablesOrderPreview : public QDialog
{
public:
    // Chooses the addresses; True when the user pressed "Use", with the two addresses chosen.
    using ChooseAddresses = std::function<bool(std::shared_ptr<ConsumablesOrderAddrInfo>& billing,
                                               std::shared_ptr<ConsumablesOrderAddrInfo>& delivery)>;

    explicit ConsumablesOrderPreview(QWidget* parent = nullptr, ChooseAddresses choose = {});

    // Fills the preview for the basket and shows it modally until Close.
    void ShowOrder(ConsumablesBasketViewerModel& viewer);
    // Fills the preview without showing it (tests and the shop's own checks).
    void Prepare(ConsumablesBasketViewerModel& viewer);
    const ConsumablesOrderPreviewModel& Model() const { return m_model; }
    ShopBrowser* OrderPreview() const { return m_browser; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowModel();
    void ChangeAddresses();

    ConsumablesOrderPreviewModel m_model;
    ChooseAddresses m_choose;
    QWidget* m_header;
    QPushButton* m_print;
    QPushButton* m_address;
    QComboBox* m_shipping;
    QPushButton* m_close;
    ShopBrowser* m_browser;
    bool m_filling = false;
};

} // namespace Consumables
