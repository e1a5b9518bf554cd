/*
 * Holds the choices for the order sheet and turns them into its preview file. Open loads the
 * addresses that the two indexes refer to, and the setters record a choice and recompute the
 * buttons through UpdateButtons. RefreshPreview builds the XML with OrderDocument and writes it
 * either transformed by the style sheet or, without one, as it is.
 */
#include "staff/CDBurnAddressPrintModel.h"

#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/Notifier.h"
#include "foundation/ProgramValues.h"
#include "foundation/RUtilsPaths.h"
#include "platform/XmlDocument.h"
#include "platform/XsltTransform.h"

#include <QFile>
#include <QFileInfo>

using Consumables::ConsumablesOrderAddrInfo;

namespace {

// Removing the old file first means a new one is created instead of the old one being overwritten.
// A write of fewer bytes than given counts as a failure.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

void ShowError(const QString& text)
{
    Notifier::Current().Show(Notifier::Kind::Plain, QString(), QStringLiteral("Error: ") + text);
}

} // namespace

const QString CDBurnAddressPrintModel::StyleSheetName = QStringLiteral("lXSLT.xsl");
const QString CDBurnAddressPrintModel::StartPageName = QStringLiteral("default.htm");

void CDBurnAddressPrintModel::Open(qint32 staffCount)
{
    StaffCount = staffCount;
    Addresses.clear();
    const std::shared_ptr<RecordSet> rs =
        LbxDatabase::Instance().CreateQueryNoArgs(QStringLiteral("OpenConsumablesOrderAddrAll"));
    for (; rs && !rs->AtEnd(); rs->MoveNext()) {
        ConsumablesOrderAddrInfo address;
        address.InitFromRS(rs);
        // The label reads like "Head Office (Company)"; the id kept beside it is what the choice
        // later loads.
        Addresses << AddressEntry{address.Name + QStringLiteral(" (") + address.CompanyName + u')', address.RecordId()};
    }
}

void CDBurnAddressPrintModel::ChooseBilling(int index)
{
    // The index is kept even when it is out of range. The address loaded before then stays, but
    // UpdateButtons finds no valid choice and disables Print.
    BillingIndex = index;
    if (index >= 0 && index < Addresses.size()) {
        m_billing.InitFromId(Addresses.at(index).id);
        // Set after the load, so that the role chosen here stands. Billing and delivery are
        // separate objects, so one address can serve as both.
        m_billing.IsBillingAddress = true;
    }
    UpdateButtons(true);
}

void CDBurnAddressPrintModel::ChooseDelivery(int index)
{
    DeliveryIndex = index;
    if (index >= 0 && index < Addresses.size()) {
        m_delivery.InitFromId(Addresses.at(index).id);
        m_delivery.IsBillingAddress = false;
    }
    UpdateButtons(true);
}

void CDBurnAddressPrintModel::SetPurchaseOrder(const QString& text)
{
    PurchaseOrder = text;
    UpdateButtons(true);
}

void CDBurnAddressPrintModel::SetComment(const QString& text)
{
    Comment = text;
    UpdateButtons(true);
}

void CDBurnAddressPrintModel::UpdateButtons(bool refreshAllowed)
{
    // Index 0 is a valid choice, -1 is none, and an entry without a positive id does not count.
    const auto chosen = [this](int index) {
        return index >= 0 && index < Addresses.size() && Addresses.at(index).id > 0;
    };
    RefreshEnabled = refreshAllowed;
    // A purchase order of blanks alone is empty after trimming and keeps Print off.
    PrintEnabled = chosen(BillingIndex) && chosen(DeliveryIndex) && !PurchaseOrder.trimmed().isEmpty();
}

QByteArray CDBurnAddressPrintModel::OrderDocument() const
{
    XmlDocument document;
    XmlElement bureau = document.CreateRoot("Bureau");
    bureau.SetAttribute("po", PurchaseOrder.trimmed());
    bureau.AppendElement("logoheader")
        .AppendCData(
            RUtils::JoinPath(ProgramValues::ProgramFolder(), QStringLiteral("Consumables/Templates/harbenco.gif")));
    bureau.AppendElement("numberofstaff", QString::number(StaffCount));
    bureau.AppendElement("comments").AppendCData(Comment);
    m_delivery.SaveToXML(bureau, true);
    m_billing.SaveToXML(bureau, true);
    // The declaration is put in front by hand and must name the encoding that RootText is asked
    // for.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + document.RootText("UTF-8");
}

bool CDBurnAddressPrintModel::RefreshPreview()
{
    const QByteArray document = OrderDocument();
    const QString sheet = RUtils::JoinPath(ProgramValues::ProgramFolder(), StyleSheetName);
    // Done before the steps that can fail, so Refresh goes off after an error too and comes back
    // with the next input. Print depends on the choices alone and is not affected.
    UpdateButtons(false);
    if (!QFileInfo(sheet).isFile()) {
        PreviewFile = RUtils::TempFilePath(QStringLiteral("bureauorder.xml"));
        PreviewIsPage = false;
        if (!WriteFile(PreviewFile, document)) {
            ShowError(QStringLiteral("The file %1 could not be written.").arg(PreviewFile));
            return false;
        }
        return true;
    }
    // PreviewFile and PreviewIsPage change only after the transform has given a text, so a failed
    // one leaves them describing the earlier preview.
    const Xslt::Result page = Xslt::Transform(document, sheet);
    if (!page.text) {
        ShowError(page.error);
        return false;
    }
    PreviewFile = RUtils::TempFilePath(QStringLiteral("bureauorder.html"));
    PreviewIsPage = true;
    if (!WriteFile(PreviewFile, *page.text)) {
        ShowError(QStringLiteral("The file %1 could not be written.").arg(PreviewFile));
        return false;
    }
    return true;
}
