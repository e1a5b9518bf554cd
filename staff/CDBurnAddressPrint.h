// The dialog "Print Return Address": the covering order sheet of a bureau disc, with the billing
// and delivery addresses, the purchase order and a comment, its preview and the Print button.
// CDBurnAddressPrintModel decides; the dialog shows the page from memory and prints it.
#pragma once

#include "staff/CDBurnAddressPrintModel.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextBrowser;

class CDBurnAddressPrint : public QDialog
{
public:
    explicit CDBurnAddressPrint(QWidget* parent = nullptr);

    // Shows the dialog modally for that many members: True when the sheet was printed.
    bool DoModal(qint32 staffCount);
    // Fills the dialog without showing it (DoModal's first half).
    void Prepare(qint32 staffCount);

    CDBurnAddressPrintModel& Model() { return m_model; }
    bool Printed() const { return m_printed; }

private:
    void ShowModel();
    void ShowPreview();
    void OnPrint();

    CDBurnAddressPrintModel m_model;
    QComboBox* m_billing;
    QComboBox* m_delivery;
    QLineEdit* m_po;
    QLineEdit* m_comment;
    QTextBrowser* m_canvas;
    QPushButton* m_refresh;
    QPushButton* m_print;
    bool m_printed = false;
};
