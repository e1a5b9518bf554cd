// The covering order sheet of a bureau disc ("Print Return Address") without its widgets: the
// billing and delivery addresses chosen from the stored order addresses, the purchase order
// number and a comment, the order document built from them and turned into the page by the style
// sheet "lXSLT.xsl" beside the program, and when Print may be pressed.
#pragma once

#include "consumables/ConsumablesOrderAddrInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CDBurnAddressPrintModel
{
public:
    static const QString StyleSheetName;
    static const QString StartPageName;

    struct AddressEntry
    {
        QString text;
        qint32 id = 0;
    };

    // Keeps the count and fills the address lists.
    void Open(qint32 staffCount);

    void ChooseBilling(int index);
    void ChooseDelivery(int index);
    void SetPurchaseOrder(const QString& text);
    void SetComment(const QString& text);

    // The order document: the declaration, then "Bureau" with the count, the comment and the two
    // addresses.
    QByteArray OrderDocument() const;
    // Writes the page (or, without the style sheet, the document itself) to the temporary folder;
    // False when it could not be made, after telling the operator.
    bool RefreshPreview();

    QList<AddressEntry> Addresses;
    int BillingIndex = -1;
    int DeliveryIndex = -1;
    QString PurchaseOrder;
    QString Comment;
    qint32 StaffCount = 0;
    bool RefreshEnabled = false;
    bool PrintEnabled = false;
    // The file that the last preview wrote, and whether it is a page or the raw document.
    QString PreviewFile;
    bool PreviewIsPage = false;

private:
    void UpdateButtons(bool refreshAllowed);

    Consumables::ConsumablesOrderAddrInfo m_billing;
    Consumables::ConsumablesOrderAddrInfo m_delivery;
};
