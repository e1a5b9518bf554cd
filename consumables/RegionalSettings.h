// A sales region of the shop (shown as a country): its name, its feature bits and its VAT rate.
// Regions come with the database and are only read here.
#pragma once

#include "consumables/ConsumablesList.h"
#include "consumables/Money.h"

#include <QString>

namespace Consumables {

enum RegionFeature : qint32
{
    FaxOrdering = 1,
};

class RegionalSettings
{
public:
    qint32 Id() const { return m_id; }
    QString Name() const { return m_name; }
    qint32 Features() const { return m_features; }
    // The VAT rate in hundredths of a percent (1750 for 17.5 %).
    qint32 VatRate() const { return m_vatRate; }
    // The VAT on an amount at this rate, to 1/10000 of the currency unit.
    Money VatOn(Money amount) const { return DivideRounded(amount * m_vatRate, 10000); }

    void Copy(const RegionalSettings& other) { *this = other; }
    qint32 IsFeatureSupported(qint32 mask) const { return m_features & mask; }
    // Loads the region with that id through OpenRegion; kept as it is when there is none.
    void Init(qint32 id);
    void InitFromOpenRs(const RecordSet& rs);

private:
    qint32 m_id = 0;
    QString m_name;
    qint32 m_features = 0;
    qint32 m_vatRate = 0;
};

class RegionalSettingsList : public ConsumablesList<RegionalSettings>
{
public:
    // Appends every region (OpenAllRegions).
    void Init();
    // The regions' names, each entry's item data the region's id, by which callers find it again.
    void AddToListControl(ListControl& control) const { FillListControl(control, true); }
};

} // namespace Consumables
