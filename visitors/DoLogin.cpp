/*
 * Builds the sign-in window and carries data between its controls and the model. Fill opens the
 * model for a visit and copies its answers into the controls; after that, each edit or choice goes
 * to the model through a signal, and ShowModel or ShowPreview reads back what follows from it. The
 * comment is the exception, being copied only when Log-in is pressed. DoModal ties the steps
 * together: fill, run the window, then send the pass if the model says the visit was recorded.
 */
#include "visitors/DoLogin.h"

#include "capture/LbxImage.h"
#include "controls/QorImageWidget.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"
#include "visitors/PersonPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

QLineEdit* Box(QWidget* parent, const char* name, bool readOnly = false)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(readOnly);
    return box;
}

// The model's photo in the window's image control.
void ShowPhoto(QorImageWidget& control, const QorImage& photo)
{
    // A blank photo must clear the control explicitly, or the picture shown before would stay.
    if (photo.IsBlank())
        control.Image().Blank();
    else
        control.Image().SetPicture(photo.Picture());
    control.update();
}

// Reports the end of editing of a visitor box, for the changed-box colours.
class FocusOutFilter : public QObject
{
public:
    FocusOutFilter(QObject* parent, std::function<void()> onFocusOut)
        : QObject(parent), m_onFocusOut(std::move(onFocusOut))
    {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_onFocusOut();
        // The base class answers false, so the box still gets its own focus-out event and behaves
        // as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onFocusOut;
};

} // namespace

