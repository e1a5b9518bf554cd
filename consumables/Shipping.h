// A shipping option of a sales region with its fixed charge, kept in whole pence in the database.
#pragma once

#include "consumables/ConsumablesList.h"
#include "consumables/Money.h"

#include <QString>

namespace Consumables {

class Shipping
{
public:
    qint32 Id() const { return m_id; }
    QString Name() const { return m_name; }
    Money Amount() const { return m_amount; }

    // Loads the option with that id through OpenShipping; kept as it is when there is none.
    void Init(qint32 id);
    void InitFromOpenRs(const RecordSet& rs);

private:
    qint32 m_id = 0;
    QString m_name;
    Money m_amount = 0;
};

class ShippingList : public ConsumablesList<Shipping>
{
public:
    // Appends every option of the region (OpenShippingPerRegion).
    void InitPerMarket(qint32 regionId);
    // The options' names, without item data: entry k (from 0) is option k + 1.
    void AddToListControl(ListControl& control) const { FillListControl(control, false); }
};

} // namespace Consumables
