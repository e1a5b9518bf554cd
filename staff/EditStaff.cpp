/*
 * Lays out the window for one member of staff and keeps it in step with EditStaffModel, which
 * holds the data and decides what is shown. CopyIntoModel moves the typed text into the model and
 * ShowModel writes the model back to the widgets. Actions that change the model while the window
 * stays open go through Run, which puts them between those two steps. DoModal and DoModalNew
 * differ in how the model is opened and in what they return; both must fill the widgets before
 * exec().
 */
#include "staff/EditStaff.h"

#include "controls/QorImageWidget.h"
#include "foundation/PlainText.h"
#include "staff/StaffWidgetSupport.h"
#include "visitors/FindOrAddVisitor.h"
#include "visitors/NameCaseFilter.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

EditStaff::EditStaff(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditStaff"));
    auto* layout = new QHBoxLayout(this);
    auto* fields = new QVBoxLayout;
    layout->addLayout(fields, 1);

    // The order here is the order on the form. The section headings are tied to StaffDept and
    // StaffCarReg in the loop, so moving either entry moves its heading with it.
    const struct
    {
        EditStaffModel::Box box;
        const char* name;
        const char* label;
    } boxes[] = {
        {EditStaffModel::StaffName, "StaffName", "Name:"},
        {EditStaffModel::StaffDept, "StaffDept", "Department:"},
        {EditStaffModel::StaffTel, "StaffTel", "Internal:"},
        {EditStaffModel::StaffMobile, "StaffMobile", "Mobile:"},
        {EditStaffModel::StaffLocation, "StaffLocation", "Location:"},
        {EditStaffModel::StaffAltContact, "StaffAltContact", "Alternate Contact:"},
        {EditStaffModel::StaffEmail, "StaffEmail", "E-mail:"},
        {EditStaffModel::StaffCarReg, "StaffCarReg", "Car Registration:"},
    };
    auto* form = new QFormLayout;
    for (const auto& spec : boxes) {
        if (spec.box == EditStaffModel::StaffDept)
            form->addRow(StaffWidgetSupport::Rule(this, QStringLiteral("Contact Information")));
        if (spec.box == EditStaffModel::StaffCarReg)
            form->addRow(StaffWidgetSupport::Rule(this, QStringLiteral("Other Information")));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(spec.name));
        // A length of 0 or less leaves the line edit at Qt's default limit.
        if (const qint32 length = EditStaffModel::MaxLength(spec.box); length > 0)
            edit->setMaxLength(length);
        form->addRow(QString::fromLatin1(spec.label), edit);
        // Stored under the box's own number and not its place in the table, so that CopyIntoModel
        // and ShowModel can loop over the box numbers.
        m_boxes.at(spec.box) = edit;
        if (spec.box == EditStaffModel::StaffName) {
            new NameCaseFilter(edit, &EditStaffModel::TypedNameCharacter);
            auto* example = PlainLabel(QStringLiteral("Example: Smith, John"), this);
            example->setObjectName(QStringLiteral("Label12"));
            auto* fullName = new QPushButton(QStringLiteral("Full &Name..."), this);
            fullName->setObjectName(QStringLiteral("FullnameButton"));
            connect(fullName, &QPushButton::clicked, this, [this] {
                // Run first stores the name as typed, so the full name dialog starts from the
                // current text, and afterwards shows the model's name in the box again. EditName
                // changes the stored name through the reference it is given.
                Run([this] {
                    m_model.EditFullName([this](QString& stored) { return EditName::DoModal(stored, this); });
                });
            });
            auto* row = new QHBoxLayout;
            row->addWidget(example, 1);
            row->addWidget(fullName);
            form->addRow(QString(), row);
        }
    }
    fields->addLayout(form);
    fields->addWidget(StaffWidgetSupport::Rule(this, QStringLiteral("Comments")));
    m_comments = new QPlainTextEdit(this);
    m_comments->setObjectName(QStringLiteral("StaffComments"));
    m_comments->setMaximumHeight(80);
    fields->addWidget(m_comments);

    m_goneFrame = new QGroupBox(this);
    m_goneFrame->setObjectName(QStringLiteral("GoneFrame"));
    auto* gone = new QHBoxLayout(m_goneFrame);
    m_personLeftAt = PlainLabel(m_goneFrame);
    m_personLeftAt->setObjectName(QStringLiteral("PersonLeftAt"));
    auto* markAsHere = new QPushButton(QStringLiteral("Not Left"), m_goneFrame);
    markAsHere->setObjectName(QStringLiteral("MarkAsHere"));
    markAsHere->setToolTip(QStringLiteral("Tell the system this person still works here"));
    gone->addWidget(m_personLeftAt, 1);
    gone->addWidget(markAsHere);
    fields->addWidget(m_goneFrame);
    // Run refreshes the window afterwards, so the frame and the "Mark as Gone" button follow
    // whatever the model now says about their visibility.
    connect(markAsHere, &QPushButton::clicked, this, [this] { Run([this] { m_model.MarkAsHere(); }); });

    auto* side = new QVBoxLayout;
    layout->addLayout(side);
    m_photo = new QorImageWidget(this);
    m_photo->setObjectName(QStringLiteral("StaffImage"));
    m_photo->setFixedSize(150, 166);
    side->addWidget(m_photo);
    auto* pictureButtons = new QHBoxLayout;
    // Member function pointers let one loop wire all four picture buttons; a further picture
    // action needs only another entry here.
    const struct
    {
        const char* name;
        const char* tip;
        void (EditStaffModel::*action)();
    } pictures[] = {
        {"bTakePicture", "Take a picture", &EditStaffModel::TakePicture},
        {"bScanPicture", "Scan Image", &EditStaffModel::ScanPicture},
        {"bLoadImage", "Load Image", &EditStaffModel::LoadPicture},
        {"bBlankImage", "Blank Image", &EditStaffModel::BlankPicture},
    };
    for (const auto& spec : pictures) {
        auto* button =
            StaffWidgetSupport::PictureButton(this, QString::fromLatin1(spec.name), QString::fromLatin1(spec.tip));
        // Copied out for the handler to capture by value, because the table is local to the
        // constructor and is gone by the time a button is clicked.
        const auto action = spec.action;
        connect(button, &QToolButton::clicked, this, [this, action] { Run([this, action] { (m_model.*action)(); }); });
        pictureButtons->addWidget(button);
    }
    side->addLayout(pictureButtons);
    side->addStretch(1);
    m_markAsGone = new QPushButton(QStringLiteral("Mark as Gone"), this);
    m_markAsGone->setObjectName(QStringLiteral("MarkAsGone"));
    m_markAsGone->setToolTip(QStringLiteral("Tell the system this person has left the company"));
    connect(m_markAsGone, &QPushButton::clicked, this, [this] { Run([this] { m_model.MarkAsGone(); }); });
    side->addWidget(m_markAsGone);
    auto* save = new QPushButton(QStringLiteral("&Save and Close"), this);
    save->setObjectName(QStringLiteral("SaveAndClose"));
    // Enter in one of the line edits presses this button, so it saves.
    save->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    side->addWidget(save);
    side->addWidget(m_cancel);
    // Run is not used here, because the window is about to close and needs no refresh. When the
    // model answers False the dialog stays open with the text as typed.
    connect(save, &QPushButton::clicked, this, [this] {
        CopyIntoModel();
        if (m_model.CloseDialog(true))
            accept();
    });
    // The typed text is not copied into the model. The model is told of the cancel, but its answer
    // is not asked for: the dialog closes in either case.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_model.CloseDialog(false);
        reject();
    });
}

