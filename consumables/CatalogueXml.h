// Reading the catalogue's required parts: a missing element or attribute, or a number that is not
// a C-form number, raises LbxError so that the load in progress ends there.
#pragma once

#include "consumables/Money.h"
#include "platform/XmlDocument.h"

#include <QString>

namespace Consumables::CatalogueXml {

QString RequiredText(const XmlElement& parent, const char* child);
QString RequiredAttribute(const XmlElement& element, const char* name);
qint32 RequiredId(const XmlElement& element);
Money RequiredMoney(const XmlElement& parent, const char* child);

} // namespace Consumables::CatalogueXml
