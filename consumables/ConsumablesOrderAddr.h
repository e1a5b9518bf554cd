// One address tile: the contact name in bold, the company and address lines, and the billing
// flag read-only; white, or the highlight colour while selected. A click selects it, a
// double-click asks its list to use it.
#pragma once

#include "consumables/ConsumablesOrderAddrInfo.h"

#include <QWidget>

class QCheckBox;
class QLabel;

namespace Consumables {

class ConsumablesOrderAddr : public QWidget
{
    Q_OBJECT

public:
    explicit ConsumablesOrderAddr(QWidget* parent = nullptr);

    // Shows the address; the height the tile needs for it, in pixels.
    int Init(const ConsumablesOrderAddrInfo& address);
    // Empties both texts and clears the billing flag; the tile is drawn again.
    void Clear();
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    bool IsBillingAddress() const;

signals:
    void AddressSelected();
    void AddressDblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_name;
    QLabel* m_info;
    QCheckBox* m_billing;
    bool m_selected = false;
};

} // namespace Consumables
