/*
 * Builds three modal windows on a shared dialog frame and runs each to its end inside one call.
 * The frame supplies the buttons, an optional check before accepting and the starting focus; each
 * function fills the content area and either connects its controls to a model or reads them when
 * needed. Models and dialogs are locals, so the lambdas can capture them by reference without
 * outliving them. The layout is written only after the window has closed with OK.
 */
#include "designer/dialogs/PageDialogs.h"

#include "designer/dialogs/PagePropertyModels.h"
#include "foundation/DialogFocus.h"
#include "foundation/Notifier.h"
#include "foundation/PlainText.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A modal dialog with the given caption and object name, its content above OK and Cancel
// ("Okay" and "Cancel"). OK runs the check, which keeps the dialog open by answering False.
class PageDialog : public QDialog
{
public:
    PageDialog(const char* name, const QString& caption, QWidget* parent) : QDialog(parent)
    {
        setObjectName(QString::fromLatin1(name));
        setWindowTitle(caption);
        auto* layout = new QVBoxLayout(this);
        m_content = new QVBoxLayout;
        // The content area takes its place before the button row is added, so whatever the
        // functions put into it later still appears above the buttons.
        layout->addLayout(m_content);
        auto* buttons = new QDialogButtonBox(this);
        QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        ok->setObjectName(QStringLiteral("Okay"));
        ok->setDefault(true);
        QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
        cancel->setObjectName(QStringLiteral("Cancel"));
        // The button's own click is connected, so the check stands between the press and accept().
        // With no check set, as in the layer and notes windows, the dialog closes at once.
        connect(ok, &QPushButton::clicked, this, [this] {
            if (!m_check || m_check()) {
                accept();
            }
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        layout->addWidget(buttons);
    }

    // The area belongs to the dialog's outer layout, so widgets added here become children of the
    // dialog and are deleted with it.
    QVBoxLayout& Content() { return *m_content; }
    void SetCheck(std::function<bool()> check) { m_check = std::move(check); }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Focus is given at show time because the functions add their fields after construction;
        // in the constructor the content area would still be empty.
        QDialog::showEvent(event);
        DialogFocus::FocusFirstInput(*this);
    }

private:
    QVBoxLayout* m_content;
    std::function<bool()> m_check;
};

// The caller keeps the returned pointer to read the field later. The dialog becomes its owner once
// the form is part of the dialog's content.
QLineEdit* AddField(QFormLayout& form, const char* name, const QString& label, const QString& text)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QString::fromLatin1(name));
    form.addRow(label, edit);
    return edit;
}

} // namespace

void PageDialogs::EditLayerStack(Layout& layout, QWidget* parent)
{
    // Declared before the dialog, so the model is still there for as long as the dialog's
    // connections refer to it.
    LayerStackModel model(layout);
    PageDialog dialog("EditLayers", QStringLiteral("Edit Layers"), parent);
    auto* row = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(PlainLabel(QStringLiteral("Layer:")));
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("LayerList"));
    list->addItems(LayerStackModel::LayerNames());
    listColumn->addWidget(list);
    row->addLayout(listColumn);
    auto* frame = new QGroupBox(QStringLiteral("Layer"));
    frame->setObjectName(QStringLiteral("LayerFrame"));
    auto* boxes = new QVBoxLayout(frame);
    using Flag = LayerStackModel::Flag;
    // The boxes appear in another order than the values of Flag, so each box carries its flag
    // along instead of relying on its position: the first box is Visible, whose value is 1.
    const std::pair<Flag, std::pair<const char*, const char*>> flags[] = {{Flag::Visible, {"LayerVisible", "Visible"}},
                                                                          {Flag::Locked, {"Locked", "Locked"}},
                                                                          {Flag::Printable, {"Printable", "Printable"}},
                                                                          {Flag::Overlay, {"Overlay", "Overlay"}},
                                                                          {Flag::UV, {"UV", "UV"}}};
    std::vector<std::pair<Flag, QCheckBox*>> checks;
    for (const auto& [flag, names] : flags) {
        auto* check = new QCheckBox(QString::fromLatin1(names.second));
        check->setObjectName(QString::fromLatin1(names.first));
        boxes->addWidget(check);
        checks.emplace_back(flag, check);
        // clicked reports the user's action and is not sent by setChecked, so refreshing the boxes
        // for another layer does not write back into the model.
        QObject::connect(check, &QCheckBox::clicked, &dialog, [&model, flag](bool on) { model.SetValue(flag, on); });
    }
    row->addWidget(frame);
    dialog.Content().addLayout(row);
    QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [&](int layer) {
        // Select has to come first, because the caption and the flag values below are those of the
        // layer it sets.
        model.Select(layer);
        frame->setTitle(model.FrameCaption());
        for (const auto& [flag, check] : checks) {
            check->setChecked(model.Value(flag));
        }
    });
    // Done after the connection is made, so the step from no row to row 0 runs the handler and
    // fills the boxes for the first layer.
    list->setCurrentRow(0);
    if (dialog.exec() == QDialog::Accepted) {
        model.Apply(layout);
    }
}

bool PageDialogs::EditNotes(Layout& layout, QWidget* parent)
{
    PageDialog dialog("EditNote", QStringLiteral("Notes"), parent);
    auto* text = new QPlainTextEdit(layout.Comments());
    text->setObjectName(QStringLiteral("Txt"));
    dialog.Content().addWidget(text);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // The text box is read while the dialog still exists. Result also looks at the confirmation,
    // so Cancel and an OK without changes both give nothing, and the layout stays as it was.
    const std::optional<QString> notes = NotesModel::Result(layout.Comments(), text->toPlainText(), confirmed);
    if (notes) {
        layout.SetComments(*notes);
    }
    return notes.has_value();
}

void PageDialogs::EditSerial(Layout& layout, QWidget* parent)
{
    SerialNumberModel model(layout);
    PageDialog dialog("SerialNumber", QStringLiteral("Serial Number"), parent);
    auto* form = new QFormLayout;
    QLineEdit* next = AddField(*form, "NextSerial", QStringLiteral("Next Serial Number:"), model.NextSerial);
    QLineEdit* increment = AddField(*form, "Increment", QStringLiteral("Increment:"), model.Increment);
    QLineEdit* pattern = AddField(*form, "Pattern", QStringLiteral("Pattern:"), model.Pattern);
    dialog.Content().addLayout(form);
    auto* hint = new QGroupBox(QStringLiteral("Hint"));
    hint->setObjectName(QStringLiteral("Frame1"));
    auto* hintLines = new QVBoxLayout(hint);
    for (const QString& line :
         {QStringLiteral("To use a serial number on a card use the field name 'SerialNumber'."),
          QStringLiteral("When you use a serial number it will be mixed with the 'pattern' to produce a final "
                         "string. For example, if you wanted a six digit number with leading zeros, set the "
                         "pattern to '000000'.")}) {
        auto* label = PlainLabel(line);
        label->setWordWrap(true);
        hintLines->addWidget(label);
    }
    dialog.Content().addWidget(hint);
    // Runs at each press of OK. The texts go into the model before Check, so after acceptance the
    // model holds exactly what was checked and Apply needs no further reading. A refusal is shown
    // and the window stays open with the typed text.
    dialog.SetCheck([&] {
        model.NextSerial = next->text();
        model.Increment = increment->text();
        model.Pattern = pattern->text();
        const QString refusal = model.Check();
        if (!refusal.isEmpty()) {
            Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Serial Number"), refusal);
        }
        return refusal.isEmpty();
    });
    if (dialog.exec() == QDialog::Accepted) {
        model.Apply(layout);
    }
}
