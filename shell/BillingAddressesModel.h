// The billing addresses of consumables orders as the settings dialog and the setup wizard keep
// them: every stored address, the one selected, and Add, Edit and Delete, each stored at once
// (Cancel of the holding window does not undo them). Delete asks nothing.
#pragma once

#include "consumables/ConsumablesOrderAddrInfo.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

class BillingAddressesModel
{
public:
    using Address = std::shared_ptr<Consumables::ConsumablesOrderAddrInfo>;
    // Edits an address (none for a new one) in the address editor; the edited copy after OK.
    using EditAddress = std::function<std::optional<Consumables::ConsumablesOrderAddrInfo>(
        const Consumables::ConsumablesOrderAddrInfo*)>;

    explicit BillingAddressesModel(EditAddress edit) : m_edit(std::move(edit)) {}

    // Every stored address in the database's order; nothing selected.
    void Fill();
    const QList<Address>& Addresses() const { return m_addresses; }
    // How many times the list was filled, so that a window knows when to show it again.
    int FillCount() const { return m_fills; }
    void Select(Address address) { m_selected = std::move(address); }
    const Address& Selected() const { return m_selected; }
    // Edit and Delete act on a selected address.
    bool HasSelection() const { return m_selected != nullptr; }

    // Each fills the list again when it has stored something. Edit without a selection starts a
    // new address; Delete without one only fills the list again.
    void Add();
    void Edit();
    void Delete();

private:
    void Store(const Consumables::ConsumablesOrderAddrInfo* address);

    EditAddress m_edit;
    QList<Address> m_addresses;
    Address m_selected;
    int m_fills = 0;
};
