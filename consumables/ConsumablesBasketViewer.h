// The shopping-cart panel: the basket's lines in a list (rows "K" and the line's id), the net
// total, "Order by Fax", "Order Online" and the Remove picture button. It shows what its model
// answers; the window hears of orders, clicks and removals through its signals.
#pragma once

#include "consumables/ConsumablesBasketViewerModel.h"

#include <QWidget>

class InputBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class RButton;

namespace Consumables {

class ConsumablesBasketViewer : public QWidget
{
    Q_OBJECT

public:
    // The input box asks for the purchase-order number.
    ConsumablesBasketViewer(InputBox& input, QWidget* parent = nullptr);

    ConsumablesBasketViewerModel& Model() { return m_model; }
    // Empties the basket and sets up the list and buttons.
    void Init();
    // Adds, changes or removes the line; Redraw(true) shows it.
    void Update(const ConsumablesBasketViewerModel::Line& line) { m_model.Update(line); }
    void Redraw(bool refreshData);
    QTreeWidget* Basket() const { return m_basket; }

signals:
    void OnlineOrder(const QString& strURL);
    void FaxOrder();
    void EmptyBasket();
    void Click(std::shared_ptr<Consumables::ConsumablesBasketItem> itemData);
    void DblClick(std::shared_ptr<Consumables::ConsumablesBasketItem> itemData);
    void BasketChanged();

private:
    void Remove();
    void SelectionChanged();
    void RowClicked(bool doubleClick);

    InputBox& m_input;
    ConsumablesBasketViewerModel m_model;
    QLabel* m_header;
    QTreeWidget* m_basket;
    QLabel* m_totalLabel;
    QLineEdit* m_totalPrice;
    QPushButton* m_previewOrder;
    QPushButton* m_orderOnline;
    RButton* m_remove;
};

} // namespace Consumables
