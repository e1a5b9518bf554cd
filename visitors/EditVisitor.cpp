/*
 * Builds the visitor editor and moves data between its widgets and the model. The constructor
 * creates the widgets and connects them, but the visitor's data appears only when ShowModel runs
 * after the model has been opened. Most commands go through Run, which copies the typed texts into
 * the model, performs the action and shows the result; saving and cancelling have handlers of
 * their own because they end the window differently. ShowModel overwrites the boxes, so typed text
 * that has not been copied into the model first would be lost. The flag m_showing keeps that
 * redraw from being taken for the operator's choice of a type.
 */
#include "visitors/EditVisitor.h"

#include "controls/HRule.h"
#include "controls/QorImageWidget.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"
#include "visitors/DoLoginModel.h"
#include "visitors/FindOrAddVisitor.h"
#include "visitors/LobbrixState.h"
#include "visitors/NameCaseFilter.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// A widget that the window shows and hides keeps its room in the layout.
void KeepRoomWhenHidden(QWidget* widget)
{
    // sizePolicy() returns a copy, so the change takes effect only when the policy is set again.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QWidget* Rule(QWidget* parent, const QString& caption)
{
    auto* rule = new HRule(parent);
    rule->SetCaption(caption);
    return rule;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    // The object name lets a button be found again with findChild, as the constructor does for
    // bLoadImage.
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

EditVisitor::EditVisitor(QWidget* parent) : QDialog(parent)
{
    using Model = EditVisitorModel;
    setObjectName(QStringLiteral("EditVisitor"));
    auto* layout = new QHBoxLayout(this);
    auto* fields = new QVBoxLayout;
    layout->addLayout(fields, 1);

    // The order of these rows is the order on the form. The box value is the index into m_boxes,
    // and ruleBefore, where given, puts a captioned rule above the row: "Contact Information"
    // comes just before the Business box, while a null adds none.
    const struct
    {
        Model::Box box;
        const char* name;
        const char* label;
        const char* ruleBefore;
    } boxes[] = {
        {Model::VisitorName, "VisitorName", "Name:", nullptr},
        {Model::VisitorCompany, "VisitorCompany", "Company:", nullptr},
        {Model::VisitorTel, "VisitorTel", "Business:", "Contact Information"},
        {Model::VisitorMobile, "VisitorMobile", "Mobile:", nullptr},
        {Model::VisitorEmail, "VisitorEmail", "E-mail:", nullptr},
        {Model::VisitorAddress1, "VisitorAddress1", "Address:", "Address"},
        {Model::VisitorAddress2, "VisitorAddress2", "", nullptr},
        {Model::VisitorAddress3, "VisitorAddress3", "", nullptr},
        {Model::VisitorTown, "VisitorTown", "Town / City:", nullptr},
        {Model::VisitorPostcode, "VisitorPostcode", "Postcode:", nullptr},
        {Model::VisitorCarMake, "VisitorCarMake", "Make:", "Car"},
        {Model::VisitorCarModel, "VisitorCarModel", "Model:", nullptr},
        {Model::VisitorCarColour, "VisitorCarColour", "Colour:", nullptr},
        {Model::VisitorCarReg, "VisitorCarReg", "Reg:", nullptr},
    };
    auto* form = new QFormLayout;
    for (const auto& spec : boxes) {
        if (spec.ruleBefore)
            form->addRow(Rule(this, QString::fromLatin1(spec.ruleBefore)));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(spec.name));
        // A length of 0 or less means no limit from the model, and the line edit keeps its own
        // default.
        if (const qint32 length = EditVisitorModel::MaxLength(spec.box); length > 0)
            edit->setMaxLength(length);
        form->addRow(QString::fromLatin1(spec.label), edit);
        m_boxes.at(spec.box) = edit;
        // What follows in the loop belongs to the name box alone: the case filter, the hint and
        // the Full Name button.
        if (spec.box != Model::VisitorName)
            continue;
        new NameCaseFilter(edit, &EditVisitorModel::TypedNameCharacter);
        auto* hint = PlainLabel(QStringLiteral("Surname, Forename  (for example: Smith, John)"), this);
        auto* fullName = Button(this, "FullnameButton", QStringLiteral("Full &Name..."));
        connect(fullName, &QPushButton::clicked, this, [this] {
            // Run has copied the typed name into the model before EditFullName starts, so the name
            // window works on what is in the box now and its result is shown afterwards.
            Run([this] { m_model.EditFullName([this](QString& stored) { return EditName::DoModal(stored, this); }); });
        });
        auto* row = new QHBoxLayout;
        row->addWidget(hint, 1);
        row->addWidget(fullName);
        form->addRow(QString(), row);
    }
    fields->addLayout(form);
    fields->addWidget(Rule(this, QStringLiteral("Comments")));
    m_comments = new QPlainTextEdit(this);
    m_comments->setObjectName(QStringLiteral("VisitorComments"));
    m_comments->setMaximumHeight(70);
    fields->addWidget(m_comments);
    m_typeRule = Rule(this, QStringLiteral("Visitor Type"));
    fields->addWidget(m_typeRule);
    m_types = new QComboBox(this);
    m_types->setObjectName(QStringLiteral("AssignedVisitorType"));
    // The entries are added in the order of Types(), so a position in the combo box is also the
    // index that ChooseType and SelectedType use. Sorting or filtering the combo box would break
    // that match.
    for (const Model::TypeEntry& type : m_model.Types())
        m_types->addItem(type.name, int(type.id));
    fields->addWidget(m_types);
    m_typeNote = PlainLabel(this);
    m_typeNote->setObjectName(QStringLiteral("TypeNote"));
    m_typeNote->setWordWrap(true);
    m_typeNote->hide();
    fields->addWidget(m_typeNote);
    // Connected only after the combo box is filled, because adding the first item changes the
    // current index and would otherwise run a command on a half-built window.
    connect(m_types, &QComboBox::currentIndexChanged, this, [this](int index) {
        // ShowModel sets the index itself. Without this test that change would call Run, which
        // would call ShowModel again in the middle of its own redraw.
        if (!m_showing)
            Run([this, index] { m_model.ChooseType(index); });
    });

    m_excludedFrame = new QGroupBox(this);
    m_excludedFrame->setObjectName(QStringLiteral("ExcludedFrame"));
    auto* excluded = new QHBoxLayout(m_excludedFrame);
    m_personLeftAt = PlainLabel(m_excludedFrame);
    m_personLeftAt->setObjectName(QStringLiteral("PersonLeftAt"));
    auto* markAsNotExcluded = Button(m_excludedFrame, "MarkAsNotExcluded", QStringLiteral("Not Excluded"));
    excluded->addWidget(m_personLeftAt, 1);
    excluded->addWidget(markAsNotExcluded);
    fields->addWidget(m_excludedFrame);
    // Shown or hidden by Exclude and Not Excluded, the frame keeps its room, so that the sections
    // around it stay where they are.
    KeepRoomWhenHidden(m_excludedFrame);
    connect(markAsNotExcluded, &QPushButton::clicked, this, [this] { Run([this] { m_model.MarkAsNotExcluded(); }); });

    auto* side = new QVBoxLayout;
    layout->addLayout(side);
    m_photo = new QorImageWidget(this);
    m_photo->setObjectName(QStringLiteral("VisitorImage"));
    m_photo->setFixedSize(150, 166);
    side->addWidget(m_photo, 0, Qt::AlignHCenter);
    auto* pictureButtons = new QHBoxLayout;
    // Each row ties a button to a member function of the model, so a further picture source needs
    // only a row here and a function without arguments.
    const struct
    {
        const char* name;
        const char* caption;
        void (Model::*action)();
    } pictures[] = {
        {"bTakePicture", "Take Picture", &Model::TakePicture},
        {"bScanPicture", "Scan Image", &Model::ScanPicture},
        {"bLoadImage", "Load Image", &Model::LoadPicture},
    };
    for (const auto& spec : pictures) {
        auto* button = Button(this, spec.name, QString::fromLatin1(spec.caption));
        // The pointer is copied out of the row because the handler runs long after this local
        // table is gone.
        const auto action = spec.action;
        connect(button, &QPushButton::clicked, this, [this, action] { Run([this, action] { (m_model.*action)(); }); });
        pictureButtons->addWidget(button);
    }
    // Only a supervisor may load an image from this button; the other two picture buttons stay
    // enabled for other operators.
    findChild<QPushButton*>(QStringLiteral("bLoadImage"))->setEnabled(LobbrixState::Program().OperatorIsSupervisor);
    side->addLayout(pictureButtons);

    auto* previewFrame = new QGroupBox(QStringLiteral("Pass Preview"), this);
    previewFrame->setObjectName(QStringLiteral("PreviewFrame"));
    m_preview = PlainLabel(previewFrame);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setFixedSize(300, 190);
    m_previewProblem = PlainLabel(DoLoginModel::PreviewProblemText, previewFrame);
    m_previewProblem->setObjectName(QStringLiteral("PreviewProblemLabel"));
    m_previewProblem->setWordWrap(true);
    m_previewProblem->setFixedWidth(300);
    m_previewProblem->hide();
    auto* previewColumn = new QVBoxLayout(previewFrame);
    previewColumn->addWidget(m_preview);
    previewColumn->addWidget(m_previewProblem);
    side->addWidget(previewFrame);
    // The model gets the label's size before anything is shown, so that the preview can be made to
    // fit. setFixedSize has already resized the label to 300 by 190, so there is no need to wait
    // for the layout.
    m_model.SetPreviewSize(m_preview->size());
    side->addStretch(1);

    m_markAsExcluded = Button(this, "MarkAsExcluded", QStringLiteral("Exclude"));
    // The button keeps its room too, so the command row does not shift when the model hides it.
    KeepRoomWhenHidden(m_markAsExcluded);
    connect(m_markAsExcluded, &QPushButton::clicked, this, [this] { Run([this] { m_model.MarkAsExcluded(); }); });
    auto* saveAndCopy = Button(this, "SaveAndCopy", QStringLiteral("Save and new from same company"));
    connect(saveAndCopy, &QPushButton::clicked, this, [this] { Run([this] { m_model.SaveAndCopy(); }); });
    auto* save = Button(this, "SaveAndClose", QStringLiteral("&Save and Close"));
    // As the default button, Save and Close also answers the Enter key in the line edits.
    save->setDefault(true);
    m_cancel = Button(this, "Cancel", m_model.CancelCaption);
    auto* commands = new QHBoxLayout;
    commands->addWidget(m_markAsExcluded);
    commands->addStretch(1);
    commands->addWidget(saveAndCopy);
    commands->addWidget(save);
    commands->addWidget(m_cancel);
    side->addLayout(commands);
    // Saving does not go through Run because its answer decides whether the window closes, and
    // then with accept. On False the window stays open with the model's state shown, and the
    // operator can go on editing.
    connect(save, &QPushButton::clicked, this, [this] {
        CopyIntoModel();
        // The function passed in lets the model ask about possible duplicates through a window,
        // without knowing any widgets itself. It gets the record set by reference, so the shared
        // pointer it works on is the model's side's own.
        const bool closes = m_model.SaveAndClose(
            [this](std::shared_ptr<RecordSet>& candidates) { return DuplicateVisitors::DoModal(candidates, this); });
        ShowModel();
        if (closes)
            accept();
    });
    // The typed text is not copied here, as it is about to be dropped. The model hears of the
    // cancel before the dialog closes.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_model.Cancel();
        reject();
    });
    RUtils::CentreForm(this);
}

