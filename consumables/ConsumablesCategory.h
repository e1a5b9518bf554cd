// One heading of the catalogue with its products.
#pragma once

#include "consumables/ConsumablesItem.h"

namespace Consumables {

class ConsumablesCategory
{
public:
    QString Name() const { return m_name; }
    const ConsumablesItemList& Products() const { return m_products; }
    ConsumablesItemList& Products() { return m_products; }

    // The "name" attribute and the direct "product" children, in order.
    void LoadFromXML(const XmlElement& element);
    // Always the full export.
    void SaveToXML(XmlElement& parent) const;

private:
    QString m_name;
    ConsumablesItemList m_products;
};

// The catalogue: every category of a catalogue text.
class ConsumablesCategoryList : public ConsumablesList<ConsumablesCategory>
{
public:
    // Appends the categories of the text (one character per byte of the shop's answer), found at
    // any depth in document order. False, with nothing appended, when the text is not XML. A
    // category that lacks a required part raises LbxError; those before it stay appended.
    bool LoadFromXML(const QString& text);
    // A "products" element holding every category, appended to the document as its root.
    void SaveToXML(XmlDocument& document) const;
};

} // namespace Consumables
