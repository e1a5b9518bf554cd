/*
 * Add and Edit share one path that runs the editor, saves an accepted copy and loads the list
 * again; each load also drops the selection, whose object belongs to the replaced list.
 */
#include "shell/BillingAddressesModel.h"

using Consumables::ConsumablesOrderAddrInfo;

void BillingAddressesModel::Fill()
{
    ++m_fills;
    m_selected.reset();
    m_addresses = ConsumablesOrderAddrInfo::LoadAll();
}

void BillingAddressesModel::Store(const ConsumablesOrderAddrInfo* address)
{
    std::optional<ConsumablesOrderAddrInfo> edited = m_edit(address);
    if (!edited)
        return;
    edited->Save();
    Fill();
}

void BillingAddressesModel::Add()
{
    Store(nullptr);
}

void BillingAddressesModel::Edit()
{
    Store(m_selected.get());
}

void BillingAddressesModel::Delete()
{
    if (m_selected)
        m_selected->Delete();
    Fill();
}
