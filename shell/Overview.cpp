/*
 * Builds the home page and connects it to its two models. OverviewModel holds the state of the
 * page and calls back into this window as its Host, to open dialogs, pass on the current person
 * and redraw through Changed. FastMatchModel handles typing in the two search boxes, and its
 * choices are handed to OverviewModel. Widgets are found again by object name in m_fields and
 * m_buttons, so these names must agree between the building methods, the command table and
 * Changed. Contact with the main window goes through the functions in m_link.
 */
#include "shell/Overview.h"

#include "capture/LbxImage.h"
#include "controls/QorImageWidget.h"
#include "controls/RButton.h"
#include "diary/AppointmentEditor.h"
#include "diary/AppointmentEditorSingle.h"
#include "foundation/PlainText.h"
#include "reports/LobbrixReport.h"
#include "shell/FastMatchBox.h"
#include "staff/EditStaff.h"
#include "staff/StaffPass.h"
#include "visitors/DoLogin.h"
#include "visitors/DoLoginGroup.h"
#include "visitors/DoLogout.h"
#include "visitors/DoLogoutGroup.h"
#include "visitors/EditMessage.h"
#include "visitors/EditVisitor.h"
#include "visitors/LobbrixState.h"
#include "visitors/OverviewRoutines.h"
#include "visitors/PersonPictures.h"
#include "visitors/ShowMessage.h"
#include "visitors/VisitorImgStrip.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>
#include <initializer_list>

namespace {

struct ShownField
{
    const char* name;
    const char* label;
};

// The narrowest a box of the main screen becomes, in pixels.
constexpr int MinimumBoxWidth = 120;

// The read-only boxes of a person's frame, kept by name for the model's texts.
QFormLayout* ShownFields(std::initializer_list<ShownField> fields, QHash<QString, QLineEdit*>& boxes)
{
    auto* form = new QFormLayout;
    for (const ShownField& field : fields) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(field.name));
        edit->setReadOnly(true);
        // A narrow window shortens the frames, not the boxes below a readable width.
        edit->setMinimumWidth(MinimumBoxWidth);
        // Both person frames put their boxes into the same table, so the names must differ between
        // them; hence the prefixes Visitor and Staff.
        boxes.insert(edit->objectName(), edit);
        form->addRow(QString::fromLatin1(field.label), edit);
    }
    return form;
}

// A child widget does not paint its own Window colour unless autoFillBackground is on. Labels
// inside the widget inherit the text colour through the palette.
void SetBackground(QWidget* widget, const QColor& colour, const QColor& text)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

// Describes a box in the form the search model works with: text, start and selection length. For
// "Smith, John" with "ith, John" selected the start is 2 and the length 9; with nothing selected
// the start is the cursor position and the length 0.
FastMatchModel::BoxState StateOf(const QLineEdit* box)
{
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    return {box->text(), start, int(box->selectedText().size())};
}

} // namespace

