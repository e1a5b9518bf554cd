/*
 * Builds the order sheet dialog and keeps its widgets in step with the model. Each user input goes
 * to the model first, then ShowModel copies the model's two button states to the buttons.
 * ShowPreview has the model write the preview file and loads it into the canvas, and OnPrint
 * prints that canvas. Prepare must run before the dialog is shown, as it fills the address lists;
 * DoModal does both.
 */
#include "staff/CDBurnAddressPrint.h"

#include "foundation/LbxUtilsWebPrint.h"
#include "foundation/PlainText.h"
#include "foundation/ProgramValues.h"
#include "foundation/RUtilsPaths.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

namespace {

// Adding the field to the layout makes the new row its parent, so the form gets the row and not
// the field.
QWidget* Required(QWidget* field, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    layout->addWidget(PlainLabel(QStringLiteral("* Required"), row));
    return row;
}

} // namespace

CDBurnAddressPrint::CDBurnAddressPrint(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDBurnAddressPrint"));
    setWindowTitle(QStringLiteral("Print Return Address"));
    auto* layout = new QHBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Select return and billing address to print on shipper"), this);
    frame->setObjectName(QStringLiteral("FramePlus1"));
    auto* form = new QFormLayout(frame);
    m_billing = new QComboBox(frame);
    m_billing->setObjectName(QStringLiteral("cboBillingAddress"));
    m_delivery = new QComboBox(frame);
    m_delivery->setObjectName(QStringLiteral("cboDeliveryAddress"));
    m_po = new QLineEdit(frame);
    m_po->setObjectName(QStringLiteral("PO"));
    m_comment = new QLineEdit(frame);
    m_comment->setObjectName(QStringLiteral("Comment"));
    form->addRow(QStringLiteral("Billing Address:"), Required(m_billing, frame));
    form->addRow(QStringLiteral("Delivery Address:"), Required(m_delivery, frame));
    form->addRow(QStringLiteral("Purchase Order:"), Required(m_po, frame));
    form->addRow(QStringLiteral("Add any extra comment:"), m_comment);
    layout->addWidget(frame);

    auto* right = new QVBoxLayout;
    right->addWidget(PlainLabel(QStringLiteral("Preview:"), this));
    m_canvas = new QTextBrowser(this);
    m_canvas->setObjectName(QStringLiteral("PrintCanvas"));
    m_canvas->setMinimumSize(420, 360);
    right->addWidget(m_canvas, 1);
    auto* buttons = new QHBoxLayout;
    m_refresh = new QPushButton(QStringLiteral("Refresh Preview"), this);
    m_refresh->setObjectName(QStringLiteral("btnRefreshPreview"));
    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("btnPrint"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_refresh);
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(cancel);
    right->addLayout(buttons);
    layout->addLayout(right, 1);

    // activated fires only on a user's choice, so Prepare can clear and refill the lists without
    // the model taking it for one.
    connect(m_billing, &QComboBox::activated, this, [this](int index) {
        m_model.ChooseBilling(index);
        ShowModel();
    });
    connect(m_delivery, &QComboBox::activated, this, [this](int index) {
        m_model.ChooseDelivery(index);
        ShowModel();
    });
    // Unlike activated, textChanged also fires when the program sets the text, so the model
    // follows either way.
    connect(m_po, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model.SetPurchaseOrder(text);
        ShowModel();
    });
    connect(m_comment, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model.SetComment(text);
        ShowModel();
    });
    // The preview comes first because it switches RefreshEnabled off; ShowModel then greys the
    // button until the next input.
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        ShowPreview();
        ShowModel();
    });
    connect(m_print, &QPushButton::clicked, this, &CDBurnAddressPrint::OnPrint);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDBurnAddressPrint::Prepare(qint32 staffCount)
{
    m_printed = false;
    m_model.Open(staffCount);
    const QString start = RUtils::JoinPath(ProgramValues::ProgramFolder(), CDBurnAddressPrintModel::StartPageName);
    // The start page fills the canvas until the first preview replaces it.
    m_canvas->setSource(QUrl::fromLocalFile(start));
    for (QComboBox* list : {m_billing, m_delivery}) {
        list->clear();
        // Items go in by the order of Addresses, so a list index is also the model's index;
        // sorting the list would choose the wrong address.
        for (const CDBurnAddressPrintModel::AddressEntry& entry : m_model.Addresses)
            list->addItem(entry.text, entry.id);
        // A combo box selects its first item by itself when it is filled. Without this line it
        // would show an address that the model was never told of.
        list->setCurrentIndex(-1);
    }
    ShowModel();
}

// The result comes from m_printed, not from exec(): OnPrint accepts the dialog even when printing
// returned false, and Cancel leaves the false set by Prepare.
bool CDBurnAddressPrint::DoModal(qint32 staffCount)
{
    Prepare(staffCount);
    exec();
    return m_printed;
}

void CDBurnAddressPrint::ShowModel()
{
    m_refresh->setEnabled(m_model.RefreshEnabled);
    m_print->setEnabled(m_model.PrintEnabled);
}

void CDBurnAddressPrint::ShowPreview()
{
    if (!m_model.RefreshPreview())
        return;
    QFile file(m_model.PreviewFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The model writes both kinds of preview as UTF-8, so both are decoded that way.
    const QByteArray text = file.readAll();
    // The page is shown from memory; without the style sheet the document shows as text.
    if (m_model.PreviewIsPage)
        m_canvas->setHtml(QString::fromUtf8(text));
    else
        m_canvas->setPlainText(QString::fromUtf8(text));
}

void CDBurnAddressPrint::OnPrint()
{
    if (!m_model.PrintEnabled)
        return;
    // Rebuilt before printing, so that input made since the last refresh reaches the paper.
    ShowPreview();
    m_printed = LbxUtils::PrintWebBrowser(m_canvas, nullptr);
    accept();
}
