/*
 * Turns an ElementDialogModel into a window and keeps the two in step. Build makes a tab for each
 * page and a widget for each control, under the object name the model uses. A widget's signal
 * writes to the model through SetValue, Pick or Press, and ShowModel then copies the model back to
 * the widgets, the completion and the sample. ShowModel finds widgets by name, so Build has to run
 * first and names must not clash. The field box, its clipboard buttons and the completion list
 * meet in FieldBoxChanged, and closing goes through accept or reject, which tell the model.
 */
#include "designer/dialogs/ElementDialog.h"

#include "controls/ColourPicker.h"
#include "controls/ControlColours.h"
#include "designer/dialogs/DesignerShell.h"
#include "designer/dialogs/ElementDialogModel.h"
#include "designer/dialogs/FieldCompletionModel.h"
#include "foundation/PlainText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

using Kind = ElementDialogModel::Kind;

namespace {

// Names one button of a group, falling back to the control's name and the position: "ImgSource"
// without names of its own gives "ImgSource1" for the second. MakeControl and ShowModel both use
// this, so the name set is the name looked up.
QString OptionName(const ElementDialogModel::Control& control, int position)
{
    return position < control.names.size() ? control.names.at(position) : control.name + QString::number(position);
}

// A field box is a one-line or a multi-line text box; these read and change either kind.
struct FieldText
{
    QString text;
    int caret = 0;
    int selectionStart = 0;
    int selectionLength = 0;
};

// Positions count characters from the start of the text. A widget of any other kind, or null,
// gives an empty field with everything at 0.
FieldText ReadField(QWidget* box)
{
    FieldText field;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        field.text = line->text();
        field.caret = line->cursorPosition();
        // A line edit reports -1 as the start when nothing is selected, so the caret stands in and
        // the start can be used as an insertion point.
        field.selectionStart = line->hasSelectedText() ? line->selectionStart() : field.caret;
        field.selectionLength = static_cast<int>(line->selectedText().size());
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        const QTextCursor cursor = edit->textCursor();
        field.text = edit->toPlainText();
        field.caret = cursor.position();
        field.selectionStart = cursor.selectionStart();
        field.selectionLength = cursor.selectionEnd() - cursor.selectionStart();
    }
    return field;
}

// Selects the stretch and writes over it; with a length of 0 the text is simply inserted at start.
// The caret ends up behind the new text in either kind of box.
void ReplaceInField(QWidget* box, int start, int length, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setSelection(start, length);
        line->insert(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        cursor.insertText(text);
        // The cursor is a copy, so the box's own caret moves only when it is handed back.
        edit->setTextCursor(cursor);
    }
}

// The top left of the character before the caret (the first character at the start), in the
// dialog's coordinates.
QPoint CharacterPosition(QWidget* box, int caret, QWidget* dialog)
{
    // A caret at 5 gives character 4, and a caret at 0 stays at 0.
    const int position = std::max(caret - 1, 0);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(std::min(position, static_cast<int>(edit->toPlainText().size())));
        return edit->viewport()->mapTo(dialog, edit->cursorRect(cursor).topLeft());
    }
    auto* line = static_cast<QLineEdit*>(box);
    const QRect caretRect = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // A line edit tells only where its caret is, so the width of the character before it is taken
    // off. At the start this string is empty and nothing is subtracted.
    const QString before = line->text().mid(position, caret - position);
    return line->mapTo(dialog,
                       QPoint(caretRect.left() - line->fontMetrics().horizontalAdvance(before), caretRect.top()));
}

// The completion list's small pictures: a field, a function, a keyword.
QIcon CompletionImage(FieldCompletionModel::Picture picture)
{
    static const QHash<FieldCompletionModel::Picture, std::pair<QColor, QString>> looks{
        {FieldCompletionModel::Picture::Field, {QColor(40, 90, 170), QStringLiteral("[]")}},
        {FieldCompletionModel::Picture::Function, {QColor(30, 130, 60), QStringLiteral("f")}},
        {FieldCompletionModel::Picture::Keyword, {QColor(120, 120, 120), QStringLiteral("k")}},
    };
    const auto& [colour, mark] = looks.value(picture);
    // The size matches the icon size Build gives the completion list, so the picture is shown
    // unscaled.
    QPixmap image(16, 12);
    image.fill(colour);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, mark);
    return QIcon(image);
}

