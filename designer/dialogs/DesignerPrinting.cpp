/*
 * Builds the two printer dialogs and takes a card from the operator's choices to a finished job.
 * PrintDialog fills a PrintOutCardModel, PrintOutCard shows it and returns the job the model
 * makes, and that job runs in the print status window before its errors are shown. ChoosePrinter
 * uses the same model only for its printer list. The remembered printer goes through
 * CardPrinterSlots: printing stores it for this process, while ChoosePrinter stores the shared
 * choice alone.
 */
#include "designer/dialogs/DesignerPrinting.h"

#include "controls/PrintStatus.h"
#include "designer/dialogs/CardPrinterSlots.h"
#include "designer/dialogs/PrintOutCardModel.h"
#include "foundation/Notifier.h"
#include "foundation/PlainText.h"
#include "foundation/Registry.h"
#include "foundation/StatusPipe.h"
#include "rendering/PrintJob.h"
#include "rendering/PrinterPresence.h"
#include "rendering/Printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The button is made without a parent; the dialog takes it over when the row joins the dialog's
// layout, so a caller must add the row there.
QPushButton* Button(QHBoxLayout& row, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    row.addWidget(button);
    return button;
}

QListWidget* PrinterList(QVBoxLayout& column, const QString& label, const QStringList& entries, int selected)
{
    column.addWidget(PlainLabel(label));
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("PrinterList"));
    list->addItems(entries);
    list->setCurrentRow(selected);
    column.addWidget(list);
    return list;
}

// Drops the characters the copies box does not take.
class CopiesKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Keys without text, such as the arrows, pass on. A key with text is judged by its
            // first character, and returning true swallows it before the box sees it.
            if (!text.isEmpty() && !PrintOutCardModel::KeyPasses(text.front())) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// "Print Card Design": the job, or nothing when cancelled.
std::unique_ptr<PrintJob> PrintOutCard(PrintOutCardModel& model, Layout& layout, qint16 side, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PrintOutCard"));
    dialog.setWindowTitle(QStringLiteral("Print Card Design"));
    auto* column = new QVBoxLayout(&dialog);
    QListWidget* list = PrinterList(*column, QStringLiteral("Printer:"), model.Entries(), model.Selected());
    column->addWidget(PlainLabel(QStringLiteral("Copies:")));
    auto* copies = new QComboBox;
    copies->setObjectName(QStringLiteral("Copies"));
    copies->setEditable(true);
    copies->addItems(PrintOutCardModel::CopiesEntries());
    // Set after the entries, because filling an empty combo box selects its first entry and would
    // replace this text.
    copies->setCurrentText(model.CopiesText);
    // Typing in an editable combo box goes to its inner line edit, so the filter sits there; the
    // combo box is its parent and deletes it.
    copies->lineEdit()->installEventFilter(new CopiesKeys(copies));
    column->addWidget(copies);
    auto* bothSides = new QCheckBox(QStringLiteral("Print Both Sides"));
    bothSides->setObjectName(QStringLiteral("BothSides"));
    bothSides->setChecked(model.BothSides);
    bothSides->setEnabled(model.BothSidesEnabled);
    column->addWidget(bothSides);
    auto* sample = new QCheckBox(QStringLiteral("Sample Mode"));
    sample->setObjectName(QStringLiteral("UseSample"));
    sample->setChecked(model.UseSample);
    column->addWidget(sample);
    auto* buttons = new QHBoxLayout;
    QPushButton* print = Button(*buttons, "PrintIt", QStringLiteral("Print"));
    print->setDefault(true);
    QPushButton* cancel = Button(*buttons, "Cancel", QStringLiteral("Cancel"));
    column->addLayout(buttons);

    // Stays null unless Print succeeds, so Cancel and closing the window both return no job.
    std::unique_ptr<PrintJob> job;
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(print, &QPushButton::clicked, &dialog, [&] {
        // The widgets are copied into the model first, since Print works from the model and not
        // from the dialog.
        model.Select(list->currentRow());
        model.CopiesText = copies->currentText();
        model.BothSides = bothSides->isChecked();
        model.UseSample = sample->isChecked();
        PrintOutCardModel::Outcome outcome = model.Print(layout, side);
        // Returning without accept keeps the dialog open, so the operator can correct the choices
        // and press Print again.
        if (!outcome.job) {
            Notifier::Current().Show(outcome.critical ? Notifier::Kind::Error : Notifier::Kind::Info, outcome.title,
                                     outcome.message);
            return;
        }
        // Stored only once a job exists, so a cancelled or refused print leaves the remembered
        // printer alone.
        CardPrinterSlots::SaveCardPrinter(model.ChosenCardPrinter());
        job = std::move(outcome.job);
        dialog.accept();
    });
    dialog.exec();
    return job;
}

} // namespace

void DesignerPrinting::PrintDialog(Layout& layout, qint16 side, QWidget* parent, Printers* printers)
{
    Printers& installed = printers != nullptr ? *printers : Printers::Installed();
    // Comes before the lookup of the card printer, so a failed check ends the call without
    // claiming a slot.
    if (!PrinterPresence::Check(installed))
        return;
    PrintOutCardModel model(installed, CardPrinterSlots::GetCardPrinter(),
                            Registry::GetLong(QStringLiteral("Printing"), QStringLiteral("Copies"), 1));
    model.Prepare(layout);
    std::unique_ptr<PrintJob> job = PrintOutCard(model, layout, side, parent);
    if (!job) {
        return;
    }
    job->SetTitle(PrintOutCardModel::JobTitle(layout));
    job->SetDesign(&layout);
    {
        // The inner block destroys the status window before the error box can appear.
        PrintStatus window(&installed, parent);
        std::shared_ptr<StatusPipe> pipe;
        window.DoJob(*job, pipe, PrintOutCardModel::RunOptions());
        window.Unload();
    }
    if (job->errDet().IsNotEmpty()) {
        job->errDet().ShowAnyErrorMsg(QString(), QStringLiteral("Error"));
    }
}

void DesignerPrinting::ChoosePrinter(QWidget* parent, Printers* printers)
{
    Printers& installed = printers != nullptr ? *printers : Printers::Installed();
    // Reads the shared choice, so opening this dialog claims no slot. The copies value of 1 has no
    // control here.
    const PrintOutCardModel model(installed, CardPrinterSlots::SharedCardPrinter(), 1);
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ChoosePrinter"));
    dialog.setWindowTitle(QStringLiteral("Choose Card Printer"));
    auto* column = new QVBoxLayout(&dialog);
    QListWidget* list = PrinterList(*column, QStringLiteral("Printers:"), model.Entries(), model.Selected());
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = Button(*buttons, "OK", QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel = Button(*buttons, "Cancel", QStringLiteral("Cancel"));
    column->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    if (dialog.exec() == QDialog::Accepted) {
        // Row 0 stands for the default printer and is stored as an empty name. Testing for zero or
        // less also covers -1, when no row is current and currentItem would return null.
        CardPrinterSlots::SaveSharedCardPrinter(list->currentRow() <= 0 ? QString() : list->currentItem()->text());
    }
}
