/*
 * Shows the stored addresses twice, as a delivery list and a billing list, and passes whatever is
 * picked in either to m_model, which holds the two choices. The picture buttons each run one model
 * action and rebuild both lists only if it reports a change. Whether "Use" can be pressed is asked
 * of the model again after each pick and each action. DoModal fills the lists before the window
 * appears, and "Use" closes it only when the model could load both chosen records.
 */
#include "consumables/ConsumablesAddrEditor.h"

#include "consumables/ConsumablesAddrItemEditor.h"
#include "consumables/ConsumablesOrderAddrList.h"
#include "controls/RButton.h"
#include "foundation/PlainText.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace Consumables {

namespace {

// A fresh item editor for every use, so that each starts from the address it is given.
std::optional<ConsumablesOrderAddrInfo> EditInDialog(QWidget* parent, const ConsumablesOrderAddrInfo* address)
{
    ConsumablesAddrItemEditor editor(parent);
    if (!editor.DoModal(address))
        return std::nullopt;
    // The address is copied out here because the editor, and the address inside it, end with this
    // function.
    return editor.AddrInfo();
}

} // namespace

// Without an edit function from the caller, the model gets one that opens the item editor on top
// of this window. It captures this, which is sound because the model is a member and ends with the
// dialog.
ConsumablesAddrEditor::ConsumablesAddrEditor(QWidget* parent, EditAddress edit)
    : QDialog(parent), m_model(edit ? std::move(edit) : EditAddress([this](const ConsumablesOrderAddrInfo* address) {
          return EditInDialog(this, address);
      })),
      m_delivery(new ConsumablesOrderAddrList(this)), m_billing(new ConsumablesOrderAddrList(this)),
      m_use(new QPushButton(QStringLiteral("Use"), this))
{
    setWindowTitle(ConsumablesAddrEditorModel::Title);
    resize(760, 480);
    m_delivery->setObjectName(QStringLiteral("AddressList"));
    m_billing->setObjectName(QStringLiteral("BillingAddressList"));
    m_use->setObjectName(QStringLiteral("UseAddress"));
    // No choice exists until a list reports one, so the button starts disabled.
    m_use->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(PlainLabel(QStringLiteral("Select the delivery address to use on the order:"), this), 0, 0);
    grid->addWidget(PlainLabel(QStringLiteral("Select the billing address to use on the order:"), this), 0, 1);
    grid->addWidget(m_delivery, 1, 0);
    grid->addWidget(m_billing, 1, 1);
    grid->setRowStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    // One row for each picture button, in their order from the left. The member pointer lets a
    // single loop wire them all, so a new action needs only a row here and a model method that
    // returns whether the addresses changed.
    const struct
    {
        const char* name;
        const char* tip;
        QStyle::StandardPixmap picture;
        bool (ConsumablesAddrEditorModel::*action)();
    } pictureButtons[] = {
        {"bAdd", "Add new billing address", QStyle::SP_FileDialogNewFolder, &ConsumablesAddrEditorModel::Add},
        {"bEdit", "Edit Billing Address", QStyle::SP_FileDialogDetailedView, &ConsumablesAddrEditorModel::Edit},
        {"bDelete", "Delete selected billing address", QStyle::SP_TrashIcon, &ConsumablesAddrEditorModel::Delete},
    };
    for (const auto& spec : pictureButtons) {
        auto* button = new RButton(this);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setToolTip(QString::fromLatin1(spec.tip));
        button->SetPicture(style()->standardIcon(spec.picture).pixmap(24, 24));
        // Copied out of the row because the table is local to the constructor, while the click
        // comes after it has returned.
        const auto action = spec.action;
        connect(button, &RButton::Click, this, [this, action] {
            // A cancelled action leaves the lists as they are. ShowUse runs in either case, since
            // Delete may have cleared a choice.
            if ((m_model.*action)())
                Reload();
            ShowUse();
        });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_use);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    connect(m_delivery, &ConsumablesOrderAddrList::AddressSelected, this, [this](auto address) {
        m_model.DeliverySelected(std::move(address));
        ShowUse();
    });
    connect(m_billing, &ConsumablesOrderAddrList::AddressSelected, this, [this](auto address) {
        m_model.BillingSelected(std::move(address));
        ShowUse();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_use, &QPushButton::clicked, this, [this] {
        // When a chosen record can no longer be loaded, the window stays open for another pick.
        // The button is set last, so that it follows the choices as they stand after the lists are
        // rebuilt.
        if (m_model.Use()) {
            accept();
            return;
        }
        Reload();
        ShowUse();
    });
}

bool ConsumablesAddrEditor::DoModal()
{
    Fill();
    return exec() == QDialog::Accepted;
}

void ConsumablesAddrEditor::Fill()
{
    m_model.Reload();
    Reload();
}

// Fills both lists from the addresses the model already holds and does not read the database. The
// model has to be reloaded first, which Fill does itself and Add, Edit and Delete do before they
// return true.
void ConsumablesAddrEditor::Reload()
{
    for (ConsumablesOrderAddrList* list : {m_delivery, m_billing}) {
        list->Clear();
        for (const ConsumablesAddrEditorModel::Address& address : m_model.Addresses())
            list->Add(*address, true);
        list->Redraw();
    }
}

void ConsumablesAddrEditor::ShowUse()
{
    m_use->setEnabled(m_model.CanUse());
}

} // namespace Consumables