bool ClipboardHasText()
{
    // The clipboard may hand out no data at all, which counts as no text.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

// Each name is the button's object name and also the command passed to Clipboard; the order is the
// order on screen.
const QStringList ClipboardButtons{QStringLiteral("bCut"), QStringLiteral("bCopy"), QStringLiteral("bPaste")};

} // namespace

// Keeps a reference to the model, which therefore has to outlive the dialog. The start page is
// chosen last, when the tabs exist.
ElementDialog::ElementDialog(ElementDialogModel& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setWindowTitle(m_model.Caption());
    m_chooseColour = [this](qint32& colour) {
        ColourPicker picker(this);
        return picker.DoPick(colour);
    };
    // A control without a file filter asks for a folder, and one with a filter asks for an
    // existing file. A cancelled file choice answers false and leaves path alone.
    m_choosePath = [](QWidget* owner, const ElementDialogModel::Control& box, QString& path) {
        if (box.browseFilter.isEmpty())
            return API::BrowseForFolder(owner, box.browseTitle, path);
        const QString file = QFileDialog::getOpenFileName(owner, box.browseTitle, path, box.browseFilter);
        if (file.isEmpty())
            return false;
        path = file;
        return true;
    };
    Build();
    ShowModel();
    m_tabSet->setCurrentIndex(m_model.StartPage());
}

ElementDialog::~ElementDialog() = default;

// Replaces both choosers at once. They are called when a button is pressed, so both have to be
// callable by then.
void ElementDialog::SetChoosers(ColourChooser colour, PathChooser path)
{
    m_chooseColour = std::move(colour);
    m_choosePath = std::move(path);
}

