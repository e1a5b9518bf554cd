/*
 * Builds the window and passes its input on to the model, which holds the state and does the work.
 * The static DoPrint makes a model and gives it a callback that creates the dialog, fills it
 * through ShowModel and runs it modally; the model uses the callback only while previews are on.
 * The constructor makes just widgets and connections, so ShowModel must run before the window is
 * shown. The result travels in the model's Printed, not in the dialog's result code.
 */
#include "staff/StaffPass.h"

#include "foundation/PlainText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The preview box of a landscape card; a portrait card turns it on its side.
constexpr QSize LandscapePreview{340, 216};

} // namespace

StaffPass::StaffPass(StaffPassModel& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("StaffPass"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("PrinterList"));
    m_showPreview = new QCheckBox(QStringLiteral("Show previews"), this);
    m_showPreview->setObjectName(QStringLiteral("chkShowPreview"));
    top->addWidget(m_printers, 1);
    top->addWidget(m_showPreview);
    layout->addLayout(top);
    auto* frame = new QGroupBox(QStringLiteral("Preview"), this);
    frame->setObjectName(QStringLiteral("PreviewFrame"));
    auto* inside = new QVBoxLayout(frame);
    m_preview = PlainLabel(frame);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_problem = PlainLabel(StaffPassModel::PreviewProblemText, frame);
    m_problem->setObjectName(QStringLiteral("PreviewProblemLabel"));
    m_problem->setWordWrap(true);
    inside->addWidget(m_preview);
    inside->addWidget(m_problem);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(QStringLiteral("PrintIt"));
    print->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_printers, &QComboBox::currentIndexChanged, this, [this](int index) { m_model.SelectedPrinter = index; });
    // Qt emits clicked for the operator's clicks but not for setChecked, so ShowModel does not
    // write the setting back to the registry.
    connect(m_showPreview, &QCheckBox::clicked, this, [this](bool on) { m_model.SetShowPreview(on); });
    connect(print, &QPushButton::clicked, this, [this] {
        m_model.PrintIt();
        // Hiding the dialog ends its exec(). The job has run by then, and the window closes
        // whether or not it succeeded.
        hide();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_model.Cancel();
        hide();
    });
}

void StaffPass::ShowModel()
{
    setWindowTitle(m_model.Caption);
    {
        // Filling the list moves its current entry through -1 and 0: the model's choice (the
        // stored printer) is shown, not taken from those steps.
        const QSignalBlocker filling(m_printers);
        m_printers->clear();
        m_printers->addItems(m_model.PrinterList);
        m_printers->setCurrentIndex(m_model.SelectedPrinter);
    }
    m_showPreview->setChecked(m_model.ShowPreview);
    // A portrait layout gets a box of 216 by 340. A layout that cannot be loaded counts as
    // landscape.
    const QSize box = m_model.LayoutIsPortrait() ? LandscapePreview.transposed() : LandscapePreview;
    m_preview->setFixedSize(box);
    const std::optional<QImage> card = m_model.Preview(box);
    m_preview->setPixmap(card ? QPixmap::fromImage(*card) : QPixmap());
    // Either the card or the problem text is visible, never both.
    m_problem->setVisible(!card);
    m_preview->setVisible(bool(card));
}

bool StaffPass::DoPrint(qint32 staffId, const QString& caption, QWidget* parent)
{
    StaffPassModel model;
    // The dialog keeps a reference to this local model, which holds because exec() returns before
    // the model goes out of scope.
    return model.DoPrint(staffId, caption, [parent](StaffPassModel& shown) {
        StaffPass dialog(shown, parent);
        dialog.ShowModel();
        // Closed by its frame, the dialog has printed nothing.
        shown.Printed = false;
        dialog.exec();
    });
}
