// The fax order's preview without its window: it loads the remembered addresses into the basket,
// offers the shipping options of the delivery region, turns the order document into the order
// form by the style sheet beside the program (or keeps the raw document when there is none) for
// the browser to show, and decides the caption and whether the order may be printed.
#pragma once

#include "consumables/ConsumablesBasketViewerModel.h"

#include <QByteArray>
#include <QList>

namespace Consumables {

class ConsumablesOrderPreviewModel
{
public:
    // What the last rendering left for the browser.
    enum class Page
    {
        OrderForm,
        // No style sheet: the order document itself, shown as plain text.
        RawDocument,
        // The style sheet failed: a page with one line saying so, which is not printed.
        Failed,
    };

    static const QString StyleSheetName;

    struct ShippingEntry
    {
        QString text;
        qint32 id = 0;
    };

    // The order document: the declaration the fax page expects, then "Order" in ISO-8859-1.
    static QByteArray OrderDocumentText(const ConsumablesBasketViewerModel& viewer);

    // Takes the viewer, loads the remembered billing and delivery addresses into it and fills the
    // shipping box (which renders the order).
    void ShowOrder(ConsumablesBasketViewerModel& viewer);
    // Refills the shipping box for the delivery region, keeping the selected position when it
    // still exists, else the first option; renders.
    void FillShipping();
    // Makes the option of the entry the viewer's shipping; renders.
    void ChooseShipping(int index);
    // The addresses the address chooser returned, then the shipping box again.
    void SetAddresses(std::shared_ptr<ConsumablesOrderAddrInfo> billing,
                      std::shared_ptr<ConsumablesOrderAddrInfo> delivery);

    const QList<ShippingEntry>& ShippingEntries() const { return m_entries; }
    int SelectedShipping() const { return m_selected; }
    // The file for the browser, written by the last rendering.
    QString PreviewFile() const { return m_previewFile; }
    Page PageShown() const { return m_page; }
    // The fax region, a chosen shipping option and an order form or document to print.
    bool CanPrint() const;
    QString Caption() const;

private:
    void Render();

    ConsumablesBasketViewerModel* m_viewer = nullptr;
    QList<ShippingEntry> m_entries;
    int m_selected = -1;
    QString m_previewFile;
    Page m_page = Page::RawDocument;
};

} // namespace Consumables
