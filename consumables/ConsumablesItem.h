// One product of the catalogue: its texts, base price, picture address and options. Prices are
// rounded to pence: the base price alone, and the base price with the chosen values' changes.
#pragma once

#include "consumables/ConsumablesItemOption.h"
#include "consumables/ConsumablesList.h"

#include <QImage>

namespace Consumables {

class ConsumablesItem
{
public:
    // The id of the basket line that holds this copy; 0 in the catalogue.
    qint32 basketId = 0;

    qint32 WebId() const { return m_webId; }
    QString WebImgeLocation() const { return m_imageLocation; }
    QString Name() const { return m_name; }
    // After loading, the HTML page that shows the description with the shop's style sheet.
    QString Description() const { return m_description; }
    QString UniqueName() const { return m_uniqueName; }
    const QList<ConsumablesItemOption>& Options() const { return m_options; }
    QList<ConsumablesItemOption>& Options() { return m_options; }
    Money BasePrice() const;
    Money Price() const;

    // The chosen value of the first option with exactly this name; -1 when it has none chosen,
    // 0 when there is no such option.
    qint32 OptionSelected(const QString& optionGroup) const;
    void SetOptionSelected(const QString& optionGroup, qint32 optionTag);
    void DeSelect(const QString& optionGroup, qint32 optionId);

    // Everything but basketId, the base price rounded, the options as copies.
    void Copy(const ConsumablesItem& item);
    void LoadByXML(const XmlElement& element);
    // "description" only in the full export; the picture address never.
    void SaveToXML(XmlElement& parent, bool exportAll) const;
    // The same SKU (letter case counts) and the same choice in each of this product's options.
    bool IsSameAs(const ConsumablesItem& item) const;

    // The product's picture, from the shop's folder or fetched into it; False (the image left as
    // it was) when there is none that decodes. Never throws.
    bool LoadImageInto(QImage& image) const;
    // The file name of the picture address as the shop gives it (after the last "/", else the last
    // ":"), used when it is a plain file name; otherwise the address's SHA-256 in hexadecimal,
    // which then takes the extension of the picture's type. Empty for no name at all.
    static QString PictureName(const QString& address, bool* isPlain = nullptr);

    void Set(qint32 webId, const QString& name, const QString& uniqueName, Money basePrice,
             const QList<ConsumablesItemOption>& options = {});
    void SetPictureAddress(const QString& address) { m_imageLocation = address; }

private:
    qint32 m_webId = 0;
    QString m_name;
    QString m_description;
    QString m_uniqueName;
    Money m_basePrice = 0;
    QString m_imageLocation;
    QList<ConsumablesItemOption> m_options;
};

using ConsumablesItemList = ConsumablesList<ConsumablesItem>;

} // namespace Consumables