void EditVisitor::CopyIntoModel()
{
    for (int box = 0; box < EditVisitorModel::BoxCount; ++box) {
        // Entries without a line edit are null and are skipped. The comments sit in a multi-line
        // box outside m_boxes and are copied separately below.
        if (m_boxes.at(box))
            m_model.SetText(EditVisitorModel::Box(box), m_boxes.at(box)->text());
    }
    m_model.SetText(EditVisitorModel::VisitorComments, m_comments->toPlainText());
}

void EditVisitor::Run(const std::function<void()>& action)
{
    // The copy has to come first: the action works on the model, and the redraw after it replaces
    // the contents of the boxes with the model's texts.
    CopyIntoModel();
    action();
    ShowModel();
    // Tested after the redraw, since the action itself may have made the record impossible to
    // save.
    if (!m_model.CanSave())
        reject();
}

void EditVisitor::ShowModel()
{
    // Set for the whole redraw and cleared on the last line, so that setCurrentIndex below does
    // not count as a choice by the operator.
    m_showing = true;
    setWindowTitle(m_model.Caption);
    for (int box = 0; box < EditVisitorModel::BoxCount; ++box) {
        if (QLineEdit* edit = m_boxes.at(box)) {
            edit->setText(m_model.Text(EditVisitorModel::Box(box)));
            // Leaves the caret at the end of the text with nothing selected.
            edit->end(false);
        }
    }
    m_comments->setPlainText(m_model.Text(EditVisitorModel::VisitorComments));
    m_typeRule->setVisible(m_model.TypeListVisible());
    m_types->setVisible(m_model.TypeListVisible());
    m_types->setCurrentIndex(m_model.SelectedType());
    m_typeNote->setText(m_model.TypeNote);
    // The note takes up a line only when there is text for it; unlike the exclusion frame, it
    // gives its room back when hidden.
    m_typeNote->setVisible(!m_model.TypeNote.isEmpty());
    m_excludedFrame->setVisible(m_model.ExcludedFrameVisible);
    m_excludedFrame->setTitle(m_model.ExcludedFrameCaption);
    m_personLeftAt->setText(m_model.PersonLeftAt);
    m_markAsExcluded->setVisible(m_model.MarkAsExcludedVisible);
    m_cancel->setText(m_model.CancelCaption);
    // A blank photo clears the widget's image, so a picture shown earlier does not remain.
    if (m_model.Photo().IsBlank())
        m_photo->Image().Blank();
    else
        m_photo->Image().SetPicture(m_model.Photo().Picture());
    m_photo->update();
    // The preview and the problem text share one frame and take turns: exactly one of them is set
    // visible.
    m_previewProblem->setVisible(m_model.PreviewProblemVisible());
    m_preview->setVisible(!m_model.PreviewProblemVisible());
    m_preview->setPixmap(QPixmap::fromImage(m_model.Preview()));
    m_showing = false;
}

bool EditVisitor::DoModal(qint32 visitorId, QWidget* parent)
{
    EditVisitor window(parent);
    // Opening comes before showing, so a visitor that cannot be loaded gives False without a
    // window.
    if (!window.m_model.Open(visitorId))
        return false;
    window.ShowModel();
    window.exec();
    // The result of exec is not used; the model knows whether a save took place, however the
    // window was closed.
    return window.m_model.Saved();
}

qint32 EditVisitor::DoModalNew(const QString& typedName, const QString& company, QWidget* parent)
{
    EditVisitor window(parent);
    window.m_model.OpenNew(typedName, company);
    window.ShowModel();
    window.exec();
    // Read after the window has closed, because the id may be settled only while it is open, by a
    // save or by picking an existing visitor.
    return window.m_model.VisitorId();
}