void ElementDialog::Build()
{
    auto* layout = new QVBoxLayout(this);
    m_tabSet = new QTabWidget(this);
    m_tabSet->setObjectName(QStringLiteral("Tabset"));
    layout->addWidget(m_tabSet);
    QHash<QString, QFormLayout*> pages;
    // Tabs are added in the order of Pages, which lets ShowModel use the same index for page and
    // tab.
    for (const QString& page : m_model.Pages()) {
        auto* widget = new QWidget(m_tabSet);
        pages.insert(page, new QFormLayout(widget));
        m_tabSet->addTab(widget, page);
    }
    // Every page's tab in sight, without the tab bar's scroll buttons.
    m_tabSet->setMinimumWidth(m_tabSet->tabBar()->sizeHint().width() + 8);
    const auto& controls = m_model.Controls();
    for (int index = 0; index < controls.size(); ++index) {
        const ElementDialogModel::Control& control = controls.at(index);
        QWidget* widget = MakeControl(index);
        QFormLayout* form = pages.value(control.page);
        // These kinds carry their caption themselves, so they take a whole row; a label beside
        // them would show it twice.
        if (control.kind == Kind::Check || control.kind == Kind::Toggle || control.kind == Kind::Command ||
            control.caption.isEmpty())
            form->addRow(widget);
        else
            form->addRow(control.caption, widget);
    }

    if (m_model.HasSample()) {
        layout->addWidget(PlainLabel(QStringLiteral("Sample:"), this));
        m_sample = PlainLabel(this);
        m_sample->setObjectName(QStringLiteral("Sample"));
        // The size is fixed, so the picture the model is asked for keeps the same dimensions
        // throughout.
        m_sample->setFixedSize(150, 150);
        m_sample->setFrameShape(QFrame::Box);
        layout->addWidget(m_sample);
    }

    if (m_model.Completion() != nullptr) {
        auto* frame = new QGroupBox(QStringLiteral("Hint"), this);
        auto* inside = new QVBoxLayout(frame);
        m_hintText = PlainLabel(frame);
        m_hintText->setObjectName(QStringLiteral("HintText"));
        m_hintText->setWordWrap(true);
        inside->addWidget(m_hintText);
        layout->addWidget(frame);
        // The list lies over the dialog, outside the layouts, at a fixed size.
        m_varView = new QListWidget(this);
        m_varView->setObjectName(QStringLiteral("VarView"));
        m_varView->setFixedSize(220, 160);
        m_varView->setIconSize(QSize(16, 12));
        m_varView->hide();
        // The filter gives the list its Insert and Close keys and closes it when the focus leaves.
        m_varView->installEventFilter(this);
        // Passes on a row the operator moves to. A hidden list, or a row the model already has
        // selected, is left out, so showing the model's own choice does not come back as a new
        // one.
        connect(m_varView, &QListWidget::currentRowChanged, this, [this](int row) {
            if (!m_varView->isVisible() || row == m_model.Completion()->Selected())
                return;
            m_model.Completion()->Highlight(row);
            m_hintText->setText(m_model.Completion()->Hint());
        });
        connect(m_varView, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            // The clicked row has to be highlighted first, because the insertion takes the model's
            // selected entry.
            m_model.Completion()->Highlight(m_varView->row(item));
            InsertCompletion();
        });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto& [name, caption] : {std::pair{"Okay", "OK"}, std::pair{"Cancel", "Cancel"}}) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        // Without an automatic default button, Enter in a text box does not press OK.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        // The loop's name is a plain character pointer, so it is compared as a string view, by
        // content. The member pointers are virtual, and OK therefore reaches the accept below with
        // its check by the model.
        connect(button, &QPushButton::clicked, this,
                name == std::string_view("Okay") ? &ElementDialog::accept : &ElementDialog::reject);
    }
    layout->addLayout(buttons);
}

