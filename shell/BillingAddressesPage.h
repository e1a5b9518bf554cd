// The billing addresses of the settings dialog's Addresses tab and of the setup wizard's
// Addresses page: the address tiles and the buttons "Add new billing address", "Edit Billing
// Address" and "Delete selected billing address" over a BillingAddressesModel. A double-click on
// a tile selects it and edits it.
#pragma once

#include "shell/BillingAddressesModel.h"

#include <QWidget>

class RButton;

namespace Consumables {
class ConsumablesOrderAddrList;
}

class BillingAddressesPage : public QWidget
{
public:
    // With buttonsFollowSelection, Edit and Delete are enabled only while an address is selected.
    // Without edit, the address editor edits.
    explicit BillingAddressesPage(bool buttonsFollowSelection, QWidget* parent = nullptr,
                                  BillingAddressesModel::EditAddress edit = {});

    // Reads the stored addresses into the tiles.
    void Fill();
    BillingAddressesModel& Model() { return m_model; }

private:
    void ShowModel();
    void Run(void (BillingAddressesModel::*action)());

    BillingAddressesModel m_model;
    bool m_followSelection;
    Consumables::ConsumablesOrderAddrList* m_list;
    RButton* m_edit = nullptr;
    RButton* m_delete = nullptr;
    int m_shownFill = -1;
};
