// The order preview's address chooser, "Consumables Billing Addresses": every stored address in a
// delivery list and a billing list, Add, Edit and Delete, and "Use", enabled once both lists have
// a choice, which hands both addresses back.
#pragma once

#include "consumables/ConsumablesAddrEditorModel.h"

#include <QDialog>

class QPushButton;
class RButton;

namespace Consumables {

class ConsumablesOrderAddrList;

class ConsumablesAddrEditor : public QDialog
{
public:
    // Edits one address for Add and Edit; the copy after Ok, nothing after Cancel.
    using EditAddress = ConsumablesAddrEditorModel::EditAddress;

    explicit ConsumablesAddrEditor(QWidget* parent = nullptr, EditAddress edit = {});

    // Shows the lists; True after "Use", AddressInfo and BillingInfo then holding the choices.
    bool DoModal();
    // Reads the stored addresses into both lists.
    void Fill();
    const ConsumablesAddrEditorModel& Model() const { return m_model; }

private:
    void Reload();
    void ShowUse();

    ConsumablesAddrEditorModel m_model;
    ConsumablesOrderAddrList* m_delivery;
    ConsumablesOrderAddrList* m_billing;
    QPushButton* m_use;
};

} // namespace Consumables