// Makes the widget for one control and connects it. The handlers take a copy of the name, write
// the operator's input to the model and call ShowModel. Where Qt offers one, they use a signal
// that setting the widget from code does not send, such as clicked or activated, so ShowModel does
// not set them off again. The result is the widget itself or a row that holds it with its suffix
// or buttons, ready for the form.
QWidget* ElementDialog::MakeControl(int index)
{
    const ElementDialogModel::Control& control = m_model.Controls().at(index);
    const QString name = control.name;
    QWidget* widget = nullptr;
    switch (control.kind) {
    case Kind::Swatch: {
        auto* swatch = PlainLabel(this);
        swatch->setMinimumSize(40, 20);
        swatch->setFrameShape(QFrame::Panel);
        swatch->setFrameShadow(QFrame::Sunken);
        // The colour is shown through the palette's window colour, which a label paints only with
        // this on.
        swatch->setAutoFillBackground(true);
        widget = swatch;
        break;
    }
    case Kind::Check: {
        auto* check = new QCheckBox(control.caption, this);
        connect(check, &QCheckBox::clicked, this, [this, name](bool checked) {
            m_model.SetValue(name, checked);
            ShowModel();
        });
        widget = check;
        break;
    }
    case Kind::List: {
        if (control.listBox) {
            auto* list = new QListWidget(this);
            list->addItems(control.entries);
            connect(list, &QListWidget::itemClicked, this, [this, name, list](QListWidgetItem* item) {
                m_model.Pick(name, list->row(item));
                ShowModel();
            });
            // A double click picks the entry and answers OK in one step, still subject to the
            // model's check in accept.
            connect(list, &QListWidget::itemDoubleClicked, this, [this, name, list](QListWidgetItem* item) {
                m_model.Pick(name, list->row(item));
                ShowModel();
                accept();
            });
            widget = list;
            break;
        }
        auto* list = new QComboBox(this);
        list->addItems(control.entries);
        connect(list, &QComboBox::activated, this, [this, name](int position) {
            m_model.Pick(name, position);
            ShowModel();
        });
        // The filter brings the search by typed characters and the sample refresh on leaving the
        // list.
        list->installEventFilter(this);
        widget = list;
        break;
    }
    case Kind::Text: {
        if (control.multiLine) {
            auto* text = new QPlainTextEdit(this);
            connect(text, &QPlainTextEdit::textChanged, this, [this, name, text] {
                // This signal also comes when ShowModel sets the text. The value then equals the
                // text, and stopping here keeps the two from calling each other.
                if (m_model.Value(name).toString() == text->toPlainText())
                    return;
                m_model.SetValue(name, text->toPlainText());
                ShowModel();
            });
            widget = text;
        } else {
            auto* text = new QLineEdit(this);
            connect(text, &QLineEdit::textEdited, this, [this, name](const QString& value) {
                m_model.SetValue(name, value);
                ShowModel();
            });
            widget = text;
        }
        widget->installEventFilter(this);
        // One field box is remembered for each dialog, and the completion and clipboard code work
        // on it. A model with such a box must also supply a Completion, and the other way round.
        if (control.fieldList) {
            m_fieldBox = widget;
            m_fieldBoxName = name;
            // Mouse events of a multi-line box arrive at its viewport, so that needs the filter
            // too; otherwise a selection made with the mouse would go unnoticed.
            if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
                box->viewport()->installEventFilter(this);
        }
        break;
    }
    case Kind::Toggle: {
        auto* toggle = new QToolButton(this);
        toggle->setText(control.caption);
        toggle->setCheckable(true);
        connect(toggle, &QToolButton::clicked, this, [this, name](bool down) {
            m_model.SetValue(name, down);
            ShowModel();
        });
        widget = toggle;
        break;
    }
    case Kind::Label: {
        auto* label = PlainLabel(this);
        label->setWordWrap(true);
        widget = label;
        break;
    }
    case Kind::Command: {
        auto* button = new QPushButton(control.caption, this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, name] {
            // A command has no value of its own; whatever Press changed in the model is picked up
            // by ShowModel.
            m_model.Press(name);
            ShowModel();
        });
        widget = button;
        break;
    }
    case Kind::Buttons:
    case Kind::Options: {
        auto* box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* group = new QButtonGroup(box);
        // An exclusive group would not let its checked button be unchecked, so ShowModel could not
        // show a position that fits no button. A click on the button already set turns it off for
        // a moment, and ShowModel sets it again.
        group->setExclusive(false);
        for (int position = 0; position < control.entries.size(); ++position) {
            QAbstractButton* option = nullptr;
            if (control.kind == Kind::Options) {
                option = new QRadioButton(control.entries.at(position), box);
            } else {
                option = new QToolButton(box);
                option->setText(control.entries.at(position));
                option->setToolTip(PlainToolTip(control.entries.at(position)));
                option->setCheckable(true);
            }
            // The model decides which one is set.
            option->setAutoExclusive(false);
            option->setObjectName(OptionName(control, position));
            // The id is the entry's position, which idClicked hands straight to Pick.
            group->addButton(option, position);
            column->addWidget(option);
        }
        connect(group, &QButtonGroup::idClicked, this, [this, name](int position) {
            m_model.Pick(name, position);
            ShowModel();
        });
        widget = box;
        break;
    }
    }
    // The name goes on the widget itself and not on a surrounding row, because ShowModel casts
    // what it finds to the control's type.
    widget->setObjectName(name);
    if (control.fieldList)
        return AddClipboardButtons(widget);
    if (control.button.isEmpty() && control.suffixName.isEmpty())
        return widget;

    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(widget, 1);
    if (!control.suffixName.isEmpty()) {
        auto* suffix = PlainLabel(control.suffix, row);
        suffix->setObjectName(control.suffixName);
        line->addWidget(suffix);
    }
    if (control.button.isEmpty())
        return row;
    // A swatch gets a button for its colour and the other kinds one for their path. The button has
    // its own object name, since the model enables it separately.
    auto* button =
        new QPushButton(control.kind == Kind::Swatch ? QStringLiteral("Change...") : QStringLiteral("..."), row);
    button->setObjectName(control.button);
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setToolTip(control.buttonToolTip);
    if (control.kind != Kind::Swatch)
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 20);
    line->addWidget(button);
    if (control.kind == Kind::Swatch)
        connect(button, &QPushButton::clicked, this, [this, name] { ChangeColour(name); });
    else
        connect(button, &QPushButton::clicked, this, [this, name] { Browse(name); });
    return row;
}

