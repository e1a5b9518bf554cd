/*
 * Holds the rules behind the two address windows. For the single address, Begin prepares a working
 * copy and loads the regions, and Ok writes the typed values into that copy, so Begin has to come
 * first. The chooser gets an edited copy from m_edit, saves it and reads the whole list again,
 * while the two choices are kept apart from that list. Use loads both choices by id before it
 * stores either as a default.
 */
#include "consumables/ConsumablesAddrEditorModel.h"

#include "database/LbxDatabase.h"
#include "foundation/RUtilsMessages.h"

namespace Consumables {

void ConsumablesAddrItemEditorModel::Begin(const ConsumablesOrderAddrInfo* address)
{
    AddrInfo = ConsumablesOrderAddrInfo();
    if (address)
        AddrInfo.Copy(*address);
    m_regions.Clear();
    m_regions.Init();
    m_countryIndex = m_regions.Count() > 0 ? 0 : -1;
    const QString name = AddrInfo.Country.Name();
    // Regions are counted from 1 and the country index from 0, so a name found at item 3 gives
    // index 2. An empty name skips the search and leaves the preset index.
    for (int index = 1; !name.isEmpty() && index <= m_regions.Count(); ++index) {
        if (m_regions.Items(index)->Name() == name) {
            m_countryIndex = index - 1;
            break;
        }
    }
}

void ConsumablesAddrItemEditorModel::Ok(const Texts& texts, int countryIndex)
{
    AddrInfo.Name = texts.Name;
    AddrInfo.CompanyName = texts.CompanyName;
    AddrInfo.Address1 = texts.Address1;
    AddrInfo.Address2 = texts.Address2;
    AddrInfo.City = texts.City;
    AddrInfo.State = texts.State;
    AddrInfo.PostCode = texts.PostCode;
    // With five regions the valid indexes are 0 to 4, and 4 picks item 5; -1 or 5 empties the
    // region.
    if (countryIndex >= 0 && countryIndex < m_regions.Count())
        AddrInfo.Country.Init(m_regions.Items(countryIndex + 1)->Id());
    else
        AddrInfo.Country = RegionalSettings();
}

const QString ConsumablesAddrEditorModel::Title = QStringLiteral("Consumables Billing Addresses");
const QString ConsumablesAddrEditorModel::DeleteQuestion = QStringLiteral("Delete the selected address?");

void ConsumablesAddrEditorModel::Reload()
{
    m_addresses = ConsumablesOrderAddrInfo::LoadAll();
}

bool ConsumablesAddrEditorModel::Add()
{
    std::optional<ConsumablesOrderAddrInfo> added = m_edit(nullptr);
    if (!added)
        return false;
    added->Save();
    Reload();
    return true;
}

bool ConsumablesAddrEditorModel::Edit()
{
    if (!m_delivery)
        return false;
    std::optional<ConsumablesOrderAddrInfo> edited = m_edit(m_delivery.get());
    if (!edited)
        return false;
    edited->Save();
    // Reload replaces the list but not the object this choice points at, so the new values are
    // copied into it.
    m_delivery->Copy(*edited);
    Reload();
    return true;
}

bool ConsumablesAddrEditorModel::Delete()
{
    if (!m_delivery || !RUtils::AskYesNo(DeleteQuestion, Title))
        return false;
    // Taken first, so that the comparisons below do not depend on what Delete leaves in the
    // object.
    const qint32 id = m_delivery->RecordId();
    m_delivery->Delete(id);
    // The same address can be chosen in both lists, so both choices are compared.
    for (Address* choice : {&m_delivery, &m_billing}) {
        if (*choice && (*choice)->RecordId() == id)
            choice->reset();
    }
    Reload();
    return true;
}

bool ConsumablesAddrEditorModel::Use()
{
    bool complete = true;
    for (auto [choice, field] : {std::pair{&m_delivery, &AddressInfo}, std::pair{&m_billing, &BillingInfo}}) {
        if (!*choice)
            return false;
        auto loaded = std::make_shared<ConsumablesOrderAddrInfo>();
        loaded->InitFromId((*choice)->RecordId());
        // The loaded record must carry the id that was asked for, and 0 counts as no record. The
        // loop goes on after a failure so that both choices are checked in one pass; AddressInfo
        // may by then be replaced, so the two results count only after True.
        if (loaded->RecordId() != (*choice)->RecordId() || loaded->RecordId() == 0) {
            choice->reset();
            complete = false;
            continue;
        }
        *field = std::move(loaded);
    }
    if (!complete) {
        Reload();
        return false;
    }
    AddressInfo->SaveDefault(ConsumablesOrderAddrInfo::Default::Delivery);
    BillingInfo->SaveDefault(ConsumablesOrderAddrInfo::Default::Billing);
    return true;
}

} // namespace Consumables
