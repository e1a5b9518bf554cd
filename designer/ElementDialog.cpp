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
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using Kind = ElementDialogModel::Kind;

ElementDialog::ElementDialog(ElementDialogModel& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setWindowTitle(m_model.Caption());
    m_chooseColour = [this](qint32& colour) {
        ColourPicker picker(this);
        return picker.DoPick(colour);
    };
    m_chooseFolder = [](QWidget* owner, QString& folder) {
        return API::BrowseForFolder(owner, QStringLiteral("Choose directory for source image."), folder);
    };
    Build();
    ShowModel();
    m_tabSet->setCurrentIndex(m_model.StartPage());
}

ElementDialog::~ElementDialog() = default;

void ElementDialog::SetChoosers(ColourChooser colour, FolderChooser folder)
{
    m_chooseColour = std::move(colour);
    m_chooseFolder = std::move(folder);
}

void ElementDialog::Build()
{
    auto* layout = new QVBoxLayout(this);
    m_tabSet = new QTabWidget(this);
    m_tabSet->setObjectName(QStringLiteral("Tabset"));
    layout->addWidget(m_tabSet);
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
        if (control.kind == Kind::Check || control.caption.isEmpty())
            form->addRow(widget);
        else
            form->addRow(control.caption, widget);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto& [name, caption] : {std::pair{"Okay", "OK"}, std::pair{"Cancel", "Cancel"}}) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this,
                name == std::string_view("Okay") ? &ElementDialog::accept : &ElementDialog::reject);
    }
    layout->addLayout(buttons);
}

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
        connect(check, &QCheckBox::clicked, this, [this, name](bool checked) {
            m_model.SetValue(name, checked);
            ShowModel();
        });
        widget = check;
        break;
    }
    case Kind::List: {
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
        auto* text = new QLineEdit(this);
        text->installEventFilter(this);
        connect(text, &QLineEdit::textEdited, this, [this, name](const QString& value) {
            m_model.SetValue(name, value);
            ShowModel();
        });
        widget = text;
        break;
    }
    case Kind::Options: {
        auto* box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (int position = 0; position < control.entries.size(); ++position) {
            auto* option = new QRadioButton(control.entries.at(position), box);
            option->setObjectName(name + QString::number(position));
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
    widget->setObjectName(name);
    if (control.button.isEmpty())
        return widget;

    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(widget, 1);
    auto* button =
        new QPushButton(control.kind == Kind::Swatch ? QStringLiteral("Change...") : QStringLiteral("..."), row);
    button->setObjectName(control.button);
    button->setAutoDefault(false);
    button->setToolTip(control.buttonToolTip);
    line->addWidget(button);
    if (control.kind == Kind::Swatch)
        connect(button, &QPushButton::clicked, this, [this, name] { ChangeColour(name); });
    else
        connect(button, &QPushButton::clicked, this, [this, name] { BrowseFolder(name); });
    return row;
}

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
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Window, ControlColours::ToQColor(m_model.ShownColour(control.name)));
            widget->setPalette(palette);
            break;
        }
        case Kind::Check:
            static_cast<QCheckBox*>(widget)->setChecked(m_model.Value(control.name).toBool());
            break;
        case Kind::List:
            static_cast<QComboBox*>(widget)->setCurrentIndex(m_model.Position(control.name));
            break;
        case Kind::Text: {
            auto* text = static_cast<QLineEdit*>(widget);
            const QString value = m_model.Value(control.name).toString();
            if (text->text() != value)
                text->setText(value);
            break;
        }
        case Kind::Options: {
            const int position = m_model.Position(control.name);
            for (auto* option : widget->findChildren<QRadioButton*>()) {
                option->setAutoExclusive(false);
                option->setChecked(option->objectName() == control.name + QString::number(position));
                option->setAutoExclusive(true);
            }
            break;
        }
        }
    }
}

void ElementDialog::ChangeColour(const QString& name)
{
    qint32 colour = m_model.Value(name).toInt();
    if (m_chooseColour(colour)) {
        m_model.SetValue(name, colour);
        ShowModel();
    }
}

void ElementDialog::BrowseFolder(const QString& name)
{
    QString folder = m_model.Value(name).toString();
    if (m_chooseFolder(this, folder)) {
        m_model.SetValue(name, folder);
        ShowModel();
    }
}

bool ElementDialog::DoDialog()
{
    exec();
    return m_model.Confirmed();
}

void ElementDialog::accept()
{
    m_model.Okay();
    QDialog::accept();
}

void ElementDialog::reject()
{
    m_model.Cancel();
    QDialog::reject();
}

bool ElementDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.size() == 1 && m_model.Refuses(watched->objectName(), typed.at(0)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