QWidget* ElementDialog::AddClipboardButtons(QWidget* box)
{
    static const QHash<QString, std::pair<const char*, const char*>> looks{
        {QStringLiteral("bCut"), {"edit-cut", "Cut"}},
        {QStringLiteral("bCopy"), {"edit-copy", "Copy"}},
        {QStringLiteral("bPaste"), {"edit-paste", "Paste"}},
    };
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(box, 1);
    auto* column = new QVBoxLayout;
    for (const QString& name : ClipboardButtons) {
        const auto& [icon, caption] = looks.value(name);
        auto* button = new QToolButton(row);
        button->setObjectName(name);
        button->setText(QString::fromLatin1(caption));
        button->setToolTip(QString::fromLatin1(caption));
        button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        // A theme without the icon leaves the caption to be read instead.
        button->setToolButtonStyle(button->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        connect(button, &QToolButton::clicked, this, [this, name] { Clipboard(name); });
        column->addWidget(button);
    }
    column->addStretch();
    line->addLayout(column);
    return row;
}

// Carries out bCut or bCopy, and takes any other name as paste. The button took the focus, so it
// goes back to the box, and the model then learns the new text and selection.
void ElementDialog::Clipboard(const QString& command)
{
    auto* line = qobject_cast<QLineEdit*>(m_fieldBox);
    auto* edit = qobject_cast<QPlainTextEdit*>(m_fieldBox);
    if (command == QLatin1String("bCut"))
        line ? line->cut() : edit->cut();
    else if (command == QLatin1String("bCopy"))
        line ? line->copy() : edit->copy();
    else
        line ? line->paste() : edit->paste();
    m_fieldBox->setFocus();
    FieldBoxChanged();
}

// Tells the model the field box's text and whether something is selected or can be pasted. It runs
// after keys, mouse releases, clipboard commands and insertions, since moving the caret or
// selecting sends no text signal. The value is set only when it differs, so a mere caret move does
// not count as a change.
void ElementDialog::FieldBoxChanged()
{
    const FieldText field = ReadField(m_fieldBox);
    if (m_model.Value(m_fieldBoxName).toString() != field.text)
        m_model.SetValue(m_fieldBoxName, field.text);
    m_model.Completion()->ClipStatus(field.selectionLength, ClipboardHasText());
    ShowModel();
}

// Opens the completion list for the text before and around the caret. The model works out the
// entries first, the list is filled and placed from them, and the focus moves to it last, so that
// the next keys go to CompletionListEvent.
void ElementDialog::CallUpCompletion()
{
    FieldCompletionModel& completion = *m_model.Completion();
    const FieldText field = ReadField(m_fieldBox);
    completion.CallUp(field.text, field.caret);
    {
        // Filling the list is no highlighting by the operator.
        const QSignalBlocker blocker(m_varView);
        m_varView->clear();
        for (const FieldCompletionModel::Entry& entry : completion.Entries())
            m_varView->addItem(new QListWidgetItem(CompletionImage(entry.picture), entry.text));
        m_varView->setCurrentRow(completion.Selected());
    }
    // The list is a child of the dialog, so the anchor and the room it must fit are in the
    // dialog's coordinates.
    const QPoint anchor = CharacterPosition(m_fieldBox, field.caret, this);
    m_varView->move(
        FieldCompletionModel::Place(anchor, fontMetrics().height(), contentsRect().size(), m_varView->size()));
    m_varView->show();
    // The list overlaps the other controls and has to be brought in front of them.
    m_varView->raise();
    m_varView->scrollToItem(m_varView->currentItem());
    m_varView->setFocus();
    ShowModel();
}

void ElementDialog::InsertCompletion()
{
    // The text, caret and selection are read, and the replacement worked out, before the list
    // closes; FieldBoxChanged afterwards gives the model the finished text.
    const FieldText field = ReadField(m_fieldBox);
    const FieldCompletionModel::Replacement replacement =
        m_model.Completion()->Insert(field.text, field.caret, field.selectionStart, field.selectionLength);
    CloseCompletion();
    ReplaceInField(m_fieldBox, replacement.start, replacement.length, replacement.text);
    FieldBoxChanged();
}

void ElementDialog::CloseCompletion()
{
    // The model is closed as well as the widget, since ShowCompletion follows the model's Visible.
    m_model.Completion()->Close();
    m_varView->hide();
    m_fieldBox->setFocus();
}

// Handles the field box's events and answers true for a key the box must not get. Releases of keys
// and mouse buttons only report the new state and go on to the box.
bool ElementDialog::FieldBoxEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto action = FieldCompletionModel::TextKey(key->key(), key->modifiers(), key->text());
        if (action == FieldCompletionModel::TextKeyAction::Pass)
            return false;
        // Taking the override keeps Ctrl+Space from any shortcut or input method.
        event->accept();
        // Qt may send the same key first as a shortcut override and then as a press. Acting on the
        // press alone calls the list up once.
        if (event->type() == QEvent::KeyPress && action == FieldCompletionModel::TextKeyAction::CallUp)
            CallUpCompletion();
        return true;
    }
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
        FieldBoxChanged();
        return false;
    default:
        return false;
    }
}

