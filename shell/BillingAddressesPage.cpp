/*
 * Joins the address tiles and three buttons to the model. The tiles' signals set the model's
 * selection, clicks and double-clicks run a model action, and both ways end in ShowModel, which
 * brings the window into line with the model. The constructor reads no addresses, so Fill has to
 * be called before the stored ones appear.
 */
#include "shell/BillingAddressesPage.h"

#include "consumables/ConsumablesAddrItemEditor.h"
#include "consumables/ConsumablesOrderAddrList.h"
#include "controls/RButton.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

using Consumables::ConsumablesOrderAddrInfo;

BillingAddressesPage::BillingAddressesPage(bool buttonsFollowSelection, QWidget* parent,
                                           BillingAddressesModel::EditAddress edit)
    : QWidget(parent),
      m_model(edit ? std::move(edit)
                   : BillingAddressesModel::EditAddress(
                         [this](const ConsumablesOrderAddrInfo* address) -> std::optional<ConsumablesOrderAddrInfo> {
                             // An editor is made for each call and lives only until its result has
                             // been taken.
                             Consumables::ConsumablesAddrItemEditor editor(this);
                             if (!editor.DoModal(address))
                                 return std::nullopt;
                             return editor.AddrInfo();
                         })),
      m_followSelection(buttonsFollowSelection), m_list(new Consumables::ConsumablesOrderAddrList(this))
{
    m_list->setObjectName(QStringLiteral("AddressList"));
    auto* buttons = new QVBoxLayout;
    // One row for each button. The last column names the field through which ShowModel later
    // enables or disables the button; it is null for Add, which needs no selection.
    const struct
    {
        const char* name;
        const char* tip;
        QStyle::StandardPixmap picture;
        void (BillingAddressesModel::*action)();
        RButton** kept;
    } specs[] = {
        {"bAdd", "Add new billing address", QStyle::SP_FileDialogNewFolder, &BillingAddressesModel::Add, nullptr},
        {"bEdit", "Edit Billing Address", QStyle::SP_FileDialogDetailedView, &BillingAddressesModel::Edit, &m_edit},
        {"bDelete", "Delete selected billing address", QStyle::SP_TrashIcon, &BillingAddressesModel::Delete, &m_delete},
    };
    for (const auto& spec : specs) {
        auto* button = new RButton(this);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setToolTip(QString::fromLatin1(spec.tip));
        button->SetPicture(style()->standardIcon(spec.picture).pixmap(24, 24));
        // The lambda holds its own copy of the action, because the table is gone by the time a
        // button is clicked.
        connect(button, &RButton::Click, this, [this, action = spec.action] { Run(action); });
        buttons->addWidget(button);
        if (spec.kept)
            *spec.kept = button;
    }
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    connect(m_list, &Consumables::ConsumablesOrderAddrList::AddressSelected, this, [this](auto address) {
        m_model.Select(std::move(address));
        ShowModel();
    });
    connect(m_list, &Consumables::ConsumablesOrderAddrList::AddressDblClick, this, [this](auto address) {
        // Selecting comes first, as Edit works on the model's selection and not on the tile that
        // was clicked.
        m_model.Select(std::move(address));
        Run(&BillingAddressesModel::Edit);
    });
}

void BillingAddressesPage::Fill()
{
    m_model.Fill();
    ShowModel();
}

void BillingAddressesPage::Run(void (BillingAddressesModel::*action)())
{
    (m_model.*action)();
    ShowModel();
}

void BillingAddressesPage::ShowModel()
{
    // Tiles are rebuilt only after a new fill, so selecting one or cancelling the editor leaves
    // them as they are. The shown number starts at -1 and the model's count at 0, so the first
    // call always builds them.
    if (m_shownFill != m_model.FillCount()) {
        m_shownFill = m_model.FillCount();
        m_list->Clear();
        for (const BillingAddressesModel::Address& address : m_model.Addresses())
            m_list->Add(*address, true);
        m_list->Redraw();
    }
    const bool enabled = !m_followSelection || m_model.HasSelection();
    m_edit->setEnabled(enabled);
    m_delete->setEnabled(enabled);
}
