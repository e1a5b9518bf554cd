// Printing a member of staff's ID card from the staff pass layout "staff.bnl" without the
// dialog's widgets: the printer list (the one last used for staff passes selected), the preview
// switch, the card's preview and the print itself, which goes through the pass printing routine
// with the member's fields and photo.
//
// Printed is True only when the card's job succeeded: a missing printer, a layout that cannot be
// loaded and a failed or stopped job all leave it False.
#pragma once

#include "database/StaffData.h"
#include "rendering/QorImage.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class StaffPassModel
{
public:
    static const QString LayoutFile;
    static const QString PreviewProblemText;

    // DoPrint: the caption (the default one when empty) and, with previews on, the dialog, shown
    // modally by showDialog; without previews the card is printed at once. Printed.
    bool DoPrint(qint32 staffId, const QString& caption, const std::function<void(StaffPassModel&)>& showDialog);

    // The installed printers by device name, the stored staff pass printer selected (else the
    // first).
    void FillPrinterList();
    // Loads the member whose pass is printed.
    void LoadStaff(qint32 staffId);

    // The card drawn into a box of the size; nothing when the layout cannot be loaded.
    std::optional<QImage> Preview(const QSize& box);
    // Whether the layout's first side is portrait (the dialog turns its preview frame).
    bool LayoutIsPortrait() const;

    // The buttons: Print prints and sets Printed to the job's success; Cancel gives False.
    void PrintIt();
    void Cancel() { Printed = false; }
    // The "Show previews" box, stored at once.
    void SetShowPreview(bool show);

    // Sends the card: "No printer selected!!!" without a selected printer. True when the job
    // succeeded.
    bool PrintPass();

    QString Caption;
    QStringList PrinterList;
    int SelectedPrinter = -1;
    bool ShowPreview = true;
    bool Printed = false;
    StaffData PassStaff;

private:
    void ShowPhoto();

    QorImage m_photo;
};