DoLogin::DoLogin(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Log-in Visitor"));
    auto* visitorFrame = new QGroupBox(this);
    visitorFrame->setObjectName(QStringLiteral("VisitorFrame"));
    m_visitorFrame = visitorFrame;
    auto* visitorForm = new QFormLayout;
    // One row per box: the model's box, then the object name and the label. Fill and
    // MarkChangedFields go through all boxes up to BoxCount without testing the pointer, so a box
    // added to the model needs a row here too.
    const std::pair<DoLoginModel::Box, std::pair<const char*, const char*>> boxes[] = {
        {DoLoginModel::VName, {"VName", "Surname:"}},       {DoLoginModel::VForeName, {"VForeName", "Forename:"}},
        {DoLoginModel::VCompany, {"VCompany", "Company:"}}, {DoLoginModel::VMobile, {"VMobile", "Mobile:"}},
        {DoLoginModel::VCarReg, {"VCarReg", "Car Reg:"}},
    };
    // One filter serves all the boxes, since MarkChangedFields recolours the whole set; the window
    // owns it as its parent.
    auto* focusOut = new FocusOutFilter(this, [this] { MarkChangedFields(); });
    for (const auto& [box, names] : boxes) {
        QLineEdit* edit = Box(visitorFrame, names.first);
        edit->setMaxLength(DoLoginModel::MaxLength(box));
        edit->installEventFilter(focusOut);
        // textEdited comes only from the operator's typing, not from setText, so filling the
        // window doesn't write back into the model. The box is copied into the capture by name
        // because a structured binding can't be captured directly in C++17.
        connect(edit, &QLineEdit::textEdited, this,
                [this, box = box](const QString& text) { m_model.SetBoxText(box, text); });
        m_boxes[box] = edit;
        visitorForm->addRow(QString::fromLatin1(names.second), edit);
    }
    // The surname and forename are stored together: each box takes the room the other leaves.
    const auto fitNames = [this] {
        for (const auto& [box, other] : {std::pair{DoLoginModel::VName, DoLoginModel::VForeName},
                                         std::pair{DoLoginModel::VForeName, DoLoginModel::VName}}) {
            QLineEdit* edit = m_boxes[box];
            // setMaxLength cuts text that is already too long, so the limit is never set below the
            // present length. With 10 characters in the box and room for 7 the limit becomes 10:
            // nothing is lost, but nothing can be added either.
            edit->setMaxLength(
                std::max(qint32(edit->text().size()), DoLoginModel::NameRoom(box, m_boxes[other]->text())));
        }
    };
    // textChanged is used here, as it also fires for setText: the limits must follow the names
    // that Fill puts in as well as typed ones.
    for (const DoLoginModel::Box box : {DoLoginModel::VName, DoLoginModel::VForeName})
        connect(m_boxes[box], &QLineEdit::textChanged, this, fitNames);
    m_visitorImage = new QorImageWidget(visitorFrame);
    m_visitorImage->setObjectName(QStringLiteral("VImage"));
    m_visitorImage->setFixedSize(120, 150);
    auto* takePicture = new QPushButton(QStringLiteral("Take Picture"), visitorFrame);
    takePicture->setObjectName(QStringLiteral("bTakePicture"));
    takePicture->setToolTip(QStringLiteral("Take a picture"));
    connect(takePicture, &QPushButton::clicked, this, &DoLogin::TakePicture);
    auto* photoColumn = new QVBoxLayout;
    photoColumn->addWidget(m_visitorImage);
    photoColumn->addWidget(takePicture);
    auto* visitorRow = new QHBoxLayout(visitorFrame);
    visitorRow->addLayout(visitorForm);
    visitorRow->addLayout(photoColumn);

    auto* staffFrame = new QGroupBox(this);
    staffFrame->setObjectName(QStringLiteral("StaffFrame"));
    m_staffFrame = staffFrame;
    auto* staffForm = new QFormLayout;
    const std::pair<const char*, const char*> staff[] = {
        {"SName", "Surname:"}, {"SForeName", "Forename:"}, {"SDept", "Department:"}, {"STelNo", "Telephone Number:"}};
    for (std::size_t i = 0; i < m_staff.size(); ++i) {
        m_staff[i] = Box(staffFrame, staff[i].first, true);
        staffForm->addRow(QString::fromLatin1(staff[i].second), m_staff[i]);
    }
    m_staffImage = new QorImageWidget(staffFrame);
    m_staffImage->setObjectName(QStringLiteral("SImage"));
    m_staffImage->setFixedSize(96, 120);
    auto* staffRow = new QHBoxLayout(staffFrame);
    staffRow->addLayout(staffForm);
    staffRow->addWidget(m_staffImage);

    m_types = new QComboBox(this);
    m_types->setObjectName(QStringLiteral("LoadedVisitorTypes"));
    // activated fires only when the operator picks an entry, so the setCurrentIndex in ShowModel
    // doesn't come back here. ShowModel then sets the list to the type the model holds, whatever
    // it made of the choice.
    connect(m_types, &QComboBox::activated, this, [this](int index) {
        m_model.ChooseType(index);
        ShowModel();
    });
    m_expiry = new QWidget(this);
    m_expiry->setObjectName(QStringLiteral("ExpiryContainer"));
    m_validFor = new QComboBox(m_expiry);
    m_validFor->setObjectName(QStringLiteral("ValidFor"));
    // The validity affects nothing else in the window but the preview, so the full ShowModel isn't
    // needed.
    connect(m_validFor, &QComboBox::activated, this, [this](int position) {
        m_model.ChooseValidity(position);
        ShowPreview();
    });
    auto* expiryForm = new QFormLayout(m_expiry);
    expiryForm->setContentsMargins(0, 0, 0, 0);
    expiryForm->addRow(QStringLiteral("Expiry Date:"), m_validFor);
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("Comment"));
    m_comment->setFixedHeight(60);
    m_print = new QCheckBox(QStringLiteral("Produce Printed Pass"), this);
    m_print->setObjectName(QStringLiteral("ProducePrintedPass"));
    // toggled also fires when Fill sets the tick, but the value written back is then the one just
    // read from the model.
    connect(m_print, &QCheckBox::toggled, this, [this](bool ticked) { m_model.ProducePrintedPass = ticked; });
    auto* visitForm = new QFormLayout;
    visitForm->addRow(QStringLiteral("Visitor Type:"), m_types);
    visitForm->addRow(m_expiry);
    visitForm->addRow(QStringLiteral("Comments:"), m_comment);
    visitForm->addRow(m_print);

    auto* previewFrame = new QGroupBox(QStringLiteral("Preview"), this);
    previewFrame->setObjectName(QStringLiteral("PreviewFrame"));
    m_preview = PlainLabel(previewFrame);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setFixedSize(340, 215);
    m_previewProblem = PlainLabel(DoLoginModel::PreviewProblemText, previewFrame);
    m_previewProblem->setObjectName(QStringLiteral("PreviewProblemLabel"));
    m_previewProblem->setWordWrap(true);
    m_previewProblem->setFixedWidth(340);
    m_previewProblem->hide();
    auto* previewColumn = new QVBoxLayout(previewFrame);
    previewColumn->addWidget(m_preview);
    previewColumn->addWidget(m_previewProblem);

    auto* login = new QPushButton(QStringLiteral("Log-in"), this);
    login->setObjectName(QStringLiteral("LoginButton"));
    login->setDefault(true);
    connect(login, &QPushButton::clicked, this, &DoLogin::LogIn);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_model.Cancel();
        reject();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(login);
    buttons->addWidget(cancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(visitorFrame, 0, 0);
    grid->addWidget(staffFrame, 1, 0);
    grid->addLayout(visitForm, 0, 1);
    grid->addWidget(previewFrame, 1, 1);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // The label already has its fixed 340 by 215 here, and the model must know the size before
    // Fill first asks it for the picture.
    m_model.SetPreviewSize(m_preview->size());
    RUtils::CentreForm(this);
}

