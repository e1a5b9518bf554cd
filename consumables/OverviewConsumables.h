// The shop window: the product menu on the left, the chosen product with its price, picture,
// description, options, quantity and "Add to basket" on the right, and the basket below with the
// on-line and the fax order. One at a time; menu commands of the main window do nothing here.
#pragma once

#include "consumables/ConsumablesCategory.h"
#include "consumables/OverviewConsumablesModel.h"
#include "consumables/PleaseWait.h"
#include "shell/SectionWindow.h"

#include <QWidget>

class InputBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Consumables {

class ConsumablesBasketViewer;
class ConsumablesMenu;
class ConsumablesOptionsList;
class ShopBrowser;

class OverviewConsumables : public QWidget, public SectionWindow
{
    Q_OBJECT

public:
    static const QString NoDataText;

    // The input box asks for the fax order's purchase-order number; the preview shows the fax
    // order of the basket (the order preview window when none is given).
    using ShowPreview = std::function<void(ConsumablesBasketViewerModel& basket)>;
    explicit OverviewConsumables(InputBox& input, QWidget* parent = nullptr, ShowPreview showPreview = {});
    ~OverviewConsumables() override;

    // Fills the menu from the shop (or its stored copy) and sets up the basket; the please-wait
    // window may be none.
    void Load(PleaseWait* pleaseWait);
    // Fills the menu from a catalogue already loaded.
    void LoadCatalogue(std::shared_ptr<ConsumablesCategoryList> catalogue);

    void MenuRequest(qint32& command) override;
    bool ShowsVisitorMenu() const override { return false; }
    bool ShowsStaffMenu() const override { return false; }
    bool ShowsNobody() const override { return true; }

    // Opens the shopping-cart address in the web browser when it is an http or https address.
    static bool OpenOnlineOrder(const QString& strURL);

    const OverviewConsumablesModel& Model() const { return m_model; }
    ConsumablesMenu* ProductMenu() const { return m_menu; }
    ConsumablesBasketViewer* BasketViewer() const { return m_basket; }

private:
    void ShowLoaded();
    void ProductChosen(const std::shared_ptr<ConsumablesItem>& item);
    void ReloadBasket();
    void ShowBoxes();
    void FaxOrder();

    InputBox& m_input;
    ShowPreview m_showPreview;
    ConsumablesMenu* m_menu;
    ConsumablesBasketViewer* m_basket;
    OverviewConsumablesModel m_model;
    QWidget* m_itemContainer;
    QLabel* m_itemTitle;
    QLabel* m_itemPrice;
    QLabel* m_itemPreview;
    ShopBrowser* m_itemDescription;
    ConsumablesOptionsList* m_itemOptions;
    QWidget* m_itemBasket;
    QLineEdit* m_quantity;
    QToolButton* m_up;
    QToolButton* m_down;
    QPushButton* m_add;
    QLineEdit* m_quotedPrice;
    QLabel* m_noData;
    // While the window shows a line, the option controls' first choices are its own.
    bool m_reloading = false;
};

} // namespace Consumables
