/*
 * Builds a property dialog's window from the model's table of controls and keeps the two in step.
 * Build and MakeControl create the widgets once, naming each after its control; from then on every
 * change goes one way: a handler writes the operator's action into the model, and ShowModel copies
 * the whole model back into the widgets. The widgets are found again by object name, so names must
 * be unique within a dialog. OK is put to the model first, which may refuse it, and DoDialog
 * reports the model's verdict rather than the window's.
 */
#include "designer/ElementDialog.h"

#include "controls/ColourPicker.h"
#include "controls/ControlColours.h"
#include "designer/DesignerShell.h"
#include "designer/ElementDialogModel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using Kind = ElementDialogModel::Kind;

namespace {

// Build-time naming and the lookup in ShowModel both go through here, so they agree. A control
// called Resize that lists no names gets Resize0, Resize1 and so on; listed names are used as far
// as they reach.
QString OptionName(const ElementDialogModel::Control& control, int position)
{
    return position < control.names.size() ? control.names.at(position) : control.name + QString::number(position);
}

} // namespace

// The model is held by reference and must outlive the dialog. The widgets have to exist before
// ShowModel fills them, and the start page can only be chosen once the tabs are there.
ElementDialog::ElementDialog(ElementDialogModel& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setWindowTitle(m_model.Caption());
    m_chooseColour = [this](qint32& colour) {
        ColourPicker picker(this);
        return picker.DoPick(colour);
    };
    // The path comes in as the current value and is changed only when something was chosen; false
    // tells Browse to leave the model alone. A control without a file filter gets the folder
    // chooser.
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

// The buttons call these members when they are clicked, not when they are built, so replacing them
// after construction still takes effect.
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
    // Tabs are added in the order of the model's Pages, so a tab's index equals its page's
    // position there; ShowModel and the start page rely on that.
    QHash<QString, QFormLayout*> pages;
    for (const QString& page : m_model.Pages()) {
        auto* widget = new QWidget(m_tabSet);
        pages.insert(page, new QFormLayout(widget));
        m_tabSet->addTab(widget, page);
    }
    const auto& controls = m_model.Controls();
    for (int index = 0; index < controls.size(); ++index) {
        const ElementDialogModel::Control& control = controls.at(index);
        QWidget* widget = MakeControl(index);
        QFormLayout* form = pages.value(control.page);
        // These kinds draw their caption on the widget itself, so a form label would show it
        // twice.
        if (control.kind == Kind::Check || control.kind == Kind::Toggle || control.kind == Kind::Command ||
            control.caption.isEmpty())
            form->addRow(widget);
        else
            form->addRow(control.caption, widget);
    }

    // Without a sample no label is made, and ShowSample does nothing.
    if (m_model.HasSample()) {
        layout->addWidget(new QLabel(QStringLiteral("Sample:"), this));
        m_sample = new QLabel(this);
        m_sample->setObjectName(QStringLiteral("Sample"));
        m_sample->setFixedSize(150, 150);
        m_sample->setFrameShape(QFrame::Box);
        layout->addWidget(m_sample);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto& [name, caption] : {std::pair{"Okay", "OK"}, std::pair{"Cancel", "Cancel"}}) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default, so Enter would press one while the operator
        // is typing; it is turned off for every push button here.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        // The string_view makes this compare the characters; comparing the plain pointers would
        // not.
        connect(button, &QPushButton::clicked, this,
                name == std::string_view("Okay") ? &ElementDialog::accept : &ElementDialog::reject);
    }
    layout->addLayout(buttons);
}

