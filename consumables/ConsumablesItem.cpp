/*
 * Holds one product, prices it from its chosen options, compares it with another and fetches its
 * picture. Selection, price changes and option XML are passed on to the option objects, so a price
 * always follows the current choices. The picture is looked for in the shop's folder first and is
 * downloaded only when no stored file loads.
 */
#include "consumables/ConsumablesItem.h"

#include "consumables/CatalogueXml.h"
#include "consumables/ConsumablesFolder.h"
#include "platform/Internet.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>

namespace Consumables {

namespace {

// The size limit handed to the picture download, 8 MiB or 8,388,608 bytes.
constexpr qint64 MaxPictureBytes = 8 * 1024 * 1024;

QString WrapDescription(const QString& description)
{
    // The style sheet is linked by a fully encoded file URL, so a space in the user's folder path
    // cannot break the link.
    return QStringLiteral("<HTML><Head><link rel=\"stylesheet\" type=\"text/css\" href=\"") +
           QUrl::fromLocalFile(StyleSheetPath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("\"></Head><BODY><table><tr><td class=\"main\">") + description +
           QStringLiteral("</td></tr></table></BODY></HTML>");
}

// The picture's format when the bytes decode as a picture; empty otherwise.
QByteArray PictureFormat(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // A recognised format is not enough: the picture must also decode, so a file with only a valid
    // start is refused.
    return !format.isEmpty() && !reader.read().isNull() ? format : QByteArray();
}

bool LoadFile(const QString& path, QImage& image)
{
    // Loads into a local image first, so the caller's image is untouched when loading fails.
    QImage loaded;
    if (path.isEmpty() || !loaded.load(path))
        return false;
    image = loaded;
    return true;
}

// The stored file for a hashed name, whatever extension its type gave it.
QString StoredHashedFile(const QString& hash)
{
    // The extension is unknown before a download, so the search is by hash and any extension.
    const QStringList found = QDir(ConsumablesFolder()).entryList({hash + QStringLiteral(".*")}, QDir::Files);
    return found.isEmpty() ? QString() : ConsumablesFolder() + found.first();
}

} // namespace

Money ConsumablesItem::BasePrice() const
{
    return RoundToPence(m_basePrice);
}

Money ConsumablesItem::Price() const
{
    // Starts from the rounded base price and adds the signed changes: a base of 10.00 with a
    // chosen "+" 2.50 and a chosen "-" 1.00 gives 11.50.
    Money price = BasePrice();
    for (const ConsumablesItemOption& option : m_options)
        price += option.Adjustment();
    return RoundToPence(price);
}

qint32 ConsumablesItem::OptionSelected(const QString& optionGroup) const
{
    for (const ConsumablesItemOption& option : m_options) {
        if (option.Name() == optionGroup)
            return option.OptionSelected();
    }
    return 0;
}

// Only the first option with exactly this name is changed; an unknown name changes nothing.
void ConsumablesItem::SetOptionSelected(const QString& optionGroup, qint32 optionTag)
{
    for (ConsumablesItemOption& option : m_options) {
        if (option.Name() == optionGroup) {
            option.SetOptionSelected(optionTag);
            return;
        }
    }
}

void ConsumablesItem::DeSelect(const QString& optionGroup, qint32 optionId)
{
    for (ConsumablesItemOption& option : m_options) {
        if (option.Name() == optionGroup) {
            option.DeSelect(optionId);
            return;
        }
    }
}

void ConsumablesItem::Copy(const ConsumablesItem& item)
{
    m_webId = item.m_webId;
    m_name = item.m_name;
    m_description = item.m_description;
    m_uniqueName = item.m_uniqueName;
    m_imageLocation = item.m_imageLocation;
    m_basePrice = item.BasePrice();
    // The options are held by value, so a choice made in the copy does not reach the source
    // product.
    m_options = item.m_options;
}

// Fields are assigned as they are read, so a missing required part leaves the product partly
// loaded when the error is raised.
void ConsumablesItem::LoadByXML(const XmlElement& element)
{
    m_webId = CatalogueXml::RequiredId(element);
    m_name = CatalogueXml::RequiredText(element, "name");
    const QString description = CatalogueXml::RequiredText(element, "description");
    m_uniqueName = CatalogueXml::RequiredText(element, "SKU");
    m_imageLocation = CatalogueXml::RequiredText(element, "image");
    m_basePrice = CatalogueXml::RequiredMoney(element, "baseprice");
    m_description = WrapDescription(description);
    // Cleared so that loading again does not double the options.
    m_options.clear();
    for (const XmlElement& child : element.Children("option")) {
        ConsumablesItemOption option;
        option.LoadByXML(child);
        m_options.append(option);
    }
}

void ConsumablesItem::SaveToXML(XmlElement& parent, bool exportAll) const
{
    XmlElement product = parent.AppendElement("product");
    product.SetAttribute("id", QString::number(m_webId));
    product.AppendElement("name", m_name);
    product.AppendElement("SKU", m_uniqueName);
    product.AppendElement("baseprice", MoneyText(m_basePrice));
    // This is the whole HTML page built on loading, written as CDATA so that its markup needs no
    // escaping.
    if (exportAll)
        product.AppendElement("description").AppendCData(m_description);
    for (const ConsumablesItemOption& option : m_options)
        option.SaveToXML(product, exportAll);
}

bool ConsumablesItem::IsSameAs(const ConsumablesItem& item) const
{
    if (m_uniqueName != item.m_uniqueName)
        return false;
    // Options that only the other product has are not looked at, and a product without options is
    // compared by SKU alone.
    for (const ConsumablesItemOption& option : m_options) {
        if (!option.IsSameAs(item.m_options))
            return false;
    }
    return true;
}

QString ConsumablesItem::PictureName(const QString& address, bool* isPlain)
{
    // With neither separator the cut stays at -1, so mid(0) takes the whole address.
    // "pics/ink.gif" gives "ink.gif", which is plain, while "pics/ink 2.gif" has a space and gives
    // 64 hexadecimal digits.
    int cut = address.lastIndexOf(u'/');
    if (cut < 0)
        cut = address.lastIndexOf(u':');
    const QString name = address.mid(cut + 1);
    // The lookahead refuses a leading dot, which rules out "." and ".." as file names.
    static const QRegularExpression plain(QStringLiteral("^(?!\\.)[A-Za-z0-9_.-]{1,100}$"));
    const bool isPlainName = plain.match(name).hasMatch();
    if (isPlain != nullptr)
        *isPlain = isPlainName;
    if (name.isEmpty() || isPlainName)
        return name;
    // The whole address is hashed, not just the name, so equal names in different places get
    // different files.
    return QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool ConsumablesItem::LoadImageInto(QImage& image) const
{
    try {
        bool isPlain = false;
        const QString name = PictureName(m_imageLocation, &isPlain);
        if (name.isEmpty())
            return false;
        if (LoadFile(isPlain ? ConsumablesFolder() + name : StoredHashedFile(name), image))
            return true;
        const std::optional<QByteArray> bytes =
            Internet::Program().DownloadUrlText(QUrl(m_imageLocation, QUrl::StrictMode), MaxPictureBytes);
        if (!bytes)
            return false;
        // Checked before writing, so an answer that is not a picture, such as an error page, is
        // not stored.
        const QByteArray format = PictureFormat(*bytes);
        if (format.isEmpty())
            return false;
        const QString path = ConsumablesFolder() + (isPlain ? name : name + u'.' + QString::fromLatin1(format));
        // The image is read back from the stored file, so a failed write gives false even when the
        // bytes were good.
        return WriteShopFile(path, *bytes) && LoadFile(path, image);
    } catch (...) {
        return false;
    }
}

// Leaves the description, the picture address and basketId as they were.
void ConsumablesItem::Set(qint32 webId, const QString& name, const QString& uniqueName, Money basePrice,
                          const QList<ConsumablesItemOption>& options)
{
    m_webId = webId;
    m_name = name;
    m_uniqueName = uniqueName;
    m_basePrice = basePrice;
    m_options = options;
}

} // namespace Consumables