// The order matters: the widgets come first, then the model that reports to them, then the
// connections, and the loading last, because it can call back into a page that must be complete by
// then.
Overview::Overview(MainWindowLink link, QWidget* parent)
    : QWidget(parent), m_link(std::move(link)), m_loggedIn(new LobbrixReport), m_expected(new LobbrixReport),
      m_loggedInLabel(PlainLabel()), m_expectedLabel(PlainLabel()), m_finder(std::make_unique<FastMatchModel>())
{
    setObjectName(QStringLiteral("Overview"));
    setWindowTitle(QStringLiteral("Home Page"));

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("Header"));
    SetBackground(header, QColor(0, 97, 199), Qt::white);
    auto* title = PlainLabel(QStringLiteral("Reception"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    m_dateLabel = PlainLabel();
    m_dateLabel->setObjectName(QStringLiteral("DateLabel"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(title);
    headerLayout->addStretch(1);
    // Scanners that type like a keyboard fill this box; Enter hands its code on.
    auto* barcode = new QLineEdit;
    m_barcode = barcode;
    barcode->setObjectName(QStringLiteral("txtBarcode"));
    barcode->setFixedWidth(120);
    connect(barcode, &QLineEdit::returnPressed, this, [this, barcode] {
        // The code is taken and the box emptied before the code is processed, so that the next
        // scan starts with an empty box whatever the processing opens.
        const QString code = OverviewModel::BarcodeBoxCode(barcode->text());
        barcode->clear();
        m_model->ProcessSwipeRequest(code);
    });
    barcode->installEventFilter(this);
    headerLayout->addWidget(barcode);
    headerLayout->addWidget(m_dateLabel);

    m_loggedIn->setObjectName(QStringLiteral("PeopleLoggedIn"));
    m_expected->setObjectName(QStringLiteral("PeopleExpected"));
    m_loggedInLabel->setObjectName(QStringLiteral("PeopleLoggedInLabel"));
    m_expectedLabel->setObjectName(QStringLiteral("PeopleExpectedLabel"));
    // The picture strip of coming visitors.
    m_strip = new VisitorImgStrip;
    m_strip->setObjectName(QStringLiteral("PeopleExpectedStrip"));
    m_strip->setFixedHeight(110);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(16);
    grid->addWidget(BuildFindBar(), 0, 0, 1, 2);
    grid->addWidget(BuildVisitorFrame(), 1, 0);
    grid->addWidget(BuildStaffFrame(), 1, 1);
    grid->addWidget(BuildListPanel(QStringLiteral("PeopleLoggedIn"), m_loggedIn, m_loggedInLabel, nullptr), 2, 0);
    grid->addWidget(BuildListPanel(QStringLiteral("PeopleExpected"), m_expected, m_expectedLabel, m_strip), 2, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addLayout(grid, 1);

    // The match list is a child of the page but in no layout, so that it can lie over the other
    // widgets; ShowFastMatch places it.
    m_fastMatch = new FastMatchBox(*m_finder, this);
    m_finder->SetBaseFont(font());
    // These callbacks use m_model, which is created further down. They are set up here and need it
    // only when they are called.
    m_finder->Chosen = [this](FastMatchModel::Kind kind, qint32 id) {
        kind == FastMatchModel::Kind::Staff ? m_model->LoadInStaff(id) : m_model->LoadInVisitor(id);
    };
    m_finder->AddVisitor = [this](const QString& name) {
        // The list is hidden first, so that it does not stay over the page while the new visitor
        // is being entered.
        m_fastMatch->hide();
        m_model->DoVisitorAdd(name);
    };
    m_finder->BoxChanged = [this](FastMatchModel::Kind kind) { ShowSearchBox(kind); };
    m_finder->Beep = [] { QApplication::beep(); };

    // The model receives this window as its Host and asks it for whatever needs a widget or a
    // dialog.
    OverviewModel::Host& host = *this;
    m_model = std::make_unique<OverviewModel>(m_loggedIn->Model(), m_expected->Model(), host);
    connect(&m_expected->Model(), &LobbrixReportModel::RecordRightClick, this, [this](ReportRow& row) {
        // The model decides whether the row gets a menu; on a refusal none is opened.
        if (!m_model->ExpectedRightClick(row))
            return;
        // The menu items belong to the main window and are looked up by name at each click. Their
        // captions are set before the menu opens so that they fit the clicked row, and a missing
        // item or menu is skipped.
        if (QAction* staff = m_link.item ? m_link.item(QStringLiteral("AppointEditStaff")) : nullptr)
            staff->setText(m_model->EditStaffCaption());
        if (QAction* visitor = m_link.item ? m_link.item(QStringLiteral("AppointEditVisitor")) : nullptr)
            visitor->setText(m_model->EditVisitorCaption());
        if (QMenu* menu = m_link.menu ? m_link.menu(QStringLiteral("mnuAppointmentWindowPopup")) : nullptr)
            menu->popup(QCursor::pos());
    });
    // Pairs each button with the model's method for it. The buttons were registered by AddButton
    // while the frames were built, so the names here must match those given there.
    const struct
    {
        const char* button;
        void (OverviewModel::*command)();
    } commands[] = {
        {"bLoginVisitor", &OverviewModel::LoginVisitor},       {"bLogoutVisitor", &OverviewModel::LogoutVisitor},
        {"bBookAppointment", &OverviewModel::BookAppointment}, {"bAddMessage", &OverviewModel::AddMessage},
        {"bEditVisitor", &OverviewModel::EditVisitor},         {"bEditStaff", &OverviewModel::EditStaff},
    };
    // The handler captures a copy of the table row, since the table itself is gone once the
    // constructor ends.
    for (const auto& command : commands) {
        connect(m_buttons.value(QString::fromLatin1(command.button)), &RButton::Click, this,
                [this, command] { (m_model.get()->*command.command)(); });
    }
    // A single and a double click go to the same method of the model; the flag tells them apart.
    connect(m_strip, &VisitorImgStrip::VisitorSelected, this,
            [this](VisitorData& visitor) { m_model->StripPhotoClick(visitor, false); });
    connect(m_strip, &VisitorImgStrip::VisitorDblClick, this,
            [this](VisitorData& visitor) { m_model->StripPhotoClick(visitor, true); });
    // Comes last, because the model's answers go to widgets and buttons that all have to exist.
    m_model->Load(m_link.memberOfStaffCaption, m_link.departmentCaption);
}

Overview::~Overview() = default;

QWidget* Overview::BuildFindBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("FindBar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        const char* name;
        const char* label;
        const char* toolTip;
        const char* example;
        // Points to the member that is to receive the box, so that the loop can fill both members.
        QLineEdit** box;
    } boxes[] = {
        {"VisitSearchBox",
         "Find/Add Visitor:", "Type in the name of the visitor to search starting with surname, forename",
         "Example: Smith, John", &m_visitSearch},
        {"StaffSearchBox", "Find Staff:", "Type the name of the staff to search for by surname, forename",
         "Example: Jones, Mary", &m_staffSearch},
    };
    for (const auto& spec : boxes) {
        auto* box = new QLineEdit;
        box->setObjectName(QString::fromLatin1(spec.name));
        box->setToolTip(QString::fromLatin1(spec.toolTip));
        box->installEventFilter(this);
        *spec.box = box;
        box->setMinimumWidth(MinimumBoxWidth);
        auto* column = new QFormLayout;
        column->addRow(QString::fromLatin1(spec.label), box);
        column->addRow(QString(), PlainLabel(QString::fromLatin1(spec.example)));
        layout->addLayout(column, 1);
        // The comparison works because the new box has already been stored in its member a few
        // lines above.
        const FastMatchModel::Kind kind =
            box == m_visitSearch ? FastMatchModel::Kind::Visitors : FastMatchModel::Kind::Staff;
        // textEdited reports typing but not setText, so the completion that ShowSearchBox writes
        // does not start another search.
        connect(box, &QLineEdit::textEdited, this, [this, box, kind] {
            m_finder->TextChanged(kind, StateOf(box));
            ShowFastMatch();
        });
    }
    return bar;
}

// Registers the button under its name, which is how the command table in the constructor and
// Changed find it.
RButton* Overview::AddButton(const QString& name, int icon)
{
    auto* button = new RButton;
    button->setObjectName(name);
    button->SetPicture(style()->standardIcon(QStyle::StandardPixmap(icon)).pixmap(32, 32));
    button->setFixedSize(40, 40);
    m_buttons.insert(name, button);
    return button;
}

// The warning and the action buttons share the bottom row beside the edit button. Changed shows or
// hides each of the two from its own flag in the model.
QWidget* Overview::BuildVisitorFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Visitor"));
    frame->setObjectName(QStringLiteral("VisitorFrame"));
    QFormLayout* form = ShownFields({{"VisitorForename", "Forename:"},
                                     {"VisitorSurname", "Surname:"},
                                     {"VisitorCompany", "Company"},
                                     {"VisitorCarReg", "Car Registration:"},
                                     {"VisitorMobile", "Mobile:"}},
                                    m_fields);
    m_visitorImage = new QorImageWidget;
    m_visitorImage->setObjectName(QStringLiteral("VisitorImage"));
    m_visitorImage->setFixedSize(96, 120);
    m_visitorWarning = PlainLabel(QStringLiteral("This person is excluded!"));
    m_visitorWarning->setObjectName(QStringLiteral("VisitorWarning"));
    SetBackground(m_visitorWarning, QColor(201, 0, 0), Qt::white);
    m_visitorActions = new QWidget;
    m_visitorActions->setObjectName(QStringLiteral("VisitorActionContainer"));
    auto* actions = new QHBoxLayout(m_visitorActions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->addWidget(AddButton(QStringLiteral("bLoginVisitor"), QStyle::SP_DialogApplyButton));
    actions->addWidget(AddButton(QStringLiteral("bLogoutVisitor"), QStyle::SP_DialogCancelButton));
    actions->addWidget(AddButton(QStringLiteral("bBookAppointment"), QStyle::SP_FileDialogDetailedView));
    actions->addWidget(AddButton(QStringLiteral("bAddMessage"), QStyle::SP_MessageBoxInformation));
    actions->addStretch(1);
    auto* edit = AddButton(QStringLiteral("bEditVisitor"), QStyle::SP_FileDialogContentsView);
    edit->setToolTip(QStringLiteral("Edit Visitor"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_visitorWarning, 1);
    bottom->addWidget(m_visitorActions, 1);
    bottom->addWidget(edit);
    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(m_visitorImage, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(top);
    layout->addLayout(bottom);
    return frame;
}

// Built like the visitor's frame, without action buttons. The frame's title is the caption from
// the link, so the link must be filled before the page is built.
QWidget* Overview::BuildStaffFrame()
{
    auto* frame = new QGroupBox(m_link.memberOfStaffCaption);
    frame->setObjectName(QStringLiteral("StaffFrame"));
    QFormLayout* form = ShownFields({{"StaffForename", "Forename:"},
                                     {"StaffSurname", "Surname:"},
                                     {"StaffDept", "Department"},
                                     {"StaffTel", "Telephone"}},
                                    m_fields);
    m_staffImage = new QorImageWidget;
    m_staffImage->setObjectName(QStringLiteral("StaffImage"));
    m_staffImage->setFixedSize(96, 120);
    m_staffWarning = PlainLabel(QStringLiteral("This person no longer works here"));
    m_staffWarning->setObjectName(QStringLiteral("StaffWarning"));
    SetBackground(m_staffWarning, QColor(0, 97, 199), Qt::white);
    auto* edit = AddButton(QStringLiteral("bEditStaff"), QStyle::SP_FileDialogContentsView);
    edit->setToolTip(QStringLiteral("Edit Staff"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_staffWarning, 1);
    bottom->addStretch(1);
    bottom->addWidget(edit);
    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(m_staffImage, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(top);
    layout->addLayout(bottom);
    return frame;
}

// The toolbar's name is made from the list's, so PeopleExpected gives PeopleExpectedToolbar;
// eventFilter recognises the toolbars by exactly these names. The strip may be null, as it is for
// the people signed in.
QWidget* Overview::BuildListPanel(const QString& name, LobbrixReport* grid, QLabel* label, QWidget* strip)
{
    auto* panel = new QWidget;
    panel->setObjectName(name + QStringLiteral("Panel"));
    auto* toolbar = new QWidget;
    toolbar->setObjectName(name + QStringLiteral("Toolbar"));
    auto* bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(label);
    // The label and the toolbar are both watched, because a click can land on either. The toolbar
    // is also the label's parent, which Changed colours to mark the active list.
    label->installEventFilter(this);
    toolbar->installEventFilter(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(grid, 1);
    if (strip)
        layout->addWidget(strip);
    return panel;
}

// The reverse of StateOf: writes the model's text and selection into the box. A completed part is
// left selected, so that the next typed character replaces it.
void Overview::ShowSearchBox(FastMatchModel::Kind kind)
{
    QLineEdit* box = kind == FastMatchModel::Kind::Staff ? m_staffSearch : m_visitSearch;
    const FastMatchModel::BoxState& state = m_finder->Box(kind);
    box->setText(state.text);
    if (state.selectionLength > 0)
        box->setSelection(state.selectionStart, state.selectionLength);
    else
        box->setCursorPosition(state.selectionStart);
}

// A hidden page does not take the focus, so the caller has to show the page first, as ShowHomePage
// does.
void Overview::FocusBarcodeBox()
{
    if (isVisible())
        m_barcode->setFocus(Qt::OtherFocusReason);
}

void Overview::FocusSearchBox(FastMatchModel::Kind kind)
{
    if (isVisible())
        (kind == FastMatchModel::Kind::Staff ? m_staffSearch : m_visitSearch)->setFocus(Qt::OtherFocusReason);
}

// Brings the match list in line with the search model. It is called after each step that can
// change the model's matches: an edit, a key the model used up and the loss of focus.
void Overview::ShowFastMatch()
{
    if (!m_finder->Visible() || m_finder->IsEmpty()) {
        m_fastMatch->hide();
        return;
    }
    // Directly under the box that searched last, as wide as its half of the window.
    QLineEdit* box = m_finder->Holds() == FastMatchModel::Kind::Staff ? m_staffSearch : m_visitSearch;
    // A click on the list gives the focus to that box, which keeps it: the list stays up for
    // the click to choose from instead of closing as the box loses the focus.
    m_fastMatch->setFocusProxy(box);
    // The box sits inside the find bar, so its lower left corner is converted to the page's
    // coordinates, in which the list is placed.
    const QPoint under = box->mapTo(this, QPoint(0, box->height()));
    // The list is at least 320 pixels wide: a box of 250 gets a list of 320, a box of 500 one of
    // 500.
    m_fastMatch->setGeometry(under.x(), under.y(), std::max(box->width(), 320), m_finder->ListHeight());
    // Raised each time, so that the list lies over the frames it overlaps.
    m_fastMatch->raise();
    m_fastMatch->show();
    m_fastMatch->update();
}

bool Overview::eventFilter(QObject* watched, QEvent* event)
{
    // The scanned-code box keeps only the keys a code needs: it claims no shortcut key, so each
    // goes to the menus, and drops the keys held with Ctrl, Alt or Meta (undo, select all ...).
    if (watched == m_barcode) {
        if (event->type() == QEvent::ShortcutOverride) {
            event->ignore();
            return true;
        }
        // Returning true swallows the key. Shift is not in the list, so capitals and shifted signs
        // still reach the box.
        if (event->type() == QEvent::KeyPress)
            return (static_cast<QKeyEvent*>(event)->modifiers() &
                    (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
        return QWidget::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == m_visitSearch || box == m_staffSearch)) {
        const FastMatchModel::Kind kind =
            box == m_visitSearch ? FastMatchModel::Kind::Visitors : FastMatchModel::Kind::Staff;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The model gets a key as a character code. A key without text, such as an arrow, has
            // code 0 and goes straight to the box; Enter, Escape and Backspace get the fixed codes
            // 13, 27 and 8.
            int code = key->text().isEmpty() ? 0 : key->text().at(0).unicode();
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                code = 13;
            else if (key->key() == Qt::Key_Escape)
                code = 27;
            else if (key->key() == Qt::Key_Backspace)
                code = 8;
            // A Backspace over a completion: the model writes the shorter text and searches; the
            // key itself is then spent.
            const bool shortens = code == 8 && box->hasSelectedText();
            // KeyPress runs first whatever shortens says, so the model sees each key that has a
            // code. A shortening Backspace is used up even if the model would let it through, or
            // the box would delete once more.
            if (code != 0 &&
                (m_finder->KeyPress(kind, code, StateOf(box)) == FastMatchModel::KeyAnswer::Drop || shortens)) {
                ShowFastMatch();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The model is told first, then the list follows its answer. The event still goes on
            // to the box, which needs it for its own cursor.
            m_finder->FocusLost();
            ShowFastMatch();
        }
        return QWidget::eventFilter(watched, event);
    }
    // A click on the title or the toolbar of a list makes that list the active one. The toolbars
    // are compared by name because the page keeps no pointers to them.
    if (event->type() == QEvent::MouseButtonRelease) {
        const bool expected =
            watched == m_expectedLabel || watched->objectName() == QStringLiteral("PeopleExpectedToolbar");
        const bool loggedIn =
            watched == m_loggedInLabel || watched->objectName() == QStringLiteral("PeopleLoggedInToolbar");
        if (expected || loggedIn) {
            m_model->MarkActive(expected ? OverviewModel::ActiveList::Expected : OverviewModel::ActiveList::LoggedIn);
            (expected ? m_loggedIn : m_expected)->raise();
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click counts on the titles alone, not on the rest of the toolbar. The title of
        // the expected list reloads that list, the other title refreshes the screen.
        if (watched == m_expectedLabel)
            m_model->ReloadExpectedList();
        else if (watched == m_loggedInLabel)
            m_model->RefreshScreen();
    }
    return QWidget::eventFilter(watched, event);
}

// The command is passed by reference, so a change the model makes to it reaches the caller.
void Overview::MenuRequest(qint32& command)
{
    m_model->MenuRequest(command);
}

void Overview::Activated()
{
    m_model->Activate();
    // Moving the cursor to the end also removes a selection, so that typing after a return to the
    // page adds to the text and does not replace it.
    m_visitSearch->setCursorPosition(int(m_visitSearch->text().size()));
}

// The functions of the link may be left unset; calling an empty std::function would throw, so this
// and the following methods test first.
void Overview::VisitorIsNow(const VisitorData* visitor)
{
    if (m_link.visitorIsNow)
        m_link.visitorIsNow(visitor);
}

void Overview::StaffMemberIsNow(const StaffData* staff)
{
    if (m_link.staffMemberIsNow)
        m_link.staffMemberIsNow(staff);
}

void Overview::ShowStatusMessage(const QString& text)
{
    if (m_link.showMessage)
        m_link.showMessage(text);
}

void Overview::DelaySweep()
{
    if (m_link.delaySweep)
        m_link.delaySweep();
}

// Carries out what the model asks for with a dialog or a picture routine. Whose id it is depends
// on the action: a visitor's, a staff member's or that of an appointment or message. The result
// goes back to the model.
bool Overview::Perform(OverviewModel::Action action, qint32 id)
{
    using Action = OverviewModel::Action;
    switch (action) {
    case Action::EditVisitor:
        return EditVisitor::DoModal(id, this);
    case Action::EditStaff:
        return EditStaff(this).DoModal(id);
    case Action::BookAppointment:
        // The staff member shown on the page is passed along with the visitor, so the new
        // appointment starts from both.
        return AppointmentEditorSingle::DoNewModal(id, m_model->ShownStaffId(), this);
    case Action::AddMessage:
        return EditMessage::DoAddNewMessage(id, this);
    case Action::TakeVisitorPicture:
    case Action::TakeStaffPicture: {
        // Visitor and staff pictures share these steps and differ in the image shown and the
        // record saved.
        const bool visitor = action == Action::TakeVisitorPicture;
        LbxImage picture;
        // The picture is taken with the image of the matching frame on the page, which outlives
        // this call.
        picture.ImageCtl = &(visitor ? m_visitorImage : m_staffImage)->Image();
        // Without a picture the method returns here and nothing is stored for the person.
        if (!LbxBASADO::TakePicture(picture))
            return false;
        // The record is made from the file that TakePicture named, so it can be built only after
        // the picture has been taken.
        const QByteArray record = PersonPictures::PhotoRecord(picture.SaveFileName);
        visitor ? VisitorData().SaveVisitorImage(record, id) : StaffData().SaveStaffImage(record, id);
        return true;
    }
    case Action::LoadVisitorPicture:
        return OverviewRoutines::LoadVisitorPicture(id);
    case Action::LoadStaffPicture:
        return OverviewRoutines::LoadStaffPicture(id);
    case Action::SaveVisitorPicture:
        OverviewRoutines::SaveVisitorPicture(id);
        return true;
    case Action::SaveStaffPicture:
        OverviewRoutines::SaveStaffPicture(id);
        return false;
    case Action::StaffPass:
        return StaffPass::DoPrint(id, QString(), this);
    case Action::GroupSignIn:
        return DoLoginGroup(this).DoModal(id);
    case Action::EditGroupAppointment:
        return AppointmentEditor::DoModal(id, this);
    case Action::ShowMessage:
        ShowMessage::DoModal(id, this);
        return true;
    }
    // Each action listed above returns by itself; this line is for a value outside the list.
    return false;
}

void Overview::Beep()
{
    QApplication::beep();
}

// A sign-in window may open once start-up is complete and while no other modal window is up, so
// that it does not come on top of a dialog the operator is working in.
bool Overview::SignInWindowAllowed()
{
    return LobbrixState::Program().StartupComplete && !QApplication::activeModalWidget();
}

bool Overview::SignIn(EventData& visit)
{
    DoLogin window(this);
    return window.DoModal(visit);
}

// A group has its own sign-out window; both windows work on the same visit passed by reference.
bool Overview::SignOut(EventData& visit, bool group)
{
    return group ? DoLogoutGroup(this).DoModal(visit) : DoLogout(this).DoModal(visit);
}

bool Overview::EditSingleAppointment(AppointmentDetails& appointment)
{
    return AppointmentEditorSingle::DoModal(appointment, this);
}

qint32 Overview::NewVisitor(const QString& typedName)
{
    return EditVisitor::DoModalNew(typedName, QString(), this);
}

qint32 Overview::NewStaff()
{
    return EditStaff(this).DoModalNew(QString());
}

void Overview::SetStripVisitors(const RVisitorList& visitors)
{
    m_strip->SetVisitors(visitors);
}

// Gives a null pointer when the link has no gallery, so the caller has to test the result.
RoguesGalleryModel* Overview::Rogues()
{
    return m_link.rogues ? m_link.rogues() : nullptr;
}

// Writes the model's whole state to the widgets, whatever part of it has changed. The model
// therefore need not say what is new, and nothing on the page is kept up to date elsewhere except
// the search boxes and the match list.
void Overview::Changed()
{
    const OverviewModel::VisitorPanel& visitor = m_model->Visitor();
    const OverviewModel::StaffPanel& staff = m_model->Staff();
    // Each name must be one that ShownFields created, because the loop below uses the box it finds
    // without a test.
    const std::pair<const char*, QString> texts[] = {
        {"VisitorForename", visitor.forename}, {"VisitorSurname", visitor.surname}, {"VisitorCompany", visitor.company},
        {"VisitorCarReg", visitor.carReg},     {"VisitorMobile", visitor.mobile},   {"StaffForename", staff.forename},
        {"StaffSurname", staff.surname},       {"StaffDept", staff.dept},           {"StaffTel", staff.tel},
    };
    for (const auto& [name, text] : texts)
        m_fields.value(QString::fromLatin1(name))->setText(text);
    // A person without a picture gets a blank image, so that the previous person's picture does
    // not stay beside the new name.
    if (visitor.image)
        m_visitorImage->Image().DisplayField(visitor.image);
    else
        m_visitorImage->Image().Blank();
    if (staff.image)
        m_staffImage->Image().DisplayField(staff.image);
    else
        m_staffImage->Image().Blank();
    m_visitorImage->update();
    m_staffImage->update();
    m_visitorWarning->setVisible(visitor.warning);
    m_visitorActions->setVisible(visitor.actions);
    m_staffWarning->setVisible(staff.warning);
    // The model's button names must all be registered in m_buttons, since the button found is used
    // without a test.
    for (auto it = m_model->Buttons().cbegin(); it != m_model->Buttons().cend(); ++it) {
        RButton* button = m_buttons.value(it.key());
        button->SetEnabled(it->enabled);
        button->setVisible(it->visible);
        // An empty text leaves the present tool tip alone, which keeps the fixed ones such as
        // "Edit Visitor".
        if (!it->toolTip.isEmpty())
            button->setToolTip(PlainToolTip(it->toolTip));
    }
    m_loggedInLabel->setText(m_model->LoggedInTitle());
    m_expectedLabel->setText(m_model->ExpectedTitle());
    const bool expectedActive = m_model->Active() == OverviewModel::ActiveList::Expected;
    const QColor active(0, 97, 199);
    const QPalette system = QApplication::palette();
    // Colours the toolbar around a title, not the title itself. The active list gets the blue of
    // the page header, the other one the system's dark colour.
    const auto mark = [&](QLabel* label, bool isActive) {
        SetBackground(label->parentWidget(), isActive ? active : system.color(QPalette::Dark),
                      isActive ? system.color(QPalette::HighlightedText) : system.color(QPalette::Button));
    };
    // Exactly one of the two lists is marked, because both calls use the same flag with opposite
    // sense.
    mark(m_loggedInLabel, !expectedActive);
    mark(m_expectedLabel, expectedActive);
    m_dateLabel->setText(m_model->DateText());
}