// Enter, Escape and the like are sorted by the model's ListKey; a key it passes goes on to the
// list widget, which moves its row with it.
bool ElementDialog::CompletionListEvent(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        switch (FieldCompletionModel::ListKey(static_cast<QKeyEvent*>(event)->key())) {
        case FieldCompletionModel::ListKeyAction::Insert:
            InsertCompletion();
            return true;
        case FieldCompletionModel::ListKeyAction::Close:
            CloseCompletion();
            return true;
        case FieldCompletionModel::ListKeyAction::Pass:
            return false;
        }
    }
    // The focus has already gone elsewhere, so this closes the list without CloseCompletion, which
    // would pull it back to the field box.
    if (event->type() == QEvent::FocusOut && m_varView->isVisible()) {
        m_model.Completion()->Close();
        m_varView->hide();
    }
    return false;
}

void ElementDialog::ShowCompletion()
{
    // A dialog without completion has no clipboard buttons, hint or list to update.
    FieldCompletionModel* completion = m_model.Completion();
    if (completion == nullptr)
        return;
    for (const QString& name : ClipboardButtons) {
        const bool enabled = name == QLatin1String("bCut")    ? completion->CanCut()
                             : name == QLatin1String("bCopy") ? completion->CanCopy()
                                                              : completion->CanPaste();
        findChild<QToolButton*>(name)->setEnabled(enabled);
    }
    m_hintText->setText(completion->Hint());
    // This only ever hides the list. Showing it needs entries and a place, which is the work of
    // CallUpCompletion.
    if (!completion->Visible())
        m_varView->hide();
}

