/*
 * Turns the shop's catalogue XML into shared category and product objects and back. Reading
 * descends level by level, each object parsing its own element and handing the child elements on.
 * Writing takes the same path, each object appending itself to the parent element it is given.
 */
#include "consumables/ConsumablesCategory.h"

#include "consumables/CatalogueXml.h"

namespace Consumables {

void ConsumablesCategory::LoadFromXML(const XmlElement& element)
{
    m_name = CatalogueXml::RequiredAttribute(element, "name");
    // Emptied first, so a second load replaces the products instead of adding to them.
    m_products.Clear();
    for (const XmlElement& child : element.Children("product")) {
        auto product = std::make_shared<ConsumablesItem>();
        product->LoadByXML(child);
        m_products.Add(product);
    }
}

void ConsumablesCategory::SaveToXML(XmlElement& parent) const
{
    XmlElement category = parent.AppendElement("category");
    category.SetAttribute("name", m_name);
    for (const ConsumablesItemList::Element& product : m_products)
        product->SaveToXML(category, true);
}

bool ConsumablesCategoryList::LoadFromXML(const QString& text)
{
    // Each character stands for one byte, so toLatin1 restores the bytes for the parser.
    const std::optional<XmlDocument> document = XmlDocument::Parse(text.toLatin1());
    if (!document)
        return false;
    for (const XmlElement& element : document->Elements("category")) {
        auto category = std::make_shared<ConsumablesCategory>();
        category->LoadFromXML(element);
        // Added only after loading, so a category that raises is not left half filled in the list.
        Add(category);
    }
    return true;
}

void ConsumablesCategoryList::SaveToXML(XmlDocument& document) const
{
    XmlElement products = document.CreateRoot("products");
    for (const Element& category : *this)
        category->SaveToXML(products);
}

} // namespace Consumables
