/*
 * Keeps a basket's addresses and shipping in step with the preview made from them. ShowOrder
 * stores the basket and must come first, since the other steps work through m_viewer. A change of
 * address goes through FillShipping, and from there usually through ChooseShipping, to Render; a
 * change of shipping starts at ChooseShipping. Render writes the page file and sets m_page, which
 * CanPrint and Caption then take into account.
 */
#include "consumables/ConsumablesOrderPreviewModel.h"

#include "consumables/ConsumablesFolder.h"
#include "database/DatabaseHost.h"
#include "foundation/RUtilsPaths.h"
#include "platform/XsltTransform.h"

#include <QFileInfo>

namespace Consumables {

const QString ConsumablesOrderPreviewModel::StyleSheetName = QStringLiteral("cXSLT.xsl");

QByteArray ConsumablesOrderPreviewModel::OrderDocumentText(const ConsumablesBasketViewerModel& viewer)
{
    XmlDocument document;
    viewer.SaveToXML(document);
    // The encoding asked of RootText must match the one declared, or a parser would misread
    // characters beyond ASCII.
    return QByteArrayLiteral("<?xml version='1.0' encoding='ISO-8859-1'?>\n") + document.RootText("ISO-8859-1");
}

void ConsumablesOrderPreviewModel::ShowOrder(ConsumablesBasketViewerModel& viewer)
{
    m_viewer = &viewer;
    // Forgets the position chosen for an earlier order, so FillShipping starts with the first
    // option.
    m_selected = -1;
    // The defaults are loaded before the shipping box is filled because the options depend on the
    // delivery country. They go into the basket's existing address objects, whereas SetAddresses
    // replaces the objects.
    viewer.BillingAddress->LoadDefault(ConsumablesOrderAddrInfo::Default::Billing);
    viewer.DeliveryAddress->LoadDefault(ConsumablesOrderAddrInfo::Default::Delivery);
    FillShipping();
}

void ConsumablesOrderPreviewModel::FillShipping()
{
    ShippingList options;
    options.InitPerMarket(m_viewer->DeliveryAddress->Country.Id());
    const int remembered = m_selected;
    m_entries.clear();
    for (const ShippingList::Element& option : options) {
        m_entries.append({option->Name() + QStringLiteral(" (") + CurrencyText(option->Amount()) + u')', option->Id()});
    }
    // Without options there is nothing to choose, but the page is still rendered so that it shows
    // the current addresses.
    if (m_entries.isEmpty()) {
        m_selected = -1;
        Render();
        return;
    }
    // The position is kept, not the option itself: position 2 stays 2 in a region with three
    // options, but becomes 0 in one with two.
    ChooseShipping(remembered >= 0 && remembered < m_entries.size() ? remembered : 0);
}

// The index must be that of an existing entry. The new shipping is put into the basket before
// Render, which builds the document from the basket.
void ConsumablesOrderPreviewModel::ChooseShipping(int index)
{
    m_selected = index;
    auto shipping = std::make_shared<Shipping>();
    shipping->Init(m_entries.at(index).id);
    m_viewer->Shipping = shipping;
    Render();
}

void ConsumablesOrderPreviewModel::SetAddresses(std::shared_ptr<ConsumablesOrderAddrInfo> billing,
                                                std::shared_ptr<ConsumablesOrderAddrInfo> delivery)
{
    m_viewer->BillingAddress = std::move(billing);
    m_viewer->DeliveryAddress = std::move(delivery);
    // The delivery address must not be null here, as its country selects the options.
    FillShipping();
}

// A raw document may be printed too; only the failed page is ruled out.
bool ConsumablesOrderPreviewModel::CanPrint() const
{
    return m_viewer->DeliveryAddress->Country.IsFeatureSupported(FaxOrdering) != 0 && m_selected >= 0 &&
           m_page != Page::Failed;
}

QString ConsumablesOrderPreviewModel::Caption() const
{
    QString caption = QStringLiteral("Consumables Print Preview: ") + m_viewer->PONumber();
    // Asking CanPrint again keeps the title in agreement with the state of the Print button.
    if (!CanPrint())
        caption += QStringLiteral(" (Cannot fax to ") + m_viewer->DeliveryAddress->Country.Name() + u')';
    return caption;
}

// Sets m_page and m_previewFile on each of its three ways out, so the two describe the same
// result. The raw document gets an .xml name, the form and the error page an .html name.
void ConsumablesOrderPreviewModel::Render()
{
    const QByteArray document = OrderDocumentText(*m_viewer);
    const QString sheet = RUtils::JoinPath(DatabaseHost::ProgramFolder(), StyleSheetName);
    if (!QFileInfo(sheet).isFile()) {
        m_page = Page::RawDocument;
        m_previewFile = RUtils::TempFilePath(QStringLiteral("orderpreview.xml"));
        WriteShopFile(m_previewFile, document);
        return;
    }
    // The sheet writes UTF-8 and says so in the page's meta charset, so the text goes out as it is.
    const Xslt::Result form = Xslt::Transform(document, sheet);
    m_previewFile = RUtils::TempFilePath(QStringLiteral("orderpreview.html"));
    if (form.text) {
        m_page = Page::OrderForm;
        WriteShopFile(m_previewFile, *form.text);
        return;
    }
    m_page = Page::Failed;
    const QString line = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>The order form could not "
                                        "be made: %1.</p></body></html>")
                             .arg(form.error.toHtmlEscaped());
    WriteShopFile(m_previewFile, line.toUtf8());
}

} // namespace Consumables