DoLogin::~DoLogin() = default;

// The model is opened first because everything below is read from it. When it refuses the visit,
// the controls are left untouched and DoModal never shows the window.
bool DoLogin::Fill(EventData& visit)
{
    if (!m_model.Open(visit))
        return false;
    m_types->clear();
    // The operator's choice reaches the model as a row number, so the rows must stay in the order
    // of Types(): no sorting and no extra entries.
    for (const DoLoginModel::TypeEntry& type : m_model.Types())
        m_types->addItem(type.name, type.id);
    m_validFor->clear();
    m_validFor->addItems(m_model.ValidityEntries());
    m_validFor->setCurrentIndex(m_model.SelectedValidity());
    m_print->setChecked(m_model.ProducePrintedPass);
    for (int box = 0; box < DoLoginModel::BoxCount; ++box)
        m_boxes[box]->setText(m_model.BoxText(DoLoginModel::Box(box)));
    // The order must match the table of staff boxes in the constructor: surname, forename,
    // department, telephone.
    const QString staff[] = {m_model.SName, m_model.SForeName, m_model.SDept, m_model.STelNo};
    for (std::size_t i = 0; i < m_staff.size(); ++i)
        m_staff[i]->setText(staff[i]);
    ShowPhoto(*m_visitorImage, m_model.VImage);
    ShowPhoto(*m_staffImage, m_model.SImage);
    // The frames are kept as plain QWidget pointers; the constructor made them as QGroupBox, which
    // is what allows the static_cast.
    static_cast<QGroupBox*>(m_visitorFrame)->setTitle(m_model.VisitorFrameCaption);
    static_cast<QGroupBox*>(m_staffFrame)->setTitle(m_model.StaffFrameCaption);
    m_expiry->setVisible(m_model.ExpiryVisible());
    MarkChangedFields();
    ShowModel();
    return true;
}

bool DoLogin::DoModal(EventData& visit)
{
    if (!Fill(visit))
        return false;
    // The dialog code from exec isn't used: whether the visit was recorded is asked of the model,
    // so that the answer and the sending of the pass rest on the same result.
    exec();
    // The window is gone from the screen before the pass job is sent.
    if (m_model.Result()) {
        // Handles the pending repaints that take the window off the screen, while clicks and keys
        // stay queued and can't start anything before the pass is sent.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_model.SendPass();
    }
    return m_model.Result();
}

// Refreshes what depends on the visitor type: the list's row, whether a printed pass can be
// chosen, and the preview. Call it after a change of type; the other boxes are not touched.
void DoLogin::ShowModel()
{
    m_types->setCurrentIndex(m_model.SelectedType());
    m_print->setEnabled(m_model.ProducePrintedPassEnabled());
    ShowPreview();
}

void DoLogin::ShowPreview()
{
    // One answer from the model drives both labels, so either the picture or the problem text is
    // visible, never both.
    m_previewProblem->setVisible(m_model.PreviewProblemVisible());
    m_preview->setVisible(!m_model.PreviewProblemVisible());
    m_preview->setPixmap(QPixmap::fromImage(m_model.Preview()));
}

// Starts from the box's own palette and changes only its background, so the other colours stay.
// The unchanged colour is set as well, since a box put back to its old text must lose its mark.
void DoLogin::MarkChangedFields()
{
    for (int box = 0; box < DoLoginModel::BoxCount; ++box) {
        QPalette palette = m_boxes[box]->palette();
        palette.setColor(QPalette::Base, m_model.IsChanged(DoLoginModel::Box(box))
                                             ? QPalette().color(QPalette::ToolTipBase)
                                             : QPalette().color(QPalette::Base));
        m_boxes[box]->setPalette(palette);
    }
}

void DoLogin::TakePicture()
{
    LbxImage target;
    // The target holds the address of the model's own photo, not of the control's, so the control
    // has to be refreshed from the model afterwards.
    target.ImageCtl = &m_model.VImage;
    if (LbxBASADO::TakePicture(target))
        m_model.PhotoTaken(target.SaveFileName);
    ShowPhoto(*m_visitorImage, m_model.VImage);
    ShowPreview();
}

void DoLogin::LogIn()
{
    // The comment has no signal that keeps the model up to date, so it must be copied before
    // Record runs. When Record answers False the window stays open with everything as typed;
    // otherwise accept ends the exec in DoModal.
    m_model.Comment = m_comment->toPlainText();
    if (m_model.Record())
        accept();
}