void EditStaff::CopyIntoModel()
{
    for (int box = 0; box < EditStaffModel::BoxCount; ++box) {
        // A box number without a line edit is skipped. The comments use a multi-line editor and
        // are copied separately below.
        if (m_boxes.at(box))
            m_model.SetText(EditStaffModel::Box(box), m_boxes.at(box)->text());
    }
    m_model.SetText(EditStaffModel::StaffComments, m_comments->toPlainText());
}

void EditStaff::Run(const std::function<void()>& action)
{
    // Must come before the action. ShowModel rewrites the boxes from the model, so anything typed
    // since the last copy would otherwise be lost, and the action would work on old text.
    CopyIntoModel();
    action();
    ShowModel();
}

// Overwrites what the widgets hold, so it is called only after opening the model or after
// CopyIntoModel. Captions and visibility are also taken from the model on each call, which lets an
// action change them without touching a widget.
void EditStaff::ShowModel()
{
    setWindowTitle(m_model.Caption);
    for (int box = 0; box < EditStaffModel::BoxCount; ++box) {
        if (QLineEdit* edit = m_boxes.at(box)) {
            edit->setText(m_model.Text(EditStaffModel::Box(box)));
            edit->end(false);
        }
    }
    m_comments->setPlainText(m_model.Text(EditStaffModel::StaffComments));
    m_goneFrame->setVisible(m_model.GoneFrameVisible);
    m_goneFrame->setTitle(m_model.GoneFrameCaption);
    m_personLeftAt->setText(m_model.PersonLeftAt);
    m_markAsGone->setVisible(m_model.MarkAsGoneVisible);
    m_cancel->setText(m_model.CancelCaption);
    StaffWidgetSupport::ShowPhoto(*m_photo, m_model.Photo());
}

bool EditStaff::DoModal(qint32 staffId)
{
    // When the model cannot open the member, no window appears and the result is the same False as
    // for closing without a save.
    if (!m_model.Open(staffId))
        return false;
    ShowModel();
    exec();
    // The result comes from the model and not from the return code of exec().
    return m_model.Saved();
}

// Unlike DoModal, this has no failure check before the window is shown, and it returns the model's
// member id as it stands after closing, not whether a save took place.
qint32 EditStaff::DoModalNew(const QString& typedName)
{
    m_model.OpenNew(typedName);
    ShowModel();
    exec();
    return m_model.MemberId();
}
