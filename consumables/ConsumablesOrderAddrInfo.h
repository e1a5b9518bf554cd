// One postal address of consumables orders, as a billing or a delivery address, kept in the
// database. The site remembers one default address for billing and one for delivery; a site that
// has stored only the billing default delivers there too.
#pragma once

#include "consumables/RegionalSettings.h"
#include "platform/XmlDocument.h"

namespace Consumables {

class ConsumablesOrderAddrInfo
{
public:
    enum class Default
    {
        Billing,
        Delivery,
    };

    QString Name;
    QString CompanyName;
    QString Address1;
    QString Address2;
    QString City;
    QString State;
    QString PostCode;
    RegionalSettings Country;
    bool IsDefault = false;
    bool IsBillingAddress = false;

    qint32 RecordId() const { return m_recordId; }

    // Loads the remembered address of that use; kept as it is when none is stored or it is gone.
    void LoadDefault(Default which);
    void SaveDefault(Default which) const;
    // Loads the address; kept as it is when there is no such row.
    void InitFromId(qint32 id);
    // From the current row, when there is one.
    void InitFromRS(const std::shared_ptr<RecordSet>& rs);
    // Every stored address, in the database's order (OpenConsumablesOrderAddrAll).
    static QList<std::shared_ptr<ConsumablesOrderAddrInfo>> LoadAll();
    // Appends "billingaddressinfo" (or "addressinfo") with its eight values, as texts or, for the
    // bureau's order sheet, as CDATA sections.
    void SaveToXML(XmlElement& parent, bool asCData = false) const;
    // Deletes the row of the id, or of this address for -1; the object keeps its values.
    void Delete(qint32 id = -1) const;
    // Creates or updates the row and takes its id. A row that is gone is made again, with a new id.
    void Save();
    void Copy(const ConsumablesOrderAddrInfo& other) { *this = other; }

private:
    qint32 m_recordId = 0;
};

} // namespace Consumables
