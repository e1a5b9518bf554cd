/*
 * Builds the visitor types window and keeps it in step with m_model, which holds the types and the
 * selection. A change goes to the model first; then ShowList rebuilds the list, ShowSelected
 * refreshes the options and preview, or UpdateButtons sets just the enabled states, and each of
 * the first two ends in the next. m_showing marks the times when the code itself changes the
 * widgets, so that their signals are not taken for the operator's edits.
 */
#include "shell/EditVisitorTypes.h"

#include "foundation/Notifier.h"
#include "foundation/PlainText.h"
#include "shell/InputBox.h"
#include "shell/LbxBASShell.h"
#include "visitors/DoLoginModel.h"
#include "visitors/LobbrixState.h"
#include "visitors/ReportedRoutine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

EditVisitorTypes::EditVisitorTypes(InputBox& input, QWidget* parent) : QDialog(parent), m_input(input)
{
    setWindowTitle(QStringLiteral("Visitor Types"));
    setObjectName(QStringLiteral("EditVisitorTypes"));
    auto* grid = new QGridLayout(this);

    auto* left = new QVBoxLayout;
    left->addWidget(PlainLabel(QStringLiteral("Available Visitor Types:"), this));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("AvailableVisitorTypes"));
    left->addWidget(m_list);
    // The list spans two rows beside the options and the preview; the buttons run below both
    // columns.
    grid->addLayout(left, 0, 0, 2, 1);

    m_options = new QGroupBox(this);
    m_options->setObjectName(QStringLiteral("Options"));
    auto* options = new QVBoxLayout(m_options);
    auto* validTitle = PlainLabel(QStringLiteral("Valid for:"), m_options);
    validTitle->setObjectName(QStringLiteral("ValidForTitle"));
    options->addWidget(validTitle);
    m_validFor = new QComboBox(m_options);
    m_validFor->setObjectName(QStringLiteral("ValidFor"));
    m_validFor->addItems(VisitorTypesModel::ValidForEntries());
    options->addWidget(m_validFor);
    // The position in this table becomes the Flag value, here and in ShowSelected, so the order
    // must match the Flag enumeration.
    const struct
    {
        const char* name;
        const char* caption;
    } boxes[] = {
        {"PeriodCanVary", "Period can &vary"},
        {"DontAutoPrint", "Do not automatically print pass at log-in"},
        {"SilentLogout", "Can swipe to silently logout"},
        {"SilentLogin", "Can swipe to silently login if within expiry date"},
        {"SilentLoginAny", "Can swipe to silently login at any time"},
    };
    for (const auto& box : boxes) {
        auto* check = new QCheckBox(QString::fromLatin1(box.caption), m_options);
        check->setObjectName(QString::fromLatin1(box.name));
        // This box is not yet in m_flags, so the size is its own index: 0 for "PeriodCanVary", 4
        // for "SilentLoginAny".
        const auto flag = static_cast<VisitorTypesModel::Flag>(m_flags.size());
        connect(check, &QCheckBox::toggled, this, [this, flag](bool on) {
            if (!m_showing) {
                m_model.SetFlag(flag, on);
                UpdateButtons();
            }
        });
        options->addWidget(check);
        m_flags.append(check);
    }
    // activated comes from the operator's choice and not from setCurrentIndex, so this handler
    // needs no m_showing test.
    connect(m_validFor, &QComboBox::activated, this, [this](int index) {
        m_model.SetValidForIndex(index);
        UpdateButtons();
    });
    // The options keep to the top when the preview makes the window taller.
    options->addStretch(1);
    grid->addWidget(m_options, 0, 1);

    m_previewFrame = new QGroupBox(QStringLiteral("Preview"), this);
    m_previewFrame->setObjectName(QStringLiteral("PreviewFrame"));
    auto* previewLayout = new QVBoxLayout(m_previewFrame);
    m_preview = PlainLabel(m_previewFrame);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setFixedSize(240, 150);
    // The model gets the label's fixed size before Load runs, so that it knows the space a preview
    // has to fill.
    m_model.SetPreviewSize(m_preview->size());
    m_previewProblem = PlainLabel(DoLoginModel::PreviewProblemText, m_previewFrame);
    m_previewProblem->setObjectName(QStringLiteral("PreviewProblemLabel"));
    m_previewProblem->setWordWrap(true);
    m_previewProblem->hide();
    previewLayout->addWidget(m_preview, 0, Qt::AlignHCenter);
    previewLayout->addWidget(m_previewProblem);
    auto* designButtons = new QHBoxLayout;
    auto* load = new QPushButton(QStringLiteral("Browse..."), m_previewFrame);
    load->setObjectName(QStringLiteral("LoadCardDesign"));
    auto* edit = new QPushButton(QStringLiteral("Edit Design"), m_previewFrame);
    edit->setObjectName(QStringLiteral("EditDesign"));
    designButtons->addWidget(load);
    designButtons->addWidget(edit);
    previewLayout->addLayout(designButtons);
    grid->addWidget(m_previewFrame, 1, 1);

    auto* buttons = new QHBoxLayout;
    // Buttons join the row in the order of the calls, so moving a call below moves its button.
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    m_add = button("AddType", QStringLiteral("New..."));
    m_delete = button("DeleteType", QStringLiteral("Delete"));
    m_apply = button("Apply", QStringLiteral("Apply"));
    QPushButton* ok = button("OK", QStringLiteral("OK"));
    QPushButton* cancel = button("Close", QStringLiteral("Cancel"));
    grid->addLayout(buttons, 2, 0, 1, 2);

    // Without the m_showing test, clearing and refilling the list in ShowList would move the
    // model's selection.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_showing) {
            m_model.Select(row);
            ShowSelected();
        }
    });
    connect(m_add, &QPushButton::clicked, this, [this] { AddType(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteType(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(load, &QPushButton::clicked, this, [this] { LoadCardDesign(); });
    connect(edit, &QPushButton::clicked, this, [this] { EditDesign(); });
    // OK calls Apply even when the Apply button is disabled, and then closes; Cancel closes
    // without calling it.
    connect(ok, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    ReportedRoutine::Run(QStringLiteral("Form_Load"), [&] { m_model.Load(); });
    ShowList();
}

void EditVisitorTypes::ShowList()
{
    m_showing = true;
    m_list->clear();
    const QList<QString> names = m_model.Names();
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QListWidgetItem(names.at(i), m_list);
        item->setData(Qt::UserRole, int(m_model.Type(i).Id));
    }
    // The model's selection survives the refill because m_showing kept the row changes away from
    // Select; it is now put back on the list.
    m_list->setCurrentRow(m_model.Selected());
    m_showing = false;
    ShowSelected();
}

void EditVisitorTypes::ShowSelected()
{
    m_showing = true;
    for (int i = 0; i < m_flags.size(); ++i)
        m_flags.at(i)->setChecked(m_model.FlagValue(static_cast<VisitorTypesModel::Flag>(i)));
    m_validFor->setCurrentIndex(m_model.ValidForIndex());
    // The picture and the problem text take turns in the same frame. With no type selected there
    // is no problem, so an empty pixmap is shown.
    const bool problem = m_model.Selected() >= 0 && m_model.PreviewProblemVisible();
    m_preview->setPixmap(m_model.Selected() >= 0 ? QPixmap::fromImage(m_model.Preview()) : QPixmap());
    m_preview->setVisible(!problem);
    m_previewProblem->setVisible(problem);
    m_showing = false;
    UpdateButtons();
}

void EditVisitorTypes::UpdateButtons()
{
    // Disabling a group box disables the controls inside it, so one call covers all the options
    // and the next covers the preview with Browse and Edit Design.
    m_options->setEnabled(m_model.TypeControlsEnabled());
    m_previewFrame->setEnabled(m_model.TypeControlsEnabled());
    m_delete->setEnabled(m_model.TypeControlsEnabled());
    m_apply->setEnabled(m_model.CanApply());
    m_add->setEnabled(m_model.CanAdd());
}

void EditVisitorTypes::AddType()
{
    const QString name = m_input.Ask(QStringLiteral("Enter new Visitor Type"), QStringLiteral("New Visitor Type"),
                                     QStringLiteral("Visitor Type"));
    // When the model returns false, the list is not rebuilt.
    if (m_model.AddType(name))
        ShowList();
}

void EditVisitorTypes::DeleteType()
{
    if (!Notifier::Current().Show(Notifier::Kind::YesNo, QStringLiteral("Lobbrix"),
                                  VisitorTypesModel::DeleteQuestion()))
        return;
    // The list is rebuilt after either outcome; a type in use gets a message first.
    if (m_model.DeleteSelected() == VisitorTypesModel::DeleteOutcome::InUse)
        Notifier::Current().Show(Notifier::Kind::Info, QStringLiteral("Delete Type"),
                                 VisitorTypesModel::InUseMessage());
    ShowList();
}

void EditVisitorTypes::LoadCardDesign()
{
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("Browse for Card Design"), LobbrixState::Program().PassFolder,
                                     QStringLiteral("Card Designs (.bnl) (*.bnl)"));
    // An empty name means that the file dialog was cancelled.
    if (!file.isEmpty()) {
        // The names stay the same when a layout is chosen, so the options and preview are
        // refreshed and the list is left alone.
        m_model.ChooseLayout(file);
        ShowSelected();
    }
}

void EditVisitorTypes::EditDesign()
{
    // Without a selection there is no row to ask the model for.
    if (m_model.Selected() >= 0)
        LbxBAS::EditLayoutInDesigner(m_model.Type(m_model.Selected()).Filename(), this);
}

void EditVisitorTypes::Apply()
{
    m_model.Apply();
    ShowList();
}
