/*
 * Puts the preview model on screen and turns the user's choices into calls on it. Each action
 * follows the same path: the model changes the order and renders it to a file, then ShowModel
 * copies the model's whole state into the shipping box, the browser, the Print button and the
 * title. Prepare has to come before any other action, because it gives the model the basket that
 * the rest works on. The model keeps a pointer to that basket, so the basket must outlive its use
 * here.
 */
#include "consumables/ConsumablesOrderPreview.h"

#include "consumables/ConsumablesAddrEditor.h"
#include "consumables/ShopBrowser.h"
#include "foundation/LbxUtilsWebPrint.h"
#include "foundation/PlainText.h"
#include "foundation/Twips.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace Consumables {

namespace {

// The two addresses are assigned only when the dialog is confirmed; on cancel the caller's
// pointers stay as they were.
bool ChooseInDialog(QWidget* parent, std::shared_ptr<ConsumablesOrderAddrInfo>& billing,
                    std::shared_ptr<ConsumablesOrderAddrInfo>& delivery)
{
    ConsumablesAddrEditor chooser(parent);
    if (!chooser.DoModal())
        return false;
    billing = chooser.Model().BillingInfo;
    delivery = chooser.Model().AddressInfo;
    return true;
}

} // namespace

// The buttons and the box take m_header as their parent, so m_header has to stay declared before
// them in the class: members are initialised in declaration order.
ConsumablesOrderPreview::ConsumablesOrderPreview(QWidget* parent, ChooseAddresses choose)
    : QDialog(parent), m_choose(std::move(choose)), m_header(new QWidget(this)),
      m_print(new QPushButton(QStringLiteral("Print"), m_header)),
      m_address(new QPushButton(QStringLiteral("Billing/Delivery Address"), m_header)),
      m_shipping(new QComboBox(m_header)), m_close(new QPushButton(QStringLiteral("Close"), m_header)),
      m_browser(new ShopBrowser(this))
{
    // Without a chooser from the caller, the address dialog is used with this window as its
    // parent.
    if (!m_choose)
        m_choose = [this](auto& billing, auto& delivery) { return ChooseInDialog(this, billing, delivery); };
    setFixedSize(820, 760);
    m_header->setObjectName(QStringLiteral("Header"));
    m_print->setObjectName(QStringLiteral("DoPrint"));
    m_address->setObjectName(QStringLiteral("Address"));
    m_shipping->setObjectName(QStringLiteral("cboShippingList"));
    m_shipping->setMinimumWidth(240);
    m_close->setObjectName(QStringLiteral("CloseMe"));
    m_browser->setObjectName(QStringLiteral("OrderPreview"));
    auto* band = new QHBoxLayout(m_header);
    band->addWidget(m_print);
    band->addWidget(m_address);
    band->addWidget(PlainLabel(QStringLiteral("Shipping:"), m_header));
    band->addWidget(m_shipping);
    band->addStretch(1);
    // Leaves room before Close for the separator, which paintEvent draws in the middle of this
    // gap.
    band->addSpacing(Twips::ToPixelsX(100) * 2);
    band->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    // Without margins the header starts at the window's origin, and paintEvent relies on that.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_browser, 1);

    connect(m_print, &QPushButton::clicked, this, [this] { LbxUtils::PrintWebBrowser(m_browser, nullptr); });
    connect(m_address, &QPushButton::clicked, this, &ConsumablesOrderPreview::ChangeAddresses);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. The box is
    // filled in the order of the model's entries, so its index can be passed on unchanged.
    connect(m_shipping, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (m_filling || index < 0)
            return;
        m_model.ChooseShipping(index);
        ShowModel();
    });
}

void ConsumablesOrderPreview::Prepare(ConsumablesBasketViewerModel& viewer)
{
    m_model.ShowOrder(viewer);
    ShowModel();
}

// Blocks in the dialog's own event loop until the window is closed, so the basket need only live
// as long as this call when the window is not used again.
void ConsumablesOrderPreview::ShowOrder(ConsumablesBasketViewerModel& viewer)
{
    Prepare(viewer);
    exec();
}

void ConsumablesOrderPreview::ChangeAddresses()
{
    std::shared_ptr<ConsumablesOrderAddrInfo> billing;
    std::shared_ptr<ConsumablesOrderAddrInfo> delivery;
    // A cancelled choice leaves the order and the page as they are. Otherwise the new delivery
    // country can change the shipping options, so everything is shown again.
    if (!m_choose(billing, delivery))
        return;
    m_model.SetAddresses(std::move(billing), std::move(delivery));
    ShowModel();
}

// Rebuilds the controls from the model, and needs a basket in it since CanPrint and Caption read
// from there. m_filling makes the shipping handler ignore anything raised while the box is
// refilled. A selected position of -1, when there are no options, leaves the box without a current
// entry.
void ConsumablesOrderPreview::ShowModel()
{
    m_filling = true;
    m_shipping->clear();
    for (const ConsumablesOrderPreviewModel::ShippingEntry& entry : m_model.ShippingEntries())
        m_shipping->addItem(entry.text, entry.id);
    m_shipping->setCurrentIndex(m_model.SelectedShipping());
    m_filling = false;
    m_browser->ShowFile(m_model.PreviewFile());
    m_print->setEnabled(m_model.CanPrint());
    setWindowTitle(m_model.Caption());
}

void ConsumablesOrderPreview::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The band in the 3-D colours, with a separator 100 twips left of Close.
    QPainter painter(this);
    // The header is a plain widget that fills no background of its own, so what the dialog paints
    // beneath it shows through.
    const QRect band = m_header->geometry();
    painter.fillRect(band, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(band.topLeft(), band.topRight());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(band.bottomLeft(), band.bottomRight());
    painter.setPen(palette().color(QPalette::Shadow));
    // The position of Close is relative to the header and the painter's is relative to the dialog;
    // they agree because the header lies at the origin. 100 twips are about 7 pixels at 96 dpi.
    const int x = m_close->geometry().left() - Twips::ToPixelsX(100);
    const int inset = Twips::ToPixelsY(50);
    painter.drawLine(x, band.top() + inset, x, band.bottom() - inset);
}

} // namespace Consumables