// Copies the whole model to the widgets after any change, because one value may alter others: a
// preset angle, for example, changes the angle list and which controls are enabled. Each control
// needs a widget of its name here.
void ElementDialog::ShowModel()
{
    for (const ElementDialogModel::Control& control : m_model.Controls()) {
        auto* widget = findChild<QWidget*>(control.name);
        widget->setEnabled(m_model.Enabled(control.name));
        widget->setToolTip(PlainToolTip(m_model.ToolTip(control.name)));
        // The button is asked about under its own name, so it can be off while the control beside
        // it stays on.
        if (!control.button.isEmpty())
            findChild<QWidget*>(control.button)->setEnabled(m_model.Enabled(control.button));
        switch (control.kind) {
        case Kind::Swatch: {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Window, ControlColours::ToQColor(m_model.ShownColour(control.name)));
            widget->setPalette(palette);
            break;
        }
        case Kind::Check:
        case Kind::Toggle:
            static_cast<QAbstractButton*>(widget)->setChecked(m_model.Value(control.name).toBool());
            break;
        case Kind::List:
            if (auto* list = qobject_cast<QListWidget*>(widget))
                list->setCurrentRow(m_model.Position(control.name));
            else
                static_cast<QComboBox*>(widget)->setCurrentIndex(m_model.Position(control.name));
            break;
        case Kind::Text: {
            const QString value = m_model.Value(control.name).toString();
            // Text is set only when it differs. Setting it again while the operator types would
            // move the caret and drop the selection.
            if (auto* line = qobject_cast<QLineEdit*>(widget); line && line->text() != value)
                line->setText(value);
            if (auto* box = qobject_cast<QPlainTextEdit*>(widget); box && box->toPlainText() != value)
                box->setPlainText(value);
            break;
        }
        case Kind::Label:
            static_cast<QLabel*>(widget)->setText(m_model.Value(control.name).toString());
            break;
        case Kind::Command:
            break;
        case Kind::Options:
        case Kind::Buttons: {
            const int position = m_model.Position(control.name);
            for (int index = 0; index < control.entries.size(); ++index)
                widget->findChild<QAbstractButton*>(OptionName(control, index))->setChecked(index == position);
            break;
        }
        }
    }
    const QStringList pages = m_model.Pages();
    for (int page = 0; page < pages.size(); ++page)
        m_tabSet->setTabEnabled(page, m_model.PageEnabled(pages.at(page)));
    // OK is not one of the model's controls, but it is enabled through the same question, under
    // the name "Okay".
    findChild<QPushButton*>(QStringLiteral("Okay"))->setEnabled(m_model.Enabled(QStringLiteral("Okay")));
    ShowCompletion();
    ShowSample();
}

void ElementDialog::ShowSample()
{
    // The size asked for is the label without its frame, so the picture fits inside the border.
    if (m_sample != nullptr)
        m_sample->setPixmap(QPixmap::fromImage(m_model.Sample(m_sample->contentsRect().size())));
}

void ElementDialog::ShowPage(int page)
{
    m_tabSet->setCurrentIndex(page);
}

int ElementDialog::CurrentPage() const
{
    return m_tabSet->currentIndex();
}

// The first report of the field box is made here, so the clipboard buttons and hint are right
// before any key is pressed. Focus comes last.
void ElementDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_fieldBox != nullptr)
        FieldBoxChanged();
    FocusModelsControl();
}

// Brings up the tab that holds the control the model names, then focuses it with its text
// selected. No name leaves tab and focus alone. It runs on opening and again when the model
// refuses OK, which leads the operator to the control concerned.
void ElementDialog::FocusModelsControl()
{
    const QString focused = m_model.FocusedControl();
    if (focused.isEmpty())
        return;
    auto* widget = findChild<QWidget*>(focused);
    for (int page = 0; page < m_tabSet->count(); ++page) {
        if (m_tabSet->widget(page)->isAncestorOf(widget))
            m_tabSet->setCurrentIndex(page);
    }
    widget->setFocus();
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
        box->selectAll();
    else if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->selectAll();
}

// Escape works in layers: an open completion list is closed and the dialog stays; next, a model
// that does not cancel on Escape swallows the key; otherwise QDialog cancels.
void ElementDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_varView != nullptr && m_varView->isVisible()) {
        CloseCompletion();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && !m_model.EscapeCancels()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ElementDialog::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        // The model has to take over the present text before the picture is drawn.
        m_model.RefreshSample();
        ShowSample();
    }
    QDialog::keyReleaseEvent(event);
}

