/*
 * Draws the basket that m_model holds and turns clicks into model calls and signals. Each row
 * carries its line's key, and that key leads from a selected or clicked row back to the line.
 * Redraw(true) rebuilds the rows, caption and total from the model, while Redraw(false) only sets
 * the order and Remove buttons. The selection runs both ways: the user's pick goes into the model,
 * and a rebuild selects the row again from the model's id.
 */
#include "consumables/ConsumablesBasketViewer.h"

#include "controls/RButton.h"
#include "foundation/PlainText.h"
#include "shell/InputBox.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

namespace Consumables {

// The input box is kept by reference and used at a later click, so it must outlive this panel.
ConsumablesBasketViewer::ConsumablesBasketViewer(InputBox& input, QWidget* parent)
    : QWidget(parent), m_input(input), m_header(PlainLabel(QStringLiteral("Shopping Cart"), this)),
      m_basket(new QTreeWidget(this)), m_totalLabel(PlainLabel(QStringLiteral("Total:"), this)),
      m_totalPrice(new QLineEdit(QStringLiteral("0.00"), this)),
      m_previewOrder(new QPushButton(QStringLiteral("Order by Fax"), this)),
      m_orderOnline(new QPushButton(QStringLiteral("Order Online"), this)), m_remove(new RButton(this))
{
    setObjectName(QStringLiteral("BasketViewer"));
    m_header->setObjectName(QStringLiteral("Header"));
    m_basket->setObjectName(QStringLiteral("Basket"));
    m_totalPrice->setObjectName(QStringLiteral("TotalPrice"));
    m_previewOrder->setObjectName(QStringLiteral("PreviewOrder"));
    m_orderOnline->setObjectName(QStringLiteral("OrderOnline"));
    m_remove->setObjectName(QStringLiteral("bRemove"));
    QFont headerFont(QStringLiteral("Tahoma"));
    headerFont.setBold(true);
    m_header->setFont(headerFont);
    m_totalPrice->setReadOnly(true);
    m_totalPrice->setAlignment(Qt::AlignRight);
    m_totalPrice->setMaximumWidth(100);
    m_remove->SetPicture(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(16, 16));
    m_remove->setToolTip(QStringLiteral("Remove"));
    m_basket->setRootIsDecorated(false);
    m_basket->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Cost")});
    // Switched off so that only the title column takes up spare width; otherwise the last column,
    // the cost, would stretch as well.
    m_basket->header()->setStretchLastSection(false);
    m_basket->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A whole-number division, which makes the cost column 66 pixels wide.
    m_basket->header()->resizeSection(1, 1000 / 15);

    auto* top = new QHBoxLayout;
    top->addWidget(m_header, 1);
    top->addWidget(m_remove);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_previewOrder);
    bottom->addWidget(m_orderOnline);
    bottom->addStretch(1);
    bottom->addWidget(m_totalLabel);
    bottom->addWidget(m_totalPrice);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_basket, 1);
    layout->addLayout(bottom);

    // The address is built at the moment of the click, so it holds the lines and quantities as
    // they are then.
    connect(m_orderOnline, &QPushButton::clicked, this, [this] { emit OnlineOrder(m_model.OnlineOrderAddress()); });
    connect(m_previewOrder, &QPushButton::clicked, this, [this] {
        // The model stores the answer in any case, but an empty one ends here without a FaxOrder
        // signal.
        if (m_model.EnterPONumber(
                m_input.Ask(ConsumablesBasketViewerModel::FaxPrompt, ConsumablesBasketViewerModel::FaxPromptTitle)))
            emit FaxOrder();
    });
    connect(m_remove, &RButton::Click, this, &ConsumablesBasketViewer::Remove);
    // A double click begins with an ordinary click, so listeners receive Click before DblClick.
    connect(m_basket, &QTreeWidget::itemClicked, this, [this] { RowClicked(false); });
    connect(m_basket, &QTreeWidget::itemDoubleClicked, this, [this] { RowClicked(true); });
    connect(m_basket, &QTreeWidget::itemSelectionChanged, this, &ConsumablesBasketViewer::SelectionChanged);
}

void ConsumablesBasketViewer::Init()
{
    m_model.Init();
    Redraw(true);
}

void ConsumablesBasketViewer::Redraw(bool refreshData)
{
    if (refreshData) {
        // The model keeps the selection; rebuilding the rows does not change it.
        const QSignalBlocker rebuilding(m_basket);
        // With signals on, clearing the rows would run SelectionChanged, which resets the model's
        // selected id, and no row could be selected again below.
        m_basket->clear();
        // The model counts its lines from 1, so the last one is at Count().
        for (int index = 1; index <= m_model.Count(); ++index) {
            const ConsumablesBasketViewerModel::Line line = m_model.Item(index);
            auto* row = new QTreeWidgetItem(
                m_basket, {ConsumablesBasketViewerModel::RowText(*line), line->PriceAsFormattedString()});
            // The key is stored rather than the row's position, because positions shift when an
            // earlier line is removed.
            row->setData(0, Qt::UserRole, ConsumablesBasketViewerModel::RowKey(*line));
            row->setTextAlignment(1, Qt::AlignRight);
            if (line->Id() == m_model.SelectedId())
                row->setSelected(true);
        }
        m_header->setText(m_model.HeaderCaption());
        m_totalPrice->setText(m_model.TotalText());
    }
    // Outside the block above, so that the buttons follow the model even when the rows are left
    // alone.
    m_previewOrder->setEnabled(m_model.CanOrderByFax());
    m_remove->SetEnabled(m_model.CanRemove());
}

void ConsumablesBasketViewer::SelectionChanged()
{
    // However the row was chosen (mouse or keys), the model's selected line follows it.
    const QList<QTreeWidgetItem*> selected = m_basket->selectedItems();
    // Reset first, so that an empty selection leaves no line chosen in the model. With a row
    // selected, ClickRow then sets the id again if the key still names a line.
    m_model.SetSelectedId(0);
    if (!selected.isEmpty())
        m_model.ClickRow(selected.first()->data(0, Qt::UserRole).toString());
    m_remove->SetEnabled(m_model.CanRemove());
}

void ConsumablesBasketViewer::Remove()
{
    if (!m_model.CanRemove())
        return;
    // The result is taken after the removal and decides which one of the two signals goes out. A
    // directly connected listener already finds the line gone from the model, while the list still
    // shows its row until the Redraw below.
    const ConsumablesBasketViewerModel::AfterRemove after = m_model.RemoveSelected();
    if (after == ConsumablesBasketViewerModel::AfterRemove::EmptyBasket)
        emit EmptyBasket();
    else
        emit BasketChanged();
    Redraw(true);
}

// Reads the row from the selection and not from the click itself, so a click that leaves nothing
// selected sends no signal. The same holds when the row's key no longer names a line in the model.
void ConsumablesBasketViewer::RowClicked(bool doubleClick)
{
    const QList<QTreeWidgetItem*> selected = m_basket->selectedItems();
    if (selected.isEmpty())
        return;
    const ConsumablesBasketViewerModel::Line line =
        m_model.ClickRow(selected.first()->data(0, Qt::UserRole).toString());
    if (!line)
        return;
    if (doubleClick)
        emit DblClick(line);
    else
        emit Click(line);
}

} // namespace Consumables
