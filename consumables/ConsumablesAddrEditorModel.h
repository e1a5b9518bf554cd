// The order preview's address chooser and the one-address editor without their windows. The
// chooser lists every stored address for delivery and for billing, keeps the two choices, adds,
// edits and deletes addresses and on "Use" hands back both addresses, remembered as the site's
// delivery and billing defaults. The editor works on a copy of an address with the sales regions
// as its country list and never writes to the database.
#pragma once

#include "consumables/ConsumablesOrderAddrInfo.h"

#include <functional>
#include <memory>

namespace Consumables {

class ConsumablesAddrItemEditorModel
{
public:
    // The address to edit: a copy of the given one, or a new one for none. The countries are
    // the regions in the database's order; the selected one is the region's by name, the first
    // when the address has no region name or the name is not in the list, none without regions.
    void Begin(const ConsumablesOrderAddrInfo* address);
    ConsumablesOrderAddrInfo AddrInfo;
    const RegionalSettingsList& Regions() const { return m_regions; }
    int CountryIndex() const { return m_countryIndex; }

    struct Texts
    {
        QString Name, CompanyName, Address1, Address2, City, State, PostCode;
    };
    // Ok: the texts exactly as typed and the region of the chosen country, loaded afresh; with
    // no country chosen the region is left empty.
    void Ok(const Texts& texts, int countryIndex);

private:
    RegionalSettingsList m_regions;
    int m_countryIndex = -1;
};

class ConsumablesAddrEditorModel
{
public:
    using Address = std::shared_ptr<ConsumablesOrderAddrInfo>;
    // Edits an address (none for a new one); the edited copy, or nothing when cancelled.
    using EditAddress = std::function<std::optional<ConsumablesOrderAddrInfo>(const ConsumablesOrderAddrInfo*)>;

    static const QString Title;
    static const QString DeleteQuestion;

    explicit ConsumablesAddrEditorModel(EditAddress edit) : m_edit(std::move(edit)) {}

    // Every stored address, in the database's order; both lists show them.
    void Reload();
    const QList<Address>& Addresses() const { return m_addresses; }

    // What the delivery list and the billing list last reported (none for a cleared selection).
    void DeliverySelected(Address address) { m_delivery = std::move(address); }
    void BillingSelected(Address address) { m_billing = std::move(address); }
    const Address& DeliveryChoice() const { return m_delivery; }
    const Address& BillingChoice() const { return m_billing; }
    bool CanUse() const { return m_delivery && m_billing; }

    // Add saves a new address, Edit the delivery choice (nothing without one); True when an
    // address was saved and the lists reloaded.
    bool Add();
    bool Edit();
    // Asks first; on Yes deletes the delivery choice's record, clears every choice that names it
    // and reloads. True when it deleted.
    bool Delete();
    // Loads both chosen records and remembers them as the defaults. False, with that choice
    // cleared and the lists reloaded, when a chosen record has gone meanwhile.
    bool Use();
    Address AddressInfo = std::make_shared<ConsumablesOrderAddrInfo>();
    Address BillingInfo = std::make_shared<ConsumablesOrderAddrInfo>();

private:
    EditAddress m_edit;
    QList<Address> m_addresses;
    Address m_delivery;
    Address m_billing;
};

} // namespace Consumables