void ElementDialog::ChangeColour(const QString& name)
{
    // The chooser works on a copy, so a cancelled choice leaves the model untouched.
    qint32 colour = m_model.Value(name).toInt();
    if (m_chooseColour(colour)) {
        m_model.SetValue(name, colour);
        ShowModel();
    }
}

void ElementDialog::Browse(const QString& name)
{
    QString path = m_model.Value(name).toString();
    // The control goes along because the chooser reads its title and filter.
    if (m_choosePath(this, m_model.ControlNamed(name), path)) {
        m_model.SetValue(name, path);
        ShowModel();
    }
}

// The answer is the model's own record of having been confirmed, not the dialog's result code.
bool ElementDialog::DoDialog()
{
    exec();
    return m_model.Confirmed();
}

// OK and a double click in a list box both end here. When TryOkay refuses, the dialog stays open,
// shows what the model changed and puts the focus on the control it names.
void ElementDialog::accept()
{
    if (!m_model.TryOkay()) {
        ShowModel();
        FocusModelsControl();
        return;
    }
    QDialog::accept();
}

void ElementDialog::reject()
{
    // The model hears of the cancelling before the dialog closes, so it is up to date when exec
    // returns.
    m_model.Cancel();
    QDialog::reject();
}

void ElementDialog::closeEvent(QCloseEvent* event)
{
    // Set before the base class runs, because QDialog's closeEvent calls reject on a visible
    // dialog and the flag has to be in place by then.
    m_closedFromTitleBar = true;
    QDialog::closeEvent(event);
}

// Sorts the events of the watched widgets: the completion list first, then the field box with its
// viewport, and then what text boxes and drop-down lists share. The order matters, as a key taken
// by the completion must not reach the later checks.
bool ElementDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_varView)
        return CompletionListEvent(event) || QDialog::eventFilter(watched, event);
    if (m_fieldBox != nullptr && (watched == m_fieldBox || watched->parent() == m_fieldBox) && FieldBoxEvent(event))
        return true;
    // The viewport's events stop here, so the steps below run for the box itself and not a second
    // time for its viewport.
    if (watched != m_fieldBox && watched->parent() == m_fieldBox)
        return QDialog::eventFilter(watched, event);
    // Leaving a watched control brings the sample up to date, even where typing did not redraw it.
    if (event->type() == QEvent::FocusOut) {
        m_model.RefreshSample();
        ShowSample();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // The object name is the control's name, which tells the model whose typing it is. A
        // refused character is dropped before the box sees it.
        if (typed.size() == 1 && m_model.Refuses(watched->objectName(), typed.at(0)))
            return true;
        if (auto* list = qobject_cast<QComboBox*>(watched); list != nullptr && ListSearchKey(*list, typed))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Answers true for any printable character but a space, even when no entry fits, so the list's own
// search by key does not run as well. Other keys, such as arrows and space, are left to the list.
bool ElementDialog::ListSearchKey(QComboBox& list, const QString& typed)
{
    // Characters typed in quick succession name one entry together ("1" then "2" is 12), and an
    // entry that reads exactly so wins over a longer one that only starts so (12 before 120).
    if (typed.size() != 1 || !typed.at(0).isPrint() || typed.at(0).isSpace())
        return false;
    // Starts a new search for another list, for the first key and after a pause longer than the
    // system's typing interval. "1" and a quick "2" look for "12"; after a pause the "2" stands
    // alone.
    if (&list != m_searchedList || !m_searchTime.isValid() ||
        m_searchTime.elapsed() > QApplication::keyboardInputInterval())
        m_searchText.clear();
    m_searchedList = &list;
    m_searchText += typed;
    m_searchTime.start();
    const int position = m_model.Search(list.objectName(), m_searchText);
    // With no match the selection stays as it is, while the characters typed are kept until the
    // pause.
    if (position >= 0) {
        m_model.Pick(list.objectName(), position);
        ShowModel();
    }
    return true;
}
