/*
 * Reads the mandatory parts of the catalogue, throwing instead of returning a default. The number
 * readers fetch their text through the text readers, so a missing part raises ObjectRequired
 * before a malformed number can raise TypeMismatch.
 */
#include "consumables/CatalogueXml.h"

#include "foundation/LbxError.h"

namespace Consumables::CatalogueXml {

namespace {

[[noreturn]] void Missing(const char* what)
{
    throw LbxError(LbxError::ObjectRequired, QStringLiteral("The catalogue lacks \"%1\"").arg(QLatin1String(what)));
}

[[noreturn]] void NotANumber(const QString& text)
{
    throw LbxError(LbxError::TypeMismatch, QStringLiteral("Not a number in the catalogue: \"%1\"").arg(text));
}

} // namespace

QString RequiredText(const XmlElement& parent, const char* child)
{
    const XmlElement element = parent.FirstChild(child);
    // Only an absent element throws; one that is present but empty passes this check.
    if (element.IsNull())
        Missing(child);
    return element.Text();
}

QString RequiredAttribute(const XmlElement& element, const char* name)
{
    const std::optional<QString> value = element.Attribute(name);
    if (!value)
        Missing(name);
    return *value;
}

qint32 RequiredId(const XmlElement& element)
{
    const QString text = RequiredAttribute(element, "id");
    bool isNumber = false;
    // Surrounding blanks are accepted, so " 12 " gives 12, while "12a", an empty text or
    // 2147483648 clears the flag.
    const qint32 id = text.trimmed().toInt(&isNumber);
    if (!isNumber)
        NotANumber(text);
    return id;
}

Money RequiredMoney(const XmlElement& parent, const char* child)
{
    const QString text = RequiredText(parent, child);
    const std::optional<Money> amount = ParseMoney(text);
    if (!amount)
        NotANumber(text);
    return *amount;
}

} // namespace Consumables::CatalogueXml