// Returns what goes into the form: the control's own widget, or a row holding it with its suffix
// and button. The handlers capture the name by value because they run long after this call has
// ended.
QWidget* ElementDialog::MakeControl(int index)
{
    const ElementDialogModel::Control& control = m_model.Controls().at(index);
    const QString name = control.name;
    QWidget* widget = nullptr;
    switch (control.kind) {
    case Kind::Swatch: {
        auto* swatch = new QLabel(this);
        swatch->setMinimumSize(40, 20);
        swatch->setFrameShape(QFrame::Panel);
        swatch->setFrameShadow(QFrame::Sunken);
        swatch->setAutoFillBackground(true);
        widget = swatch;
        break;
    }
    case Kind::Check: {
        auto* check = new QCheckBox(control.caption, this);
        // The clicked signal comes only from the operator. ShowModel's setChecked does not raise
        // it, so refreshing the widgets cannot start another round; the list, line edit and option
        // handlers use signals with the same property.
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
            // A double click picks the entry and then confirms the dialog, through accept, so the
            // model can still refuse.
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
        widget = list;
        break;
    }
    case Kind::Text: {
        if (control.multiLine) {
            auto* text = new QPlainTextEdit(this);
            connect(text, &QPlainTextEdit::textChanged, this, [this, name, text] {
                // QPlainTextEdit has no signal for the operator's edits alone: textChanged also
                // fires when ShowModel sets the text. The model already holds that text then, and
                // returning here ends the loop.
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
        // The filter reads the object name when an event arrives, so it does not matter that the
        // name is set further down.
        widget->installEventFilter(this);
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
        auto* label = new QLabel(this);
        label->setWordWrap(true);
        widget = label;
        break;
    }
    case Kind::Command: {
        auto* button = new QPushButton(control.caption, this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, name] {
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
        // The model may say that no option is set, which an exclusive group could not show once
        // one had been checked. Clicking the option that is already set unchecks it for a moment,
        // until ShowModel checks it again.
        group->setExclusive(false);
        for (int position = 0; position < control.entries.size(); ++position) {
            QAbstractButton* option = nullptr;
            if (control.kind == Kind::Options) {
                option = new QRadioButton(control.entries.at(position), box);
            } else {
                option = new QToolButton(box);
                option->setText(control.entries.at(position));
                option->setToolTip(control.entries.at(position));
                option->setCheckable(true);
            }
            // The model decides which one is set.
            option->setAutoExclusive(false);
            option->setObjectName(OptionName(control, position));
            // The id is the option's position, which idClicked hands on to Pick.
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
    // The name goes on the control itself and not on the row around it, since ShowModel casts what
    // it finds to the control's type.
    widget->setObjectName(name);
    if (control.button.isEmpty() && control.suffixName.isEmpty())
        return widget;

    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // Only the control stretches; the suffix and the button keep their own width.
    line->addWidget(widget, 1);
    if (!control.suffixName.isEmpty()) {
        auto* suffix = new QLabel(control.suffix, row);
        suffix->setObjectName(control.suffixName);
        line->addWidget(suffix);
    }
    if (control.button.isEmpty())
        return row;
    auto* button =
        new QPushButton(control.kind == Kind::Swatch ? QStringLiteral("Change...") : QStringLiteral("..."), row);
    button->setObjectName(control.button);
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setToolTip(control.buttonToolTip);
    line->addWidget(button);
    // A swatch's button edits a colour; a button beside any other kind is taken to choose a path.
    if (control.kind == Kind::Swatch)
        connect(button, &QPushButton::clicked, this, [this, name] { ChangeColour(name); });
    else
        connect(button, &QPushButton::clicked, this, [this, name] { Browse(name); });
    return row;
}

// Refreshes everything after each change, because one control's value can enable or disable
// others. The found widgets are used without a test, so each name in the table must belong to a
// widget MakeControl built.
void ElementDialog::ShowModel()
{
    for (const ElementDialogModel::Control& control : m_model.Controls()) {
        auto* widget = findChild<QWidget*>(control.name);
        widget->setEnabled(m_model.Enabled(control.name));
        widget->setToolTip(m_model.ToolTip(control.name));
        if (!control.button.isEmpty())
            findChild<QWidget*>(control.button)->setEnabled(m_model.Enabled(control.button));
        switch (control.kind) {
        case Kind::Swatch: {
            // The label fills its background with the palette's window colour, which is what makes
            // the swatch show it.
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
            // A position of -1 leaves the list without a current entry; the stored value is not
            // touched by that.
            if (auto* list = qobject_cast<QListWidget*>(widget))
                list->setCurrentRow(m_model.Position(control.name));
            else
                static_cast<QComboBox*>(widget)->setCurrentIndex(m_model.Position(control.name));
            break;
        case Kind::Text: {
            const QString value = m_model.Value(control.name).toString();
            // The text is set only when it differs: setting it again would move the cursor to the
            // end and drop the undo history in the middle of typing.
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
            // With a position of -1 no index matches, and every option is cleared.
            for (int index = 0; index < control.entries.size(); ++index)
                widget->findChild<QAbstractButton*>(OptionName(control, index))->setChecked(index == position);
            break;
        }
        }
    }
    const QStringList pages = m_model.Pages();
    for (int page = 0; page < pages.size(); ++page)
        m_tabSet->setTabEnabled(page, m_model.PageEnabled(pages.at(page)));
    // The OK button is not in the table, yet its state is asked for by name like a control's, so a
    // model's Enabled must accept names that ControlNamed would reject.
    findChild<QPushButton*>(QStringLiteral("Okay"))->setEnabled(m_model.Enabled(QStringLiteral("Okay")));
    ShowSample();
}

void ElementDialog::ShowSample()
{
    // The contents rectangle leaves out the frame, so the picture asked for is a little smaller
    // than the label's 150 by 150.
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

void ElementDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FocusModelsControl();
}

// Moves the focus to the control the model names, if it names one. Used when the dialog is shown
// and after a refused OK, so the operator lands on the entry in question.
void ElementDialog::FocusModelsControl()
{
    const QString focused = m_model.FocusedControl();
    if (focused.isEmpty())
        return;
    auto* widget = findChild<QWidget*>(focused);
    // The control's page must be brought to the front first, as a widget on a hidden tab cannot
    // show the focus.
    for (int page = 0; page < m_tabSet->count(); ++page) {
        if (m_tabSet->widget(page)->isAncestorOf(widget))
            m_tabSet->setCurrentIndex(page);
    }
    widget->setFocus();
    // Selecting the whole text lets the operator type over it at once.
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
        box->selectAll();
    else if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->selectAll();
}

void ElementDialog::keyPressEvent(QKeyEvent* event)
{
    // Accepting the event without passing it on keeps QDialog from closing the window, which is
    // what it does on Escape.
    if (event->key() == Qt::Key_Escape && !m_model.EscapeCancels()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ElementDialog::keyReleaseEvent(QKeyEvent* event)
{
    // F5 has the model renew its sample before it is drawn; ShowModel on its own only draws what
    // the model returns.
    if (event->key() == Qt::Key_F5) {
        m_model.RefreshSample();
        ShowSample();
    }
    QDialog::keyReleaseEvent(event);
}

void ElementDialog::ChangeColour(const QString& name)
{
    // The chooser gets a copy of the current colour, so a cancelled choice leaves the model as it
    // was.
    qint32 colour = m_model.Value(name).toInt();
    if (m_chooseColour(colour)) {
        m_model.SetValue(name, colour);
        ShowModel();
    }
}

void ElementDialog::Browse(const QString& name)
{
    QString path = m_model.Value(name).toString();
    if (m_choosePath(this, m_model.ControlNamed(name), path)) {
        m_model.SetValue(name, path);
        ShowModel();
    }
}

bool ElementDialog::DoDialog()
{
    // The result of exec is not used: TryOkay and Cancel have already told the model how the
    // dialog ended.
    exec();
    return m_model.Confirmed();
}

void ElementDialog::accept()
{
    // On a refusal the window stays open, and the widgets are refreshed in case the model changed
    // something while checking.
    if (!m_model.TryOkay()) {
        ShowModel();
        FocusModelsControl();
        return;
    }
    QDialog::accept();
}

void ElementDialog::reject()
{
    // The model is told before the window closes, so Confirmed is right by the time exec returns.
    m_model.Cancel();
    QDialog::reject();
}

bool ElementDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a text box renews the sample. The event is not consumed, so the box still handles
    // losing the focus.
    if (event->type() == QEvent::FocusOut) {
        m_model.RefreshSample();
        ShowSample();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Keys that produce no text, such as the arrows, are never put to the model. Returning
        // true drops the character before the box sees it.
        if (typed.size() == 1 && m_model.Refuses(watched->objectName(), typed.at(0)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
