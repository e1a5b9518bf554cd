// The fax order's preview without its window: it loads the remembered addresses into the basket,
// offers the shipping options of the delivery region, writes the order document for the browser
// to show, and decides the caption and whether the order may be printed.
#pragma once

#include "consumables/ConsumablesBasketViewerModel.h"

#include <QByteArray>
#include <QList>

namespace Consumables {

class ConsumablesOrderPreviewModel
{
public:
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
    bool CanPrint() const;
    QString Caption() const;

private:
    void Render();

    ConsumablesBasketViewerModel* m_viewer = nullptr;
    QList<ShippingEntry> m_entries;
    int m_selected = -1;
    QString m_previewFile;
};

} // namespace Consumables
